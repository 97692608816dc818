#include "play/kitplay.h"

namespace play {

KitPlay::KitPlay(editor::Messages &messages, editor::Editor &editor, transfer::MidiTransfer &transfer,
                 midi::MidiModule &midi, const PadOrder &readingOrder)
    : m_listener(messages, editor, transfer, midi, readingOrder)
    , m_player(messages, midi)
{
    QObject::connect(&m_listener, &NoteListener::hit, &m_lights,
                     [this](int, int velocity, const QList<int> &pads) { m_lights.light(pads, velocity); });
}

} // namespace play
