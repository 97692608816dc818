// lib
#include "ui/program.h"

// Qt
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::SetUpApplication();
    ui::Program program;
    program.window().show();
    // After show: a bad field's message box then has its window behind it.
    program.openFiles(QApplication::arguments().mid(1));
    return QApplication::exec();
}
