/*
 * Counts JACK clients whose names begin with a prefix as the registration callback reports them.
 * seenUpToNow() opens and closes a marker client and waits until the callback has counted it, so
 * registrations JACK reported before the marker are in the count.
 */
#include "tests/support/jackclientwatch.h"

// lib
#include <jack/jack.h>

// Std
#include <chrono>
#include <thread>

namespace testsupport {

namespace {

constexpr const char *kMarker = "ClientWatchMarker";

bool Begins(const char *name, const std::string &with)
{
    return std::string(name).compare(0, with.size(), with) == 0;
}

} // namespace

JackClientWatch::JackClientWatch(const std::string &names)
    : m_names(names)
    , m_client(jack_client_open("ClientWatch", JackNoStartServer, nullptr))
{
    if (!m_client)
        return;
    // Told only once active.
    if (jack_set_client_registration_callback(m_client, &JackClientWatch::registration, this) != 0
        || jack_activate(m_client) != 0) {
        jack_client_close(m_client);
        m_client = nullptr;
    }
}

JackClientWatch::~JackClientWatch()
{
    if (m_client)
        jack_client_close(m_client);
}

int JackClientWatch::seenUpToNow()
{
    if (!m_client)
        return -1;
    // Read before the marker opens, so only its registration moves the count.
    const int markers = m_markers.load();
    jack_client_t *marker = jack_client_open(kMarker, JackNoStartServer, nullptr);
    if (!marker)
        return -1;
    jack_client_close(marker);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Gives -1 when the marker is not reported within ten seconds.
    while (m_markers.load() == markers) {
        if (std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_seen.load();
}

void JackClientWatch::registration(const char *name, int, void *self)
{
    auto *watch = static_cast<JackClientWatch *>(self);
    // JACK numbers a name already taken ("ClientWatchMarker-01").
    if (Begins(name, kMarker))
        ++watch->m_markers;
    else if (Begins(name, watch->m_names))
        ++watch->m_seen;
}

} // namespace testsupport
