// libfiu's POSIX preload library wraps rename(2) but not renameat2(2) or
// link(2), which publish a new file without replacing anything. These two
// wrappers give them points named in the preload library's style. They take
// effect by being linked into the test program itself: the program's own
// definition stands in front of libc's.

// libfiu
#include <fiu.h>

// System
#include <cerrno>
#include <cstdint>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

template <typename Function> Function Real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool Failing(const char *point)
{
    if (!fiu_fail(point))
        return false;
    errno = static_cast<int>(reinterpret_cast<std::intptr_t>(fiu_failinfo()));
    return true;
}

} // namespace

extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags) __THROW
{
    if (Failing("posix/io/dir/renameat2"))
        return -1;
    using Function = int (*)(int, const char *, int, const char *, unsigned int);
    static const auto real = Real<Function>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int link(const char *from, const char *to) __THROW
{
    if (Failing("posix/io/dir/link"))
        return -1;
    using Function = int (*)(const char *, const char *);
    static const auto real = Real<Function>("link");
    return real(from, to);
}
