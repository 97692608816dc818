#pragma once

// Posix
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Std
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// Runs work as an ordinary user and hands back the text it returns, for tests
// that need the permission bits to count: they stop no one running as root. As
// root the work runs in a child process that has become "nobody" (65534), so
// every folder it passes through must let others in; as anyone else it runs
// right here. No value: root could not be given up (a sandbox without setuid);
// a child that crashed gives a text that no test expects.
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()> &work)
{
    if (::geteuid() != 0)
        return work();

    int ends[2];
    if (::pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(ends[0]);
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        const std::string text = work();
        const bool written = ::write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return "<lost the child>";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return std::nullopt;
    // A crash in the work must fail the test, not skip it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<the child failed>";
    return text;
}

} // namespace testsupport
