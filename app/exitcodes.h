#pragma once

// lib
#include "editor/outcome.h"

// What velkaro's command line exits with, for scripts to act on.
namespace app {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongArguments = 2;
// velkaro check: 1 says what it found, so every failure is 2.
constexpr int kEveryPadPlays = 0;
constexpr int kSomePadPlaysNothing = 1;
constexpr int kCheckFailed = 2;
// Without a display the window cannot open: said, not aborted with a core.
constexpr int kNoDisplay = 1;

// velkaro export's code for what a load or a write came to. The words never
// count: a status text reworded must not turn a written file into a failure.
inline int ExportExitCode(const editor::Outcome &outcome)
{
    return outcome.done() ? kDone : kFailed;
}

} // namespace app
