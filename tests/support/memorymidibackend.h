#pragma once

// lib
#include "midi/midibackend.h"

// Std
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

private:
    class Connection;

    // Guards m_listener: an input's client is closed on a thread of its own.
    std::mutex m_mutex;
    Connection *m_listener = nullptr;
};

} // namespace testsupport
