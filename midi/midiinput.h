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

    // Asks whether the open port is still listed by its system: neither
    // RtMidi nor the systems tell when a server stops or a device is
    // unplugged. The question goes through a short-lived client of its own
    // (see PortListed), which on JACK takes 30 to 80 ms, so on a thread of
    // its own: portChecked() answers on this object's thread, unless the
    // port was closed or another opened meanwhile. One question at a time.
    void checkPortPresent();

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
    // The answer to checkPortPresent() for the port open now.
    void portChecked(bool present);

private:
    static void onMessage(const unsigned char *bytes, std::size_t size, std::int64_t micros, void *self);
    void take(const unsigned char *bytes, std::size_t size, std::int64_t micros);
    void keep(const unsigned char *bytes, std::size_t size);
    void takePortCheck(quint64 opening, bool listed, bool systemGone);
    void dropPending();
    void deliver();

    MidiBackend *m_backend = nullptr;
    std::unique_ptr<MidiClient> m_client;
    QList<QPointer<QThread>> m_closers; // clients still being closed
    Port m_port;
    bool m_systemGone = false;
    // Each port opened counts one up, so an answer about an earlier one is
    // known as such.
    quint64 m_opening = 0;
    // The port check under way, and what it shares with this object: once
    // this object is going, the check posts nothing to it.
    QPointer<QThread> m_checker;
    struct CheckLine
    {
        std::mutex mutex;
        bool ownerGone = false;
    };
    std::shared_ptr<CheckLine> m_checkLine = std::make_shared<CheckLine>();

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
