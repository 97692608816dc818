/*
 * Builds the play parts and lights the pads as they are struck.
 */
#include "play/kitplay.h"

namespace play {

KitPlay::KitPlay(editor::Messages &messages, editor::Editor &editor, midi::SharedInput &input,
                 const midi::PortChoice &listenTo, midi::PortChoice &playTo, midi::MidiModule &midi,
                 const PadOrder &readingOrder)
    : m_listener(messages, editor, input, listenTo, midi, readingOrder)
    , m_player(messages, playTo, midi)
    , m_hits(m_listener, readingOrder)
    , m_learner(messages, editor, m_listener)
{
    // Members are built in declaration order, so m_listener exists before m_hits and m_learner
    // connect to it; with m_lights as context, this link ends with it.
    QObject::connect(&m_listener, &NoteListener::hit, &m_lights,
                     [this](int, int velocity, const QList<int> &pads) { m_lights.light(pads, velocity); });
}

} // namespace play
