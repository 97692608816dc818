#pragma once

// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "midi/midiapi.h"
#include "midi/midimodule.h"
#include "midi/portchoice.h"
#include "midi/sharedinput.h"
#include "play/hitrecorder.h"
#include "play/notelistener.h"
#include "tests/support/recordingbox.h"
#include "tests/support/temporarysettings.h"

namespace faults {

// A hit log of a few rows, one flagged. Made on the first run, which the
// test makes before any fault: reading the remembered flags and ports is no
// part of saving the log.
inline const play::HitRecorder &RecordedHits()
{
    struct Kit
    {
        Kit()
        {
            hits.take(38, 120, 1'000'000, {dump::PadIndex("T2")});
            hits.take(45, 20, 1'002'500, {dump::PadIndex("T3")});
            hits.take(60, 90, 1'500'000, {});
        }
        editor::Messages messages;
        testsupport::RecordingBox box;
        editor::Editor editor{messages, box};
        midi::SharedInput input;
        midi::MidiModule midi;
        midi::PortChoice from{midi, midi::Direction::In, QStringLiteral("midi/inputPort")};
        play::PadOrder order = [] {
            play::PadOrder pads{};
            for (int i = 0; i < dump::kPadCount; ++i)
                pads[i] = i;
            return pads;
        }();
        play::NoteListener listener{messages, editor, input, from, midi, order};
        play::HitRecorder hits{listener, order};
    };
    testsupport::UseTemporarySettings();
    static const Kit kit;
    return kit.hits;
}

} // namespace faults
