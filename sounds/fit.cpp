#include "sounds/fit.h"

// Std
#include <algorithm>
#include <cstddef>
#include <vector>

namespace sounds {

namespace {

bool IsTom(DrumKind kind)
{
    return kind == DrumKind::HighTom || kind == DrumKind::MidTom || kind == DrumKind::LowTom
        || kind == DrumKind::FloorTom;
}

} // namespace

// The kind of a pad's note comes from General MIDI, as the setup was laid for
// it; the kind of a map's note from the name the map gives it. A pad whose
// note the map plays as that same kind keeps it, and so does a tom the map
// plays as a tom of another height: toms differ in pitch alone, and maps
// name their heights differently (Ardour's General MIDI map calls 41, the
// low floor tom, "Low Tom 2"). Otherwise it takes the map's
// notes of its kind, and where General MIDI has several (two crashes, two
// rides, two floor toms) their order is kept: the pad's note's rank among
// General MIDI's notes of the kind picks the map's note of that rank, counted
// upwards as General MIDI counts, or the map's last when it has fewer.
std::array<PadFit, dump::kPadCount> FitSetup(const std::array<int, dump::kPadCount> &notes, const NoteList &map)
{
    std::array<DrumKind, kNoteCount> mapKinds{};
    for (int note = 0; note < kNoteCount; ++note)
        if (map.playsNote(note))
            mapKinds[static_cast<std::size_t>(note)] = KindOfSoundName(map.sounds[static_cast<std::size_t>(note)]);

    std::array<PadFit, dump::kPadCount> fits{};
    for (std::size_t pad = 0; pad < fits.size(); ++pad) {
        PadFit &fit = fits[pad];
        const int note = notes[pad] >= 0 && notes[pad] < kNoteCount ? notes[pad] : -1;
        fit.note = note;
        fit.proposed = note;
        fit.kind = KindOfGeneralMidiNote(note);
        if (fit.kind == DrumKind::None) {
            fit.outcome = PadFit::Outcome::NoDrum;
            continue;
        }
        const DrumKind mapKind = mapKinds[static_cast<std::size_t>(note)];
        if (mapKind == fit.kind || (IsTom(mapKind) && IsTom(fit.kind))) {
            fit.outcome = PadFit::Outcome::Fits;
            continue;
        }
        std::vector<int> candidates;
        for (int mapNote = 0; mapNote < kNoteCount; ++mapNote)
            if (mapKinds[static_cast<std::size_t>(mapNote)] == fit.kind)
                candidates.push_back(mapNote);
        if (candidates.empty()) {
            fit.outcome = PadFit::Outcome::KindMissing;
            continue;
        }
        const std::vector<int> generalMidi = GeneralMidiNotes(fit.kind);
        const auto rank = static_cast<std::size_t>(std::find(generalMidi.begin(), generalMidi.end(), note)
                                                   - generalMidi.begin());
        fit.proposed = candidates[std::min(rank, candidates.size() - 1)];
        fit.outcome = PadFit::Outcome::Changes;
    }
    return fits;
}

} // namespace sounds
