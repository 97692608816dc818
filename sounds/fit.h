#pragma once

// Std
#include <array>

// lib
#include "dump/dumptext.h"
#include "sounds/drumkinds.h"
#include "sounds/mapdata.h"

namespace sounds {

// What fitting a setup to a map proposes for one pad.
struct PadFit
{
    enum class Outcome {
        Changes,     // proposed differs from the pad's note
        Fits,        // the pad's note already plays its kind in the map (a tom: any tom)
        KindMissing, // the pad's note is a drum whose kind the map lacks
        NoDrum,      // the pad has no note, or its note is no drum of a kind
    };
    Outcome outcome = Outcome::NoDrum;
    DrumKind kind = DrumKind::None;
    int note = -1;     // the pad's note today, -1 for none
    int proposed = -1; // the note proposed; the pad's own where nothing changes
};

// For each pad (indexed as notes is, in dump::kPadOrder), the map's note for
// the same kind of drum as the pad's General MIDI note today. notes hold
// 0-127, or -1 for a pad without a note.
std::array<PadFit, dump::kPadCount> FitSetup(const std::array<int, dump::kPadCount> &notes, const NoteList &map);

} // namespace sounds
