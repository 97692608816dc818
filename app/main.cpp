// lib
#include "app/commandline.h"
#include "ui/program.h"

// Qt
#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Help, the version and exports run before any window system is asked
    // for, so they work in a terminal or a script with no display at all.
    if (app::WantsCommandLine(app::ArgumentsOf(argc, argv)))
        return app::RunCommandLine(argc, argv);

    QApplication app(argc, argv);
    ui::SetUpApplication();
    ui::Program program;
    program.window().show();
    // After show: a bad field's message box then has its window behind it.
    // argc and argv as QApplication left them, without its own options.
    program.openFiles(app::ArgumentsOf(argc, argv).mid(1));
    // The sound maps not chosen are read once the window is up, so that
    // those gone from their files are greyed without delaying the start.
    QTimer::singleShot(0, &program.sounds(), &editor::SoundChoice::readUnchosen);
    return QApplication::exec();
}
