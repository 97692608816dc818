/*
 * Each connect() makes a Connection, and only one asked for on the JACK side is usable. Opening
 * input port 0 makes it the backend's single listener, under the backend's mutex. play() holds
 * that mutex while it hands the message to the receiver that listen() set, so closing a port, or
 * destroying its Connection, waits until any handover in progress ends. From then on, play() finds
 * no listener and returns false.
 */
#include "tests/support/memorymidibackend.h"

// lib
#include "midi/midiconnection.h"
#include "midi/miditime.h"

// Std
#include <vector>

namespace testsupport {

class MemoryMidiBackend::Connection : public midi::MidiConnection
{
public:
    Connection(MemoryMidiBackend &system, midi::Api api, midi::Direction direction)
        : m_system(system)
        , m_here(api == midi::Api::Jack)
        , m_input(direction == midi::Direction::In)
    {
        // Any API other than JACK gives a connection whose ok() and reachable() are false, with
        // this error set.
        if (!m_here)
            m_error = "no such system here";
    }

    ~Connection() override { closePort(); }

    bool ok() const override { return m_here; }
    bool reachable() const override { return m_here; }

    std::vector<std::string> portNames() override
    {
        // Only an input lists the one port; an output lists none.
        return m_here && m_input ? std::vector<std::string>{kPortName} : std::vector<std::string>{};
    }

    void listen(Receiver receiver, void *context) override
    {
        m_receiver = receiver;
        m_context = context;
    }

    bool openPort(unsigned int index, const std::string &) override
    {
        if (!m_here || !m_input || index != 0) {
            m_error = "MemoryMidi::openPort: no such port";
            return false;
        }
        const std::lock_guard<std::mutex> lock(m_system.m_mutex);
        // A later input opened here takes over as listener, and the earlier one hears nothing
        // more.
        m_system.m_listener = this;
        return true;
    }

    // Waits for a message being handed over, as RtMidi's close does.
    void closePort() override
    {
        const std::lock_guard<std::mutex> lock(m_system.m_mutex);
        if (m_system.m_listener == this)
            m_system.m_listener = nullptr;
    }

    // No output can send here, so every send fails.
    bool send(const std::string &) override { return false; }
    const std::string &error() const override { return m_error; }
    void clearError() override { m_error.clear(); }

    void hand(std::string_view message) const
    {
        // Before listen() sets a receiver, a message handed over is dropped without a word.
        if (m_receiver)
            m_receiver(reinterpret_cast<const unsigned char *>(message.data()), message.size(), midi::NowMicros(),
                       m_context);
    }

private:
    MemoryMidiBackend &m_system;
    bool m_here;
    bool m_input;
    std::string m_error;
    Receiver m_receiver = nullptr;
    void *m_context = nullptr;
};

std::unique_ptr<midi::MidiConnection> MemoryMidiBackend::connect(midi::Api api, midi::Direction direction,
                                                                 const std::string &)
{
    return std::make_unique<Connection>(*this, api, direction);
}

bool MemoryMidiBackend::play(std::string_view message)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_listener)
        return false;
    m_listener->hand(message);
    return true;
}

} // namespace testsupport
