#include "editor/soundchoice.h"

// lib
#include "editor/messages.h"

namespace editor {

SoundChoice::SoundChoice(Messages &messages, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
{
}

bool SoundChoice::addMap(const QString &, const QString &)
{
    return false;
}

bool SoundChoice::choose(int)
{
    return false;
}

void SoundChoice::forget(int) { }

} // namespace editor
