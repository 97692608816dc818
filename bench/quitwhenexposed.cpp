#include "bench/quitwhenexposed.h"

// Qt
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace bench {

namespace {

class ExposeWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && !m_seen) {
            m_seen = true;
            // Queued: the window paints while handling this very event.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void QuitWhenExposed(QWidget &window)
{
    // The native window exists before show() so that no expose is missed.
    window.winId();
    QWindow *handle = window.windowHandle();
    handle->installEventFilter(new ExposeWatcher(handle));
}

} // namespace bench
