// Starts the editor's main window exactly as the program does, and exits as
// soon as it is on screen (scripts/bench-startup compares it with
// startupbare.cpp).

// lib
#include "bench/quitwhenexposed.h"
#include "ui/program.h"

// Qt
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::SetUpApplication();
    ui::Program program;
    bench::QuitWhenExposed(program.window());
    program.window().show();
    return QApplication::exec();
}
