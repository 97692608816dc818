#include "midi/midiinput.h"

// lib
#include "midi/midibytes.h"
#include "midi/midiclient.h"
#include "midi/midiconnection.h"
#include "midi/sysexassembler.h"

// Qt
#include <QThread>

// Std
#include <algorithm>
#include <utility>

namespace midi {

namespace {

// A client's close takes JACK's next cycles: 30 to 45 ms on the dummy driver.
constexpr unsigned long kCloseWaitMs = 2000;

} // namespace

MidiInput::MidiInput(QObject *parent)
    : QObject(parent)
{
}

MidiInput::~MidiInput()
{
    close();
    // A callback must not reach this object once it is gone. libjack can wait
    // for ever in a close that its server stopped in the middle of; such a
    // close, its port long closed, is left to the end of the process rather
    // than hanging it.
    for (const QPointer<QThread> &closer : std::as_const(m_closers)) {
        if (closer && closer->wait(kCloseWaitMs))
            delete closer.data();
    }
}

QString MidiInput::open(MidiBackend &backend, const Port &port)
{
    close();
    auto client = std::make_unique<MidiClient>(backend, port.api, Direction::In);
    if (!client->ok())
        return client->error().isEmpty() ? QStringLiteral("NO MIDI SYSTEM") : client->error();
    const int index = client->find(port.name);
    if (index < 0)
        return QStringLiteral("PORT NOT FOUND");
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        dropPending();
        m_tooLong = false;
        m_overrun = false;
    }
    MidiConnection &connection = client->connection();
    connection.listen(&MidiInput::onMessage, this);
    client->clearError();
    if (!connection.openPort(static_cast<unsigned int>(index), "receive"))
        return client->error().isEmpty() ? QStringLiteral("PORT DID NOT OPEN") : client->error();
    m_backend = &backend;
    m_client = std::move(client);
    m_port = port;
    return {};
}

void MidiInput::close()
{
    if (!m_client)
        return;
    if (m_systemGone) {
        // Closing a client that lost its server can crash libjack (Abandon).
        Abandon(std::move(m_client));
        m_systemGone = false;
    } else {
        // The port closes at once, and with it the input. Closing the client
        // waits for JACK's next cycles (30 to 45 ms on the dummy driver), so
        // that is done on a thread of its own, off the path that shows a
        // received dump; it joins RtMidi's thread, and no callback comes after.
        m_client->connection().closePort();
        std::shared_ptr<MidiClient> closing(std::move(m_client));
        auto *closer = QThread::create([client = std::move(closing)]() mutable { client.reset(); });
        connect(closer, &QThread::finished, closer, &QObject::deleteLater);
        m_closers.removeIf([](const QPointer<QThread> &done) { return done.isNull(); });
        m_closers.append(closer);
        closer->start();
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    dropPending();
    m_tooLong = false;
    m_overrun = false;
}

bool MidiInput::portPresent()
{
    if (!m_client)
        return false;
    switch (m_client->connection().source()) {
    case MidiConnection::Source::Listed:
        return true;
    case MidiConnection::Source::Gone:
        return false;
    case MidiConnection::Source::SystemGone:
        m_systemGone = true;
        return false;
    case MidiConnection::Source::Unknown:
        break;
    }
    return PortListed(*m_backend, m_port, Direction::In, &m_systemGone);
}

void MidiInput::onMessage(const unsigned char *bytes, std::size_t size, std::int64_t micros, void *self)
{
    static_cast<MidiInput *>(self)->take(bytes, size, micros);
}

void MidiInput::take(const unsigned char *bytes, std::size_t size, std::int64_t micros)
{
    // Clock runs all the time on many instruments; it carries nothing here
    // and must not wake the owning thread 24 times a beat.
    if (size > 0 && std::all_of(bytes, bytes + size, IsRealTime))
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // What waits is dropped with lost bytes: the bytes handed over next must
    // follow the gap, never straddle it. No bytes: the system lost some.
    if (size == 0 || m_pending.size() + static_cast<qsizetype>(size) > kMaxPendingBytes) {
        m_overrun = true;
        dropPending();
    } else {
        keep(bytes, size);
        // Bytes of one time, as a cycle's events may be, go on together.
        const qsizetype stamped = m_stamps.isEmpty() ? 0 : m_stamps.last().end;
        if (m_pending.size() > stamped) {
            if (!m_stamps.isEmpty() && m_stamps.last().micros == micros)
                m_stamps.last().end = m_pending.size();
            else
                m_stamps.append({m_pending.size(), micros});
        }
    }
    if (!m_posted) {
        m_posted = true;
        QMetaObject::invokeMethod(this, &MidiInput::deliver, Qt::QueuedConnection);
    }
}

void MidiInput::keep(const unsigned char *bytes, std::size_t size)
{
    // A SysEx comes in pieces on JACK: one that runs past kMaxSysexBytes is
    // counted out here, never stored, up to the status byte that ends it,
    // so a flood costs no memory however slowly the owning thread reads.
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char byte = bytes[i];
        if (m_skippingSysex) {
            if (!IsStatus(byte) || IsRealTime(byte))
                continue;
            m_skippingSysex = false;
            if (byte == kSysexEnd)
                continue;
        }
        if (byte == kSysexStart) {
            m_sysexBytes = 1;
        } else if (m_sysexBytes > 0 && !IsRealTime(byte)) {
            if (IsStatus(byte)) {
                m_sysexBytes = 0;
            } else if (++m_sysexBytes >= kMaxSysexBytes) {
                m_tooLong = true;
                dropPending();
                m_skippingSysex = true;
                continue;
            }
        }
        m_pending.append(static_cast<char>(byte));
    }
}

void MidiInput::dropPending()
{
    m_pending.clear();
    m_stamps.clear();
    m_sysexBytes = 0;
    m_skippingSysex = false;
}

void MidiInput::deliver()
{
    QByteArray bytes;
    QList<Stamp> stamps;
    bool tooLong = false;
    bool overran = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        bytes.swap(m_pending);
        stamps.swap(m_stamps);
        std::swap(tooLong, m_tooLong);
        std::swap(overran, m_overrun);
        m_posted = false;
    }
    // A call queued before close() finds nothing, or belongs to no port.
    if (!m_client)
        return;
    if (overran)
        emit overrun();
    else if (tooLong)
        emit messageTooLong();
    qsizetype start = 0;
    for (const Stamp &stamp : std::as_const(stamps)) {
        emit bytesArrived(stamps.size() == 1 ? bytes : bytes.sliced(start, stamp.end - start), stamp.micros);
        start = stamp.end;
    }
}

} // namespace midi
