#include "midi/midiinput.h"

// lib
#include "midi/sysexassembler.h"
#include <RtMidi.h>

// Std
#include <algorithm>

namespace midi {

MidiInput::MidiInput(QObject *parent)
    : QObject(parent)
{
}

MidiInput::~MidiInput()
{
    close();
}

QString MidiInput::open(const Port &port)
{
    close();
    auto client = std::make_unique<Client>(port.api, Direction::In);
    RtMidiIn *in = client->in();
    if (!in)
        return client->error().isEmpty() ? QStringLiteral("NO MIDI SYSTEM") : client->error();
    const int index = client->find(port.name);
    if (index < 0)
        return QStringLiteral("PORT NOT FOUND");
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.clear();
        m_lost = false;
    }
    in->setCallback(&MidiInput::onMessage, this);
    // SysEx, clock and active sensing are dropped unless asked for; clock and
    // sensing are filtered here instead, so one SysEx interrupted by them
    // still arrives whole.
    in->ignoreTypes(false, false, false);
    client->clearError();
    in->openPort(static_cast<unsigned int>(index), "receive");
    if (!client->error().isEmpty() || !in->isPortOpen())
        return client->error().isEmpty() ? QStringLiteral("PORT DID NOT OPEN") : client->error();
    m_client = std::move(client);
    m_port = port;
    return {};
}

void MidiInput::close()
{
    if (!m_client)
        return;
    // Closing the client joins RtMidi's thread: no callback comes after this.
    m_client.reset();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
    m_lost = false;
}

bool MidiInput::portPresent()
{
    return m_client && m_client->find(m_port.name) >= 0;
}

void MidiInput::onMessage(double, std::vector<unsigned char> *message, void *self)
{
    if (message)
        static_cast<MidiInput *>(self)->take(*message);
}

void MidiInput::take(const std::vector<unsigned char> &message)
{
    // Clock runs all the time on many instruments; it carries nothing here
    // and must not wake the owning thread 24 times a beat.
    if (std::all_of(message.begin(), message.end(), [](unsigned char byte) { return byte >= 0xF8; }))
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto size = static_cast<qsizetype>(message.size());
    if (message.size() > kMaxSysexBytes || m_pending.size() + size > kMaxPendingBytes) {
        // What waits is dropped with it: the bytes handed over next must
        // follow the gap, never straddle it.
        m_lost = true;
        m_pending.clear();
    } else {
        m_pending.append(reinterpret_cast<const char *>(message.data()), size);
    }
    if (!m_posted) {
        m_posted = true;
        QMetaObject::invokeMethod(this, &MidiInput::deliver, Qt::QueuedConnection);
    }
}

void MidiInput::deliver()
{
    QByteArray bytes;
    bool lost = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        bytes.swap(m_pending);
        lost = m_lost;
        m_lost = false;
        m_posted = false;
    }
    // A call queued before close() finds nothing, or belongs to no port.
    if (!m_client)
        return;
    if (lost)
        emit bytesLost();
    if (!bytes.isEmpty())
        emit bytesArrived(bytes);
}

} // namespace midi
