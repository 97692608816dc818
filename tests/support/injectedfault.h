#pragma once

// Std
#include <string>

namespace testsupport {

// System calls made to fail through libfiu: the points of its POSIX preload
// library (posix/io/oc/open, posix/io/rw/read, posix/io/rw/write,
// posix/io/sync/fsync, posix/io/dir/rename, ...) and, in the same style, the
// two calls it does not wrap that the writers use: posix/io/dir/renameat2
// and posix/io/dir/link (see systemcallpoints.cpp).
//
// Only calls made on the thread that armed the point count, so a thread of
// Qt's or of the system touching files meanwhile neither fails nor shifts the
// count. Several points can be armed at once, each with a count of its own.

// Whether the preload library is in this process: without it no posix/io
// point ever fails. Makes sure libfiu is initialised.
bool FaultInjectionReady();

// The preload library's path, for LD_PRELOAD.
const char *FaultPreloadLibrary();

// Arms point so that its call-th call (counted from 1) on this thread fails
// with error; every other call goes through. With call 0 no call fails: the
// calls are only counted.
class InjectedFault
{
public:
    InjectedFault(std::string point, int error, int call);
    InjectedFault(const InjectedFault &) = delete;
    InjectedFault &operator=(const InjectedFault &) = delete;
    ~InjectedFault();

    // Calls of the point seen so far on this thread.
    int calls() const;
    bool fired() const;

private:
    std::string m_point;
};

} // namespace testsupport
