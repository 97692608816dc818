#pragma once

// Qt
#include <QFont>

namespace ui {

constexpr qreal kWindowFontPoints = 8.25;

// The font the windows were drawn with, "MS Sans Serif"; where the system has
// no such font, its own sans-serif at the same size stands in.
QFont WindowFont(qreal points = kWindowFontPoints);

} // namespace ui
