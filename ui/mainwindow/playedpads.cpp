#include "ui/mainwindow/playedpads.h"

// lib
#include "play/kitplay.h"
#include "ui/mainwindow/padglow.h"

// Qt
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace ui {

PlayedPads::PlayedPads(const QList<QComboBox *> &selectors, const QList<int> &pads, play::KitPlay &kit, QWidget *window)
    : QObject(window)
    , m_selectors(selectors)
    , m_pads(pads)
    , m_kit(kit)
{
    setObjectName(QStringLiteral("PlayedPads"));
    new PadGlow(QList<QWidget *>(selectors.begin(), selectors.end()), pads, m_kit.lights(), window);
    for (QComboBox *selector : selectors) {
        // The user's choice alone, by mouse, arrow key or typed name; never
        // a setup being shown.
        connect(selector, &QComboBox::activated, &m_kit.player(), &play::NotePlayer::play);
        selector->installEventFilter(this);
    }
    connect(&m_kit.listener(), &play::NoteListener::hit, this,
            [this](int, int, const QList<int> &struck) { followHit(struck); });
}

bool PlayedPads::eventFilter(QObject *watched, QEvent *event)
{
    // A closed list does nothing with Enter, and no button of the window is
    // its default: Enter is free to sound the note again.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier) {
            m_kit.player().play(static_cast<QComboBox *>(watched)->currentIndex());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PlayedPads::followHit(const QList<int> &pads)
{
    // Only from a pad selector: a hit never takes the keyboard away from
    // anything else.
    QWidget *focus = QApplication::focusWidget();
    if (pads.isEmpty() || !m_selectors.contains(focus))
        return;
    for (qsizetype i = 0; i < m_selectors.size(); ++i) {
        if (pads.contains(m_pads[i])) {
            if (m_selectors[i] != focus)
                m_selectors[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace ui
