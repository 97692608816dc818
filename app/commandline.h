#pragma once

// Qt
#include <QStringList>

// What velkaro does without a window: --help, --version, the export of a
// dump's note names or chart to a file, named by General MIDI or a sampler's
// map, and the check of a dump against a map. None of it needs a display.
namespace app {

// The arguments held as the system gives them, before any application object
// exists: QCoreApplication::arguments() would turn a file name that is not
// UTF-8 into one that is not there.
QStringList ArgumentsOf(int argc, char *argv[]);

// Whether the arguments ask for the command line rather than the window: the
// word "export" or "check" first; an option other than Qt's own for the
// window (--help, --version, or one to refuse: "velkaro --hlep"); or no
// display to open a window on (no DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
// or -platform), which it says in a line instead of Qt's abort.
bool WantsCommandLine(const QStringList &arguments);

// Runs the command line and returns the exit code: 0 done, 1 the export
// failed (the reason on standard error, nothing written), 2 the arguments
// were wrong. velkaro check: 0 every pad plays in the map, 1 some pad plays
// nothing (each setup's such pads on standard output), 2 any error. With no
// display for the window: 1.
int RunCommandLine(int argc, char *argv[]);

} // namespace app
