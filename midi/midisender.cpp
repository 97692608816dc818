#include "midi/midisender.h"

// lib
#include "midi/midiclient.h"
#include <RtMidi.h>

// Qt
#include <QThread>

namespace midi {

QString SendSysex(const Port &port, const std::string &bytes)
{
    MidiClient client(port.api, Direction::Out);
    RtMidiOut *out = client.out();
    if (!out)
        return client.error().isEmpty() ? QStringLiteral("NO MIDI SYSTEM") : client.error();
    const int index = client.find(port.name);
    if (index < 0)
        return QStringLiteral("PORT NOT FOUND");
    client.clearError();
    out->openPort(static_cast<unsigned int>(index), "send");
    if (!client.error().isEmpty() || !out->isPortOpen())
        return client.error().isEmpty() ? QStringLiteral("PORT DID NOT OPEN") : client.error();
    out->sendMessage(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    if (!client.error().isEmpty())
        return client.error();
    // Returns once the message has left (or a second has passed).
    out->closePort();
    // A server that stopped meanwhile swallowed the message without a word;
    // it lists no ports any more.
    if (!PortListed(port, Direction::Out))
        return QStringLiteral("PORT GONE");
    return {};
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

void MidiSender::start(const Port &port, std::string bytes)
{
    if (m_thread)
        return;
    m_thread = QThread::create([this, port, bytes = std::move(bytes)] {
        const QString reason = SendSysex(port, bytes);
        QMetaObject::invokeMethod(this, [this, reason] { done(reason); }, Qt::QueuedConnection);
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
