/*
 * Draws a glow frame around each lit pad selector on one transparent layer covering all selectors
 * plus a margin for the widest frame. PadLights' changed signal runs follow, which repaints only
 * the frames that are lit now or were lit last time. The layer is shown only while some pad glows.
 * paintEvent then calls PaintPadGlow for every selector with its pad's strength and velocity.
 */
#include "ui/mainwindow/padglow.h"

// lib
#include "play/padlights.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/glowframe.h"

// Qt
#include <QPainter>

namespace ui {

namespace {

// Room for the widest frame, the strongest hit's (GlowFrameWidth).
constexpr int kWidestFrame = 6;

} // namespace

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
    // This is the union of all selector rectangles, grown by kWidestFrame on every side so the
    // outermost frame is not clipped.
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
        // Selector geometry is in the parent's coordinates; subtracting pos() puts it into this
        // layer's.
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
        // This is remembered so that a pad going dark gets one more repaint to erase its frame.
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
