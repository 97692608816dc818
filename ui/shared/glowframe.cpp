#include "ui/shared/glowframe.h"

// Qt
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// Bright on every body colour and on the grey around the instrument; the
// black edge keeps it apart from a pale body.
const QColor kGlow(0xFF, 0xE0, 0x00);

} // namespace

int GlowFrameWidth(int velocity)
{
    return 2 + (4 * qBound(0, velocity, 127) + 63) / 127;
}

void PaintPadGlow(QPainter &painter, const QRect &around, double strength, int velocity)
{
    if (strength <= 0.0)
        return;
    const int width = GlowFrameWidth(velocity);
    const QRect outer = around.adjusted(-width, -width, width, width);
    QPainterPath frame;
    frame.addRect(outer);
    frame.addRect(around);
    painter.save();
    painter.setOpacity(strength);
    painter.fillPath(frame, kGlow);
    // The edge stays solid for the first half of the fade: a frame to see
    // without telling colours apart.
    painter.setOpacity(qMin(1.0, 2 * strength));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace ui
