#pragma once

class QPainter;
class QRect;

namespace ui {

// Draws the glow of a struck pad as a frame around `around`: as wide as the
// hit was strong (2 to 6 pixels) and edged in black, so it shows by its shape
// as well as its colour, and as opaque as the glow is strong (the edge twice
// as opaque). The main window draws it around a pad selector, the overview
// inside a cell.
void PaintPadGlow(QPainter &painter, const QRect &around, double strength, int velocity);
int GlowFrameWidth(int velocity);

} // namespace ui
