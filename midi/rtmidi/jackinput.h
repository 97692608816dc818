#pragma once

// lib
#include "midi/midiconnection.h"
#include <jack/ringbuffer.h>
#include <jack/types.h>

// Std
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <semaphore.h>

namespace midi {

// A JACK input read through libjack itself, not RtMidi: RtMidi's JACK input
// joins every event to an unfinished SysEx until one ends in F7, and stamps
// all events of a cycle alike. Here each event goes on as it came, stamped
// with its own frame: JACK's process callback copies it into a lock-free
// ring, and a thread of this object's hands it to the receiver, so the
// callback never waits on the program.
class JackInput : public MidiConnection
{
public:
    // The ring holds this much between the callback and the receiver; a
    // flood beyond it is reported as bytes lost.
    static constexpr std::size_t kRingBytes = 512 * 1024;

    explicit JackInput(const std::string &clientName);
    ~JackInput() override;
    JackInput(const JackInput &) = delete;
    JackInput &operator=(const JackInput &) = delete;

    // Always an object, as RtMidi's input is with no server: the lists are
    // then empty and reachable() says why.
    bool ok() const override { return true; }
    bool reachable() const override { return m_client != nullptr && !m_serverGone; }
    std::vector<std::string> portNames() override;
    void listen(Receiver receiver, void *context) override;
    bool openPort(unsigned int index, const std::string &portName) override;
    void closePort() override;
    Source source() override;
    bool send(const std::string &) override { return false; }
    const std::string &error() const override { return m_error; }
    void clearError() override { m_error.clear(); }

private:
    bool connect();
    static int process(jack_nframes_t frames, void *self);
    static int rateChanged(jack_nframes_t rate, void *self);
    static void serverGone(void *self);
    void take(jack_nframes_t frames);
    void write(const unsigned char *bytes, std::uint32_t size, std::int64_t micros);
    void handOn();

    std::string m_clientName;
    jack_client_t *m_client = nullptr;
    bool m_active = false;
    std::string m_error;
    // The port read from, by JACK's full name; empty when none is open.
    std::string m_source;
    // Set by libjack's thread when the server went away.
    std::atomic<bool> m_serverGone{false};
    Receiver m_receiver = nullptr;
    void *m_context = nullptr;

    jack_ringbuffer_t *m_ring = nullptr;
    sem_t m_ready{};
    std::thread m_handOn;
    std::atomic<bool> m_stopping{false};
    std::atomic<jack_port_t *> m_port{nullptr};
    // Process callbacks under way (0 or 1), counted for closePort().
    std::atomic<int> m_inProcess{0};
    struct InProcess
    {
        explicit InProcess(std::atomic<int> &count)
            : m_count(count)
        {
            ++m_count;
        }
        ~InProcess() { --m_count; }
        InProcess(const InProcess &) = delete;
        InProcess &operator=(const InProcess &) = delete;
        std::atomic<int> &m_count;
    };
    std::atomic<jack_nframes_t> m_rate{0};

    // The process callback's own: where frames were turned into time last.
    // A port opened anew takes the clock's reading at its first cycle;
    // after that, time is counted in frames, so the gaps between events are
    // the frames between them whatever the threads do.
    std::atomic<bool> m_anchorWanted{true};
    jack_nframes_t m_lastCycle = 0;
    std::int64_t m_framesSinceAnchor = 0;
    std::int64_t m_anchorMicros = 0;
    bool m_lost = false;
};

} // namespace midi
