#pragma once

// Qt
#include <QList>
#include <QWidget>

namespace play {
class PadLights;
}

namespace ui {

// The main window's pads lit as they are struck: a layer under the pad
// selectors and over the picture that draws each lit selector's glow around
// it (PaintPadGlow). Shown only while some pad glows; it takes no clicks.
class PadGlow : public QWidget
{
    Q_OBJECT

public:
    // selectors[i] shows pad pads[i] (dump::kPadOrder).
    PadGlow(const QList<QWidget *> &selectors, const QList<int> &pads, const play::PadLights &lights, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    QRect glowRect(qsizetype selector) const;

    QList<QWidget *> m_selectors;
    QList<int> m_pads;
    const play::PadLights &m_lights;
    QList<bool> m_lit; // as last drawn
};

} // namespace ui
