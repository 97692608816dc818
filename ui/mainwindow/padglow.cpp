#include "ui/padglow.h"

// lib
#include "play/padlights.h"
#include "ui/accessiblewords.h"

// Qt
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// Bright on every body colour and on the grey around the instrument; the
// black edge keeps it apart from a pale body.
const QColor kGlow(0xFF, 0xE0, 0x00);
constexpr int kWidestFrame = 6;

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

PadGlow::PadGlow(const QList<QWidget *> &selectors, const QList<int> &pads, const play::PadLights &lights,
                 QWidget *parent)
    : QWidget(parent)
    , m_selectors(selectors)
    , m_pads(pads)
    , m_lights(lights)
    , m_lit(selectors.size(), false)
{
    setObjectName(QStringLiteral("PadGlow"));
    setAccessibleName(WordsFor("PadGlow").name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QRect area;
    for (const QWidget *selector : selectors)
        area |= selector->geometry();
    setGeometry(area.adjusted(-kWidestFrame, -kWidestFrame, kWidestFrame, kWidestFrame));
    // Under the selectors, over everything made before them.
    if (!selectors.isEmpty())
        stackUnder(selectors.first());
    hide();
    connect(&m_lights, &play::PadLights::changed, this, &PadGlow::follow);
}

void PadGlow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (qsizetype i = 0; i < m_selectors.size(); ++i) {
        const QRect selector(m_selectors[i]->geometry().translated(-pos()));
        PaintPadGlow(painter, selector, m_lights.strength(m_pads[i]), m_lights.velocity(m_pads[i]));
    }
}

void PadGlow::follow()
{
    bool any = false;
    for (qsizetype i = 0; i < m_selectors.size(); ++i) {
        const bool lit = m_lights.strength(m_pads[i]) > 0.0;
        // Only the frames that change are drawn again, not the picture under
        // the whole layer.
        if (lit || m_lit[i])
            update(glowRect(i));
        m_lit[i] = lit;
        any = any || lit;
    }
    setVisible(any);
}

QRect PadGlow::glowRect(qsizetype selector) const
{
    return m_selectors[selector]->geometry().translated(-pos()).adjusted(-kWidestFrame, -kWidestFrame, kWidestFrame,
                                                                         kWidestFrame);
}

} // namespace ui
