/*
 * Shares one MIDI input between users kept as bits in m_users; the port stays open while any bit
 * is set. Two MidiInputs take turns, so a new port is opened on the idle one before the running
 * one closes. Each chunk that arrives is split into messages before going on. A timer polls the
 * port and, once it has vanished, closes the input and reports which users lost it.
 */
#include "midi/sharedinput.h"

// lib
#include "midi/midibytes.h"

namespace midi {

namespace {

QString GoneLine(const Port &port, unsigned users)
{
    QString stopped;
    // Without the Listen bit, only receiving was using the port.
    if (!(users & SharedInput::Listen))
        stopped = QStringLiteral("RECEIVE STOPPED: ");
    else if (users & SharedInput::Receive)
        stopped = QStringLiteral("RECEIVE AND LISTENING STOPPED: ");
    else
        stopped = QStringLiteral("LISTENING STOPPED: ");
    return stopped + port.name + QStringLiteral(" IS GONE");
}

} // namespace

SharedInput::SharedInput(QObject *parent)
    : QObject(parent)
{
    m_portCheck.setInterval(kPortCheckMs);
    connect(&m_portCheck, &QTimer::timeout, this, &SharedInput::checkPort);
    // A closed input hands on nothing, so both can stay connected.
    for (MidiInput &input : m_inputs) {
        connect(&input, &MidiInput::bytesArrived, this, &SharedInput::deliver);
        connect(&input, &MidiInput::messageTooLong, this, &SharedInput::messageTooLong);
        connect(&input, &MidiInput::overrun, this, &SharedInput::overrun);
    }
}

QString SharedInput::open(User user, MidiBackend &backend, const Port &port)
{
    MidiInput &current = m_inputs[m_current];
    if (isOpen() && current.port() == port) {
        m_users |= user;
        return {};
    }
    // While open, the idle input tries the new port, so the running one is untouched if that
    // fails.
    MidiInput &next = isOpen() ? m_inputs[1 - m_current] : current;
    const QString problem = next.open(backend, port);
    if (!problem.isEmpty()) {
        // Drops only this user's claim; the running port closes only if no other user still holds
        // it.
        close(user);
        return problem;
    }
    if (&next != &current) {
        current.close();
        m_current = 1 - m_current;
    }
    m_users |= user;
    m_portCheck.start();
    return {};
}

void SharedInput::close(User user)
{
    if (!isOpenFor(user))
        return;
    m_users &= ~static_cast<unsigned>(user);
    if (isOpen())
        return;
    m_inputs[m_current].close();
    m_portCheck.stop();
}

void SharedInput::deliver(const QByteArray &bytes, qint64 micros)
{
    qsizetype start = 0;
    // Starts at 1 so a chunk whose first byte begins a message yields no empty piece; if bytes 3
    // and 7 begin messages, a 10-byte chunk goes on as 0–2, 3–6 and 7–9, all with one stamp.
    for (qsizetype i = 1; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (BeginsMessage(byte)) {
            emit bytesArrived(bytes.mid(start, i - start), micros);
            start = i;
        }
    }
    emit bytesArrived(start == 0 ? bytes : bytes.mid(start), micros);
}

void SharedInput::checkPort()
{
    MidiInput &current = m_inputs[m_current];
    if (!isOpen() || current.portPresent())
        return;
    const Port port = current.port();
    // Kept before clearing, so both signals can name who lost the port.
    const unsigned users = m_users;
    m_users = 0;
    current.close();
    m_portCheck.stop();
    emit gone(port, users);
    emit goneLine(GoneLine(port, users));
}

} // namespace midi
