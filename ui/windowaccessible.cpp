#include "ui/windowaccessible.h"

// Qt
#include <QAccessible>
#include <QAccessibleWidget>
#include <QSet>
#include <QWidget>

namespace ui {

namespace {

// The windows ShowAsWindow was called for; the factory asks it once per
// window, when the window is first asked for.
QSet<const QObject *> &Windows()
{
    static QSet<const QObject *> windows;
    return windows;
}

class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

};

QAccessibleInterface *WindowInterface(const QString &, QObject *object)
{
    if (Windows().contains(object))
        return new WindowAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void ShowAsWindow(QWidget &window)
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
    Windows().insert(&window);
    QObject::connect(&window, &QObject::destroyed, [](QObject *gone) { Windows().remove(gone); });
}

} // namespace ui
