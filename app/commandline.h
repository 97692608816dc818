#pragma once

// Qt
#include <QStringList>

// What velkaro does without a window: --help, --version and the export of a
// dump's note names or chart to a file. None of it needs a display.
namespace app {

// The arguments held as the system gives them, before any application object
// exists: QCoreApplication::arguments() would turn a file name that is not
// UTF-8 into one that is not there.
QStringList ArgumentsOf(int argc, char *argv[]);

// Whether the arguments ask for the command line rather than the window: the
// word "export" first, or a request for help or the version anywhere.
bool WantsCommandLine(const QStringList &arguments);

// Runs the command line and returns the exit code: 0 done, 1 the export
// failed (the reason on standard error, nothing written), 2 the arguments
// were wrong.
int RunCommandLine(int argc, char *argv[]);

} // namespace app
