#pragma once

// lib
#include "midi/midibackend.h"

// Std
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace testsupport {

// A MIDI system in memory, to drive the receive path with no server: its
// JACK side lists one instrument output, kPortName; ALSA is not there.
// play() hands one message to the input listening on that port, the way
// RtMidi's callback does from the system's thread; a closed port hears
// nothing, as a real one.
class MemoryMidiBackend : public midi::MidiBackend
{
public:
    static constexpr const char *kPortName = "Memory:out";

    std::unique_ptr<midi::MidiConnection> connect(midi::Api api, midi::Direction direction,
                                                  const std::string &clientName) override;

    // False when no input listens: none was opened, or it closed since.
    bool play(std::string_view message);

    // The instrument unplugged, or back: from the next listing on, its port
    // is listed or not. A listing takes `delay` after it has looked, as a
    // slow system's does.
    void setPlugged(bool plugged) { m_plugged = plugged; }
    void setListingDelay(std::chrono::milliseconds delay) { m_listingDelayMs = static_cast<int>(delay.count()); }
    // How many listings have begun.
    int listings() const { return m_listings; }

private:
    class Connection;

    // Guards m_listener: an input's client is closed on a thread of its own.
    std::mutex m_mutex;
    Connection *m_listener = nullptr;
    std::atomic<bool> m_plugged{true};
    std::atomic<int> m_listingDelayMs{0};
    std::atomic<int> m_listings{0};
};

} // namespace testsupport
