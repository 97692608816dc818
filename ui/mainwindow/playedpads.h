#pragma once

// Qt
#include <QList>
#include <QObject>

class QComboBox;
class QWidget;

namespace play {
class KitPlay;
}

namespace ui {

// The pad selectors as instruments: the note chosen on a pad is played
// (Enter plays it again), a pad struck lights up (PadGlow), and while the
// keyboard is on a pad selector it moves to the pad struck, so the arrow
// keys change the pad just hit.
class PlayedPads : public QObject
{
    Q_OBJECT

public:
    // selectors in Tab order; selectors[i] shows pad pads[i] (dump::kPadOrder).
    PlayedPads(const QList<QComboBox *> &selectors, const QList<int> &pads, play::KitPlay &kit, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followHit(const QList<int> &pads);

    QList<QComboBox *> m_selectors;
    QList<int> m_pads;
    play::KitPlay &m_kit;
};

} // namespace ui
