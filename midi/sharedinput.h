#pragma once

// lib
#include "midi/midiinput.h"
#include "midi/midiports.h"

// Qt
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace midi {

class MidiBackend;

// The one input port the program has open, for everyone who reads it:
// waiting for a dump and listening to the pads read the same port through
// one client, so what the instrument sends arrives once, in order, and each
// reader takes what is its own. The port stays open while anyone uses it.
class SharedInput : public QObject
{
    Q_OBJECT

public:
    enum User : unsigned {
        Receive = 1,
        Listen = 2,
    };

    // How often an open port is checked to be still there: the systems do
    // not call back when a device is unplugged. The check asks the input's
    // own client and waits on nothing, so notes and frames go on meanwhile.
    static constexpr int kPortCheckMs = 1000;

    explicit SharedInput(QObject *parent = nullptr);

    // Opens the port for that user, or shares it when it is open already.
    // Open on another port, the input moves there with everyone on it; when
    // that fails, only this user loses the input. Returns an empty text, or
    // the reason in capitals (MidiInput::open).
    QString open(User user, MidiBackend &backend, const Port &port);
    // The port closes once its last user leaves.
    void close(User user);

    bool isOpen() const { return m_users != 0; }
    bool isOpenFor(User user) const { return (m_users & user) != 0; }
    const Port &port() const { return m_inputs[m_current].port(); }

signals:
    // As MidiInput's, for every user alike, one message at a time with the
    // time the system gave it (a SysEx may come in pieces as the system
    // handed them on, and one cut off by another message comes in two): each
    // user sees every message in the order it came, also when one of them
    // acts on it, as Receive does with the dump.
    void bytesArrived(const QByteArray &bytes, qint64 micros);
    void messageTooLong();
    void overrun();
    // The port or its system went away: the input is closed for every one of
    // the users it had (a mask of User).
    void gone(const midi::Port &port, unsigned users);
    // Then the one status line that tells of it, naming every user that lost
    // the input: said once for all, a line of each would hide the others.
    void goneLine(const QString &line);

private:
    void deliver(const QByteArray &bytes, qint64 micros);
    void checkPort();

    // The one in use and a spare: a move opens the new port before the old
    // one closes, so a port that will not open leaves the others listening.
    MidiInput m_inputs[2];
    int m_current = 0;
    unsigned m_users = 0;
    QTimer m_portCheck;
};

} // namespace midi
