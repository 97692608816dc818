#pragma once

// lib
#include "midi/midiports.h"

// Qt
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// Std
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

class QThread;

namespace midi {

class MidiBackend;
class MidiClient;

// One input port opened for listening. The system calls back on its own
// thread (ALSA's or JACK's); the bytes are copied there with their time
// stamps and handed to the thread that owns this object with one queued
// call, however many messages came meanwhile.
class MidiInput : public QObject
{
    Q_OBJECT

public:
    // Bytes waiting for the owning thread beyond this are dropped and
    // reported as an overrun: a flood must not grow memory without end.
    static constexpr qsizetype kMaxPendingBytes = 256 * 1024;

    explicit MidiInput(QObject *parent = nullptr);
    ~MidiInput() override;

    // Opens the port by its shown name. Returns an empty text, or the reason
    // in capitals ("PORT NOT FOUND", the system's own reason).
    QString open(MidiBackend &backend, const Port &port);
    void close();
    bool isOpen() const { return m_client != nullptr; }
    const Port &port() const { return m_port; }

    // Whether the open port is still listed by its system, which does not
    // call back when a device is unplugged. Asked of the input's own client
    // (MidiConnection::source()), which answers at once; a connection that
    // cannot tell is answered by a short-lived client (see PortListed).
    bool portPresent();

signals:
    // Bytes in the order they came, as the system handed them on, each with
    // the time the system gave them (microseconds, midi::NowMicros()'s
    // clock); messages of real-time bytes only (clock, active sensing) never
    // get here.
    void bytesArrived(const QByteArray &bytes, qint64 micros);
    // A SysEx longer than kMaxSysexBytes came, and its bytes were dropped.
    void messageTooLong();
    // More than kMaxPendingBytes waited at once: bytes were dropped.
    void overrun();

private:
    static void onMessage(const unsigned char *bytes, std::size_t size, std::int64_t micros, void *self);
    void take(const unsigned char *bytes, std::size_t size, std::int64_t micros);
    void keep(const unsigned char *bytes, std::size_t size);
    void dropPending();
    void deliver();

    MidiBackend *m_backend = nullptr;
    std::unique_ptr<MidiClient> m_client;
    QList<QPointer<QThread>> m_closers; // clients still being closed
    Port m_port;
    bool m_systemGone = false;

    // Where the bytes of one time stamp end in m_pending.
    struct Stamp
    {
        qsizetype end = 0;
        qint64 micros = 0;
    };

    std::mutex m_mutex; // guards the seven below, shared with the system's thread
    QByteArray m_pending;
    QList<Stamp> m_stamps;
    std::size_t m_sysexBytes = 0; // of the SysEx open in the stream, 0 when none
    bool m_skippingSysex = false;
    bool m_posted = false;
    bool m_tooLong = false;
    bool m_overrun = false;
};

} // namespace midi
