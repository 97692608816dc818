#include "editor/colours.h"

namespace editor {

Colours::Colours(QObject *parent)
    : QObject(parent)
{
}

// clang-format off
void Colours::Command1_Click() { fill(1); }
void Colours::Command2_Click() { fill(2); }
void Colours::Command3_Click() { fill(3); }
void Colours::Command4_Click() { fill(4); }
void Colours::Command5_Click() { fill(5); }
void Colours::Command6_Click() { fill(6); }
void Colours::Command7_Click() { fill(7); }
void Colours::Command8_Click() { fill(8); }
// clang-format on

void Colours::fill(int buttonNumber)
{
    m_halvorocolor = kColourValues[static_cast<std::size_t>(buttonNumber - 1)];
    emit halvorocolorChanged(m_halvorocolor);
}

} // namespace editor
