#pragma once

// Qt
#include <QFont>

class QWidget;

namespace ui {

constexpr qreal kWindowFontPoints = 8.25;

// The font the windows were drawn with, "MS Sans Serif"; where the system has
// no such font, its own sans-serif at the same size stands in.
QFont WindowFont(qreal points = kWindowFontPoints);

// Gives a window its font and its colour: the classic dialog grey that the
// instrument picture is drawn on, so the opaque labels over the picture and
// its surroundings read as one surface.
void ApplyWindowLook(QWidget &window);

} // namespace ui
