/*
 * Holds the body colour and replaces it with a button's colour, emitting on every valid choice,
 * even a repeated one.
 */
#include "editor/colours.h"

namespace editor {

Colours::Colours(QObject *parent)
    : QObject(parent)
{
}

void Colours::chooseColour(int number)
{
    if (number < 1 || number > kColourButtonCount)
        return;
    m_bodyColour = kColourValues[static_cast<std::size_t>(number - 1)];
    emit bodyColourChanged(m_bodyColour);
}

} // namespace editor
