#pragma once

// lib
#include "midi/midiapi.h"

// Std
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace midi {

// A client of one MIDI system, as the RtMidi module makes it (see
// MidiBackend): one direction, at most one port open. Nothing is thrown;
// every call that can fail is followed by a look at error(). Plain C++, so
// the module needs no Qt and the program no RtMidi.
class MidiConnection
{
public:
    // Called on a thread of the system's or the module's, never the
    // caller's, with the bytes as they came, clock and active sensing
    // included: each event as the system handed it on (on JACK and ALSA
    // alike a SysEx may come in pieces, and one that stops stays open;
    // ALSA's other events come one message each). micros: when the system
    // says they came, on the clock of NowMicros() (midi/miditime.h). A call
    // with no bytes says bytes were lost just before the next ones.
    using Receiver = void (*)(const unsigned char *bytes, std::size_t size, std::int64_t micros, void *context);

    virtual ~MidiConnection() = default;

    // False when the system could not be reached at all; error() says why.
    virtual bool ok() const = 0;
    // False once the system said it is not there (no JACK server), which
    // some systems tell only as a warning.
    virtual bool reachable() const = 0;

    // The system's own names of its ports, by index. A port that went away
    // while they were read has an empty name.
    virtual std::vector<std::string> portNames() = 0;

    // For an input: where the messages go once the port is open.
    virtual void listen(Receiver receiver, void *context) = 0;
    // Opens the port of that index under our own port name; false when it
    // did not open.
    virtual bool openPort(unsigned int index, const std::string &portName) = 0;
    // For an input, no message is handed on once this returns; for an
    // output, the messages sent have left, or error() says they did not.
    virtual void closePort() = 0;

    // For an open input: whether the port it reads from is still there, as
    // its own client knows it, without waiting on the system (the port is
    // checked from the window's thread while notes come in). Unknown when
    // this connection cannot tell; a client of one's own must then ask.
    enum class Source {
        Unknown,
        Listed,
        Gone,
        SystemGone, // the server stopped
    };
    virtual Source source() { return Source::Unknown; }

    // For an output: one message, whole; false when the system refused it.
    virtual bool send(const std::string &bytes) = 0;

    // The last error since clearError(), in the system's words; empty when
    // none.
    virtual const std::string &error() const = 0;
    virtual void clearError() = 0;

protected:
    MidiConnection() = default;
    MidiConnection(const MidiConnection &) = default;
    MidiConnection &operator=(const MidiConnection &) = default;
};

} // namespace midi
