#pragma once

// Qt
#include <QObject>

// Std
#include <array>
#include <cstddef>
#include <cstdint>

namespace editor {

// A colour as the window stores it: 0x00BBGGRR, red in the low byte.
using ColourValue = std::uint32_t;

// clang-format off
constexpr int Red(ColourValue value) { return static_cast<int>(value & 0xFFu); }
constexpr int Green(ColourValue value) { return static_cast<int>((value >> 8) & 0xFFu); }
constexpr int Blue(ColourValue value) { return static_cast<int>((value >> 16) & 0xFFu); }
// clang-format on

constexpr int kColourButtonCount = 8;

// Colour of Command1 ... Command8, by button number minus one. The buttons
// show these faces and paint the instrument's body with them.
constexpr std::array<ColourValue, kColourButtonCount> kColourValues = {
    0x0000FF, // Command1: red
    0x404040, // Command2: dark grey
    0xE0E0E0, // Command3: light grey
    0x80FFFF, // Command4: pale yellow
    0x80C0FF, // Command5: peach
    0x404080, // Command6: brown
    0x0040C0, // Command7: deep orange
    0xC00000, // Command8: blue
};

// The body is red at every start; the colour is never stored.
constexpr ColourValue kStartColour = 0x0000C0;

// What each colour is called when it is spoken, by button number minus one,
// in words that match the painted faces.
constexpr std::array<const char *, kColourButtonCount> kColourNames = {
    "Red", "Dark grey", "Light grey", "Pale yellow", "Peach", "Brown", "Deep orange", "Blue",
};
// The start colour is darker than Command1's and is no button's.
constexpr const char *kStartColourName = "Dark red";

// The spoken name of a colour a button or the start gives the body; any
// other value has none and comes back empty.
constexpr const char *ColourName(ColourValue value)
{
    for (std::size_t i = 0; i < kColourValues.size(); ++i) {
        if (kColourValues[i] == value)
            return kColourNames[i];
    }
    return value == kStartColour ? kStartColourName : "";
}

// Fill colour of the instrument's body and the eight buttons that set it.
class Colours : public QObject
{
    Q_OBJECT

public:
    explicit Colours(QObject *parent = nullptr);

    ColourValue bodyColour() const { return m_bodyColour; }

    // Paints the body with colour number 1-8, the colour of the button of
    // that number; any other number does nothing.
    void chooseColour(int number);

signals:
    void bodyColourChanged(editor::ColourValue value);

private:
    ColourValue m_bodyColour = kStartColour;
};

} // namespace editor
