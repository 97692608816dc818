// Watches a program start as a person would: starts it, waits for its window
// (found by caption) to be mapped, then grabs the window's pixels every few
// milliseconds until they have stood still for a while, and prints when they
// last changed. The program runs as it always does; it is ended once the
// pixels have settled. scripts/bench-startup uses it for both start-up
// programs.
//   velkaro_pixelwatch CAPTION INTERVAL_MS STILL_MS [SAVE.ppm] -- PROGRAM [ARGUMENTS...]
// writes the settled frame to SAVE.ppm when given (to check that a change
// left every pixel as it was), and prints one line:
//   MAPPED_MS LAST_CHANGE_MS PEAK_RSS_KB GRABS CHANGES
// with both times counted from the spawn of PROGRAM. A change is dated by the
// grab that first saw it, so each time is late by at most INTERVAL_MS plus
// one grab.
//
// Light on purpose, since it shares the processor with the program it
// watches: plain Xlib, the grabs through shared memory (MIT-SHM, so the
// pixels are not copied through the socket), one memcmp per grab, and no
// polling at all before the window is mapped.

// lib
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

// Std
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

// System
#include <poll.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr double kGiveUpMs = 20000.0;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void SleepUntil(double ms)
{
    timespec until{};
    until.tv_sec = static_cast<time_t>(ms / 1e3);
    until.tv_nsec = static_cast<long>((ms - double(until.tv_sec) * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// A window that goes away between two requests is no reason to stop: the
// next grab notices it.
int IgnoreXError(Display *, XErrorEvent *)
{
    return 0;
}

std::string Caption(Display *display, Window window)
{
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    for (Atom property : {utf8Name, Atom(XA_WM_NAME)}) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &after, &data)
                == Success
            && data) {
            std::string text(reinterpret_cast<char *>(data), format == 8 ? count : 0);
            XFree(data);
            if (!text.empty())
                return text;
        }
    }
    return {};
}

// One shared-memory image the size of the window.
class Grabber
{
public:
    Grabber(Display *display, Window window, int width, int height)
        : m_display(display)
        , m_window(window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        m_image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                                  &m_shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (!m_image)
            return;
        m_bytes = static_cast<std::size_t>(m_image->bytes_per_line) * static_cast<std::size_t>(height);
        m_shm.shmid = shmget(IPC_PRIVATE, m_bytes, IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char *>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(display, &m_shm);
        XSync(display, False);
        // Removed now, so it goes with the last detach even if we crash.
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
        m_previous.assign(m_bytes, 0);
    }
    ~Grabber()
    {
        if (!m_image)
            return;
        XShmDetach(m_display, &m_shm);
        XSync(m_display, False);
        m_image->data = nullptr;
        XDestroyImage(m_image);
        shmdt(m_shm.shmaddr);
    }
    Grabber(const Grabber &) = delete;
    Grabber &operator=(const Grabber &) = delete;

    bool valid() const { return m_image != nullptr; }

    // Grabs the window; true when its pixels differ from the last grab (the
    // first grab always differs).
    bool changed()
    {
        if (!XShmGetImage(m_display, m_window, m_image, 0, 0, AllPlanes))
            return false;
        if (m_grabs++ > 0 && std::memcmp(m_previous.data(), m_image->data, m_bytes) == 0)
            return false;
        std::memcpy(m_previous.data(), m_image->data, m_bytes);
        return true;
    }

    long grabs() const { return m_grabs; }

    // The last grab as a binary PPM (24-bit TrueColor visuals only).
    bool save(const char *path) const
    {
        if (m_image->bits_per_pixel != 32)
            return false;
        std::FILE *out = std::fopen(path, "wb");
        if (!out)
            return false;
        std::fprintf(out, "P6\n%d %d\n255\n", m_image->width, m_image->height);
        for (int y = 0; y < m_image->height; ++y) {
            for (int x = 0; x < m_image->width; ++x) {
                const unsigned long pixel = XGetPixel(m_image, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                              static_cast<unsigned char>(pixel >> 8),
                                              static_cast<unsigned char>(pixel)};
                std::fwrite(rgb, 1, 3, out);
            }
        }
        return std::fclose(out) == 0;
    }

private:
    Display *m_display;
    Window m_window;
    XImage *m_image = nullptr;
    XShmSegmentInfo m_shm{};
    std::size_t m_bytes = 0;
    std::vector<char> m_previous;
    long m_grabs = 0;
};

// Waits for a top-level window with this caption to be mapped; its size on
// success, 0 once the program has ended or the time is up.
Window WaitForMappedWindow(Display *display, const std::string &caption, pid_t child, double giveUpAt, int *width,
                           int *height)
{
    const int socket = ConnectionNumber(display);
    while (NowMs() < giveUpAt) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const Window window = event.xmap.window;
            if (Caption(display, window) != caption)
                continue;
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display, window, &attributes))
                continue;
            *width = attributes.width;
            *height = attributes.height;
            return window;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            return 0;
        pollfd wait{socket, POLLIN, 0};
        poll(&wait, 1, 20);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int dashes = 4;
    while (dashes < argc && std::strcmp(argv[dashes], "--") != 0)
        ++dashes;
    if (dashes > 5 || dashes + 1 >= argc) {
        std::fprintf(stderr,
                     "usage: velkaro_pixelwatch CAPTION INTERVAL_MS STILL_MS [SAVE.ppm] -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const char *save = dashes == 5 ? argv[4] : nullptr;
    char **program = argv + dashes + 1;
    const std::string caption = argv[1];
    const double interval = std::atof(argv[2]);
    const double still = std::atof(argv[3]);

    Display *display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "velkaro_pixelwatch: no X display with MIT-SHM\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    // Watching the root's children before the program starts: no map is missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    pid_t child = 0;
    const double spawned = NowMs();
    if (posix_spawn(&child, program[0], nullptr, nullptr, program, environ) != 0) {
        std::fprintf(stderr, "velkaro_pixelwatch: cannot start %s\n", program[0]);
        return 1;
    }

    int width = 0;
    int height = 0;
    const Window window = WaitForMappedWindow(display, caption, child, spawned + kGiveUpMs, &width, &height);
    const double mapped = NowMs();
    int status = 1;
    if (window != 0) {
        Grabber grabber(display, window, width, height);
        double lastChange = mapped;
        long changes = 0;
        for (double next = mapped; grabber.valid(); next += interval) {
            SleepUntil(next);
            if (grabber.changed()) {
                lastChange = NowMs();
                ++changes;
            }
            const double now = NowMs();
            if (now - lastChange >= still || now - spawned > kGiveUpMs)
                break;
            // A late grab is not made up for: the next one follows a full interval later.
            if (next < now - interval)
                next = now - interval;
        }
        if (grabber.valid() && changes > 0 && (!save || grabber.save(save))) {
            kill(child, SIGTERM);
            rusage usage{};
            wait4(child, nullptr, 0, &usage);
            std::printf("%.1f %.1f %ld %ld %ld\n", mapped - spawned, lastChange - spawned, usage.ru_maxrss,
                        grabber.grabs(), changes);
            status = 0;
        }
    }
    if (status != 0) {
        std::fprintf(stderr, "velkaro_pixelwatch: no window \"%s\" settled on screen\n", caption.c_str());
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    return status;
}
