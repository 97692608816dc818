#pragma once

// lib
#include "midi/midiports.h"

// Qt
#include <QString>

// Std
#include <memory>
#include <string>

namespace midi {

class MidiBackend;
class MidiClient;

// One output port kept open for short messages sent one by one, such as
// notes: opening a port and waiting for JACK to connect it takes far longer
// than a note may wait. Sending only hands the bytes to the system, which
// takes them out on its own thread; nothing here blocks but open and close.
class MidiOutput
{
public:
    MidiOutput();
    // Closes the port: what was sent has left.
    ~MidiOutput();
    MidiOutput(const MidiOutput &) = delete;
    MidiOutput &operator=(const MidiOutput &) = delete;

    // Opens the port by its shown name. Returns an empty text, or the reason
    // in capitals ("PORT NOT FOUND", the system's own reason).
    QString open(MidiBackend &backend, const Port &port);
    // Waits until the messages sent have left (or the system gave up on
    // them), then lets the port go.
    void close();
    bool isOpen() const { return m_client != nullptr; }
    const Port &port() const { return m_port; }

    // One whole message; false when the system refused it, and error() says
    // why, in capitals.
    bool send(const std::string &bytes);
    QString error() const;

    // For a port found gone (PortListed, which may run on any thread): lets
    // it go without waiting for anything to leave. A client whose system
    // stopped is abandoned (Abandon), never closed.
    void letGo(bool systemGone);

private:
    std::unique_ptr<MidiClient> m_client;
    Port m_port;
};

} // namespace midi
