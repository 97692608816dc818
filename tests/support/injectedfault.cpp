/*
 * Arms libfiu failure points so that one chosen call of a point, counted only on the arming
 * thread, fails. Each InjectedFault keeps its thread, target count and tallies in a shared map
 * under one mutex and registers Decide as libfiu's external callback, which updates the tallies
 * and tells libfiu whether to fail. The point is disabled before its entry is erased.
 */
#include "tests/support/injectedfault.h"

// libfiu
#include <fiu-control.h>
#include <fiu.h>

// System
#include <dlfcn.h>
#include <pthread.h>

// Std
#include <cstdint>
#include <map>
#include <mutex>

namespace testsupport {

namespace {

// What the armed point does; read by libfiu's callback on whatever thread
// calls it, written only while no call of the armed thread is under way.
struct Armed
{
    pthread_t thread{};
    int failAt = 0;
    int seen = 0;
    bool fired = false;
};
std::mutex g_lock;
std::map<std::string, Armed> g_armed;

int Decide(const char *name, int *, void **, unsigned int *)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto point = g_armed.find(name);
    if (point == g_armed.end() || !pthread_equal(pthread_self(), point->second.thread))
        return 0;
    Armed &armed = point->second;
    // With failAt 0 the count never matches, so calls are only counted.
    if (++armed.seen != armed.failAt)
        return 0;
    armed.fired = true;
    return 1;
}

} // namespace

const char *FaultPreloadLibrary()
{
    return "/usr/lib/fiu/fiu_posix_preload.so";
}

bool FaultInjectionReady()
{
    static const bool ready = [] {
        fiu_init(0);
        return dlopen(FaultPreloadLibrary(), RTLD_LAZY | RTLD_NOLOAD) != nullptr;
    }();
    return ready;
}

InjectedFault::InjectedFault(std::string point, int error, int call)
    : m_point(std::move(point))
{
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        g_armed[m_point] = Armed{pthread_self(), call, 0, false};
    }
    // The error number is carried in libfiu's failinfo pointer.
    fiu_enable_external(m_point.c_str(), 1, reinterpret_cast<void *>(static_cast<std::intptr_t>(error)), 0, Decide);
}

InjectedFault::~InjectedFault()
{
    fiu_disable(m_point.c_str());
    const std::lock_guard<std::mutex> hold(g_lock);
    g_armed.erase(m_point);
}

int InjectedFault::calls() const
{
    const std::lock_guard<std::mutex> hold(g_lock);
    return g_armed[m_point].seen;
}

bool InjectedFault::fired() const
{
    const std::lock_guard<std::mutex> hold(g_lock);
    return g_armed[m_point].fired;
}

} // namespace testsupport
