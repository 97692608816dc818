#pragma once

// Std
#include <string_view>
#include <vector>

namespace sounds {

// The kinds of drum a pad can play, as a drummer tells sounds apart when
// fitting a kit to a sampler. One table in drumkinds.cpp holds, for each
// kind, the General MIDI notes of that kind and the words that name it in
// samplers' maps ("kick", "bd", "bass drum" ...).
enum class DrumKind {
    None, // no drum, or a sound of no kind in the table
    Kick,
    Snare,
    RimShot,
    SideStick,
    ClosedHiHat,
    OpenHiHat,
    PedalHiHat,
    HighTom,
    MidTom,
    LowTom,
    FloorTom,
    Crash,
    Ride,
    RideBell,
    Splash,
    China,
    Cowbell,
    Tambourine,
    Clap,
    // The rest of General MIDI's percussion, one kind per instrument: its
    // high and low, open and mute, short and long notes are the kind's notes
    // in General MIDI's order.
    Vibraslap,
    Bongo,
    Conga,
    Timbale,
    Agogo,
    Cabasa,
    Maracas,
    Whistle,
    Guiro,
    Claves,
    Woodblock,
    Cuica,
    Triangle,
};

// The kind of a General MIDI percussion note (35-81), None elsewhere.
DrumKind KindOfGeneralMidiNote(int note);
// The kind a sampler's sound name names ("Snare Center", "KDrumL", "HiHat
// Closed"), None where no word of the table fits.
DrumKind KindOfSoundName(std::string_view name);
// The kind in a person's words, lower case: "kick", "closed hi-hat"; empty
// for None.
std::string_view KindWords(DrumKind kind);
// The General MIDI notes of a kind, ascending (Crash: 49, 57); empty for
// None and for kinds General MIDI has no note for (RimShot).
std::vector<int> GeneralMidiNotes(DrumKind kind);

} // namespace sounds
