/*
 * Sends one SysEx through a client made for that send alone, and reports either an empty text or a
 * reason in capitals. MidiSender runs this blocking send on one worker thread at a time. The
 * thread posts its reason back to the sender's own thread with a queued call, where done joins and
 * deletes the thread before emitting finished, so busy() stays true until then.
 */
#include "midi/midisender.h"

// lib
#include "midi/midiclient.h"
#include "midi/midiconnection.h"

// Qt
#include <QThread>

namespace midi {

QString SendSysex(MidiBackend &backend, const Port &port, const std::string &bytes)
{
    MidiClient client(backend, port.api, Direction::Out);
    if (!client.ok())
        return client.error().isEmpty() ? QStringLiteral("NO MIDI SYSTEM") : client.error();
    const int index = client.find(port.name);
    if (index < 0)
        return QStringLiteral("PORT NOT FOUND");
    MidiConnection &out = client.connection();
    client.clearError();
    if (!out.openPort(static_cast<unsigned int>(index), "send"))
        return client.error().isEmpty() ? QStringLiteral("PORT DID NOT OPEN") : client.error();
    if (!out.send(bytes))
        return client.error().isEmpty() ? QStringLiteral("NOT SENT") : client.error();
    // Returns once the message has left, or says why not.
    out.closePort();
    // A server that stopped meanwhile swallowed the message; it lists no
    // ports any more.
    if (!PortListed(backend, port, Direction::Out))
        return QStringLiteral("PORT GONE");
    // Any error that closePort left on the client; empty when the message went out.
    return client.error();
}

MidiSender::MidiSender(QObject *parent)
    : QObject(parent)
{
}

MidiSender::~MidiSender()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void MidiSender::start(MidiBackend &backend, const Port &port, std::string bytes)
{
    if (m_thread)
        return;
    // backend is captured by reference, so it must outlive the thread; port is copied and bytes
    // are moved into the lambda.
    m_thread = QThread::create([this, &backend, port, bytes = std::move(bytes)] {
        const QString reason = SendSysex(backend, port, bytes);
        QMetaObject::invokeMethod(
            this, [this, reason] { done(reason); }, Qt::QueuedConnection);
    });
    m_thread->start();
}

void MidiSender::done(const QString &reason)
{
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit finished(reason);
}

} // namespace midi
