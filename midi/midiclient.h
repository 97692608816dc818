#pragma once

// lib
#include "midi/midiports.h"

// Qt
#include <QList>
#include <QString>

// Std
#include <memory>

namespace midi {

class MidiBackend;
class MidiConnection;

// A client of one system as the program uses it: ports by the names the
// user sees, errors in capitals for the status line.
class MidiClient
{
public:
    MidiClient(MidiBackend &backend, Api api, Direction direction);
    ~MidiClient();
    MidiClient(const MidiClient &) = delete;
    MidiClient &operator=(const MidiClient &) = delete;

    // False when the system could not be reached at all.
    bool ok() const;
    // False once the system said it is not there (no JACK server).
    bool reachable() const;
    MidiConnection &connection() { return *m_connection; }

    // The index of the shown name among the client's ports, or -1.
    int find(const QString &name);
    QList<QString> names();

    // The last error since clearError(), upper-case and without where in
    // RtMidi it came from; empty when none.
    QString error() const;
    void clearError();

private:
    Api m_api;
    std::unique_ptr<MidiConnection> m_connection;
};

// Keeps a client whose system has stopped, never destroyed, not even at
// exit: a JACK client that lost its server crashes libjack when it is closed
// after any other client was opened. Its threads ended with the server.
void Abandon(std::unique_ptr<MidiClient> client);

// Every port of both systems in that direction, ALSA first, our own left out.
// A system that is not there (no /dev/snd/seq, no JACK server) adds nothing.
QList<Port> ListPorts(MidiBackend &backend, Direction direction);

// Whether the port is listed now, asked through a client of its own: a JACK
// client that has lost its server goes on listing the ports it last saw.
// systemGone, when given, is set when the system itself could not be reached.
bool PortListed(MidiBackend &backend, const Port &port, Direction direction, bool *systemGone = nullptr);

} // namespace midi
