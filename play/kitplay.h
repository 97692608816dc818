#pragma once

// lib
#include "play/hitrecorder.h"
#include "play/notelearner.h"
#include "play/notelistener.h"
#include "play/noteplayer.h"
#include "play/padlights.h"

namespace play {

// Playing the kit, as the window uses it: listening to the pads (lit as they
// are struck) and playing the note chosen on a pad. Built with the rest of
// the program; nothing of MIDI is touched until Listen is switched on or a
// port is chosen or played to.
class KitPlay
{
public:
    // Listens through `input` to the port chosen in `listenTo` and plays to
    // the one chosen in `playTo`.
    KitPlay(editor::Messages &messages, editor::Editor &editor, midi::SharedInput &input,
            const midi::PortChoice &listenTo, midi::PortChoice &playTo, midi::MidiModule &midi,
            const PadOrder &readingOrder);
    KitPlay(const KitPlay &) = delete;
    KitPlay &operator=(const KitPlay &) = delete;

    NoteListener &listener() { return m_listener; }
    NotePlayer &player() { return m_player; }
    PadLights &lights() { return m_lights; }
    HitRecorder &hits() { return m_hits; }
    NoteLearner &learner() { return m_learner; }

private:
    NoteListener m_listener;
    NotePlayer m_player;
    PadLights m_lights;
    HitRecorder m_hits;
    NoteLearner m_learner;
};

} // namespace play
