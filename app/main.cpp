// lib
#include "files/systempath.h"
#include "ui/program.h"

// Qt
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::SetUpApplication();
    ui::Program program;
    program.window().show();
    // Held as the system gives them (QApplication has taken out its own):
    // QApplication::arguments() would turn a name that is not UTF-8 into one
    // that is not there.
    QStringList paths;
    for (int i = 1; i < argc; ++i)
        paths.append(files::HeldPath(QByteArray(argv[i])));
    // After show: a bad field's message box then has its window behind it.
    program.openFiles(paths);
    return QApplication::exec();
}
