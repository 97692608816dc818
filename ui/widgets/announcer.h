#pragma once

// Qt
#include <QString>
#include <QWidget>

class QLabel;

namespace ui {

// Has a screen reader say an outcome where the focus is, without moving it:
// to assistive technology a notification holding the message as its text,
// which shows anew with each message. Qt 6.4 has no announcement of its own;
// Orca speaks, and shows in braille, a notification that becomes visible
// wherever it lies, but not a change of a label away from the focus.
//
// It paints nothing and takes no place.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Says the text once the program is back in its event loop: of the texts
    // given while one command runs, only the last is its outcome ("Sysex
    // Loaded And Verified", not the "File Loading" before it). Empty text is
    // not said. The same text given again by a later command is said again.
    void announce(const QString &text);

    // What is being said, or was said last.
    QString message() const;

private:
    void sayPending();

    QLabel *m_text = nullptr;
    QString m_pending;
    bool m_queued = false;
};

} // namespace ui
