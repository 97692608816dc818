#include "midi/rtmidi/jackprobe.h"

// lib
#include <jack/jack.h>
#include <jack/midiport.h>

// Std
#include <chrono>
#include <thread>

namespace midi {

namespace {

constexpr auto kMostWait = std::chrono::seconds(1);
constexpr auto kPoll = std::chrono::milliseconds(1);

bool IsOurPort(const std::string &name, const std::string &client, const std::string &port)
{
    const std::string::size_type colon = name.find(':');
    if (colon == std::string::npos || name.compare(colon + 1, std::string::npos, port) != 0)
        return false;
    if (name.compare(0, client.size(), client) != 0)
        return false;
    // JACK adds "-01" and so on to a client name already taken.
    return colon == client.size() || (colon > client.size() && name[client.size()] == '-');
}

// Calls found() until it holds or a second has passed.
template <class Found> bool WaitFor(Found found)
{
    const auto deadline = std::chrono::steady_clock::now() + kMostWait;
    while (!found()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

} // namespace

JackProbe::JackProbe(const std::string &clientName)
    : m_client(jack_client_open(clientName.c_str(), JackNoStartServer, nullptr))
{
}

JackProbe::~JackProbe()
{
    if (m_client)
        jack_client_close(m_client);
}

bool JackProbe::connectedAndListening(const std::string &destination, const std::string &client,
                                      const std::string &port)
{
    if (!m_client)
        return false;
    // JACK makes a new connection take effect at a later process cycle,
    // later still while a slow client holds the old graph; what is sent
    // before then is lost without a word. jackd's libjack reads the
    // connections from the graph in use, not the one waiting to replace it;
    // PipeWire's shows a connection as soon as it is made, and only the ear
    // below, hearing the message leave, tells that it ran.
    std::string ours;
    const bool connected = WaitFor([&] {
        const jack_port_t *target = jack_port_by_name(m_client, destination.c_str());
        if (!target)
            return true;
        if (const char **names = jack_port_get_all_connections(m_client, target)) {
            for (const char **name = names; *name && ours.empty(); ++name)
                if (IsOurPort(*name, client, port))
                    ours = *name;
            jack_free(names);
        }
        return !ours.empty();
    });
    if (!connected || ours.empty())
        return false;

    m_ear = jack_port_register(m_client, "ear", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (!m_ear || jack_set_process_callback(m_client, &JackProbe::process, this) != 0 || jack_activate(m_client) != 0
        || jack_connect(m_client, ours.c_str(), jack_port_name(m_ear)) != 0)
        return false;
    return WaitFor([&] { return jack_port_connected(m_ear) > 0; });
}

bool JackProbe::waitUntilHeard(unsigned int before) const
{
    return m_client && WaitFor([&] { return heard() > before; });
}

int JackProbe::process(jack_nframes_t frames, void *self)
{
    auto *probe = static_cast<JackProbe *>(self);
    void *buffer = jack_port_get_buffer(probe->m_ear, frames);
    if (const jack_nframes_t events = jack_midi_get_event_count(buffer))
        probe->m_heard += events;
    return 0;
}

} // namespace midi
