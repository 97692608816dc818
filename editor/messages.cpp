/*
 * Keeps each line's latest text and emits its signal on every set, changed or not.
 */
#include "editor/messages.h"

namespace editor {

void Messages::setStatus(const QString &text)
{
    m_status = text;
    emit statusChanged(text);
}

void Messages::setFileLine(const QString &text)
{
    m_fileLine = text;
    emit fileLineChanged(text);
}

} // namespace editor
