#pragma once

// lib
#include <jack/types.h>

// Std
#include <atomic>
#include <string>

namespace midi {

// A JACK client of the module's own beside the one RtMidi keeps to itself,
// for what RtMidi does not tell about a JACK output: when the server runs
// its connection, and when a message has gone out on it.
class JackProbe
{
public:
    // Under the program's own client name, so that its port is taken for
    // one of ours and never listed: JACK numbers the name ("Velkaro-01"),
    // PipeWire adds the node's number ("Velkaro-15").
    explicit JackProbe(const std::string &clientName);
    ~JackProbe();
    JackProbe(const JackProbe &) = delete;
    JackProbe &operator=(const JackProbe &) = delete;

    // False when the server could not be reached.
    bool ok() const { return m_client != nullptr; }

    // Waits, at most a second, until the graph the server runs connects our
    // port (client, port: RtMidi's names, which JACK may have numbered) to
    // the destination; then listens to that port, and waits as long again
    // until the listening runs too. False when either did not happen.
    bool connectedAndListening(const std::string &destination, const std::string &client, const std::string &port);

    // Messages heard on our port so far.
    unsigned int heard() const { return m_heard.load(); }
    // Waits, at most a second, until more than that many were heard.
    bool waitUntilHeard(unsigned int before) const;

private:
    static int process(jack_nframes_t frames, void *self);

    jack_client_t *m_client = nullptr;
    jack_port_t *m_ear = nullptr;
    std::atomic<unsigned int> m_heard{0};
};

} // namespace midi
