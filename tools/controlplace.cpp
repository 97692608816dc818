// Prints where controls of the main window sit, read from the window itself
// as the program builds it, so the screenshot script clicks where the layout
// puts them: "left top width height" in pixels of the client area, one line
// for each control name given.
//   QT_QPA_PLATFORM=offscreen velkaro_controlplace NAME...

// lib
#include "ui/program.h"

// Qt
#include <QApplication>

// Std
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList names = QApplication::arguments().mid(1);
    if (names.isEmpty()) {
        std::fprintf(stderr, "usage: velkaro_controlplace NAME...\n");
        return 2;
    }
    ui::Program program;
    for (const QString &name : names) {
        const QWidget *control = program.window().findChild<QWidget *>(name);
        if (!control) {
            std::fprintf(stderr, "velkaro_controlplace: no control named %s\n", qPrintable(name));
            return 1;
        }
        // Also for a control inside the MIDI strip.
        const QRect place(control->mapTo(&program.window(), QPoint(0, 0)), control->size());
        std::printf("%d %d %d %d\n", place.x(), place.y(), place.width(), place.height());
    }
    return 0;
}
