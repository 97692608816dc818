#pragma once

// Qt
#include <QApplication>
#include <QList>
#include <QWidget>

namespace testsupport {

// The program's top-level windows of one kind (an overview, the help
// window, the hits window), open or hidden, in Qt's order.
template <typename Window> QList<Window *> OpenWindows()
{
    QList<Window *> found;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *kind = qobject_cast<Window *>(window))
            found.append(kind);
    return found;
}

} // namespace testsupport
