#pragma once

// Qt
#include <QWidget>

namespace play {
class PadFigures;
} // namespace play

namespace ui {

// One pad in the hits window: its name and figures, and a strip of its last
// hits, each a bar as tall as its velocity, so a strip at 127 is full and a
// pad that never reaches the top or never drops below 100 shows at a glance.
class PadFigure : public QWidget
{
    Q_OBJECT

public:
    PadFigure(int pad, const play::PadFigures &figures, QWidget *parent = nullptr);

    // Reads the figures again and repaints when they changed.
    void refresh();
    // Where the strip is drawn, for the tests.
    QRect stripRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pad;
    const play::PadFigures &m_figures;
    qint64 m_shownCount = -1;
    QString m_text;
};

} // namespace ui
