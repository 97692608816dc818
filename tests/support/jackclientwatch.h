#pragma once

// Std
#include <atomic>
#include <string>

typedef struct _jack_client jack_client_t;

namespace testsupport {

// Counts the comings and goings of the JACK clients whose names begin with
// a given name, on the server JACK_DEFAULT_SERVER names, while it is open:
// what a test runs can be shown to open no client. The server tells of
// clients in the order they came and went, so once a marker client opened
// after some step is seen, any client that step opened is counted too.
class JackClientWatch
{
public:
    explicit JackClientWatch(const std::string &names);
    ~JackClientWatch();
    JackClientWatch(const JackClientWatch &) = delete;
    JackClientWatch &operator=(const JackClientWatch &) = delete;

    bool ok() const { return m_client != nullptr; }

    // Opens and closes the marker, and waits (at most ten seconds) until it
    // is seen; returns how often clients of those names came or went since
    // the watch began, or -1 when the marker was never seen. Each is told
    // once or twice: PipeWire may tell only the going of a client that went
    // at once.
    int seenUpToNow();

private:
    static void registration(const char *name, int joined, void *self);

    std::string m_names;
    jack_client_t *m_client = nullptr;
    std::atomic<int> m_seen{0};
    std::atomic<int> m_markers{0};
};

} // namespace testsupport
