// lib
#include "ui/program.h"

// Qt
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::SetApplicationIdentity();
    ui::Program program;
    program.window().show();
    return QApplication::exec();
}
