#pragma once

// lib
#include "midi/midiports.h"

// Qt
#include <QObject>
#include <QString>

// Std
#include <string>

class QThread;

namespace midi {

class MidiBackend;

// Sends one SysEx to a port and waits until it is out. Blocking: opening a
// port, connecting it and letting the output drain (RtMidi's JACK output
// waits up to a second) take longer than a window may stand still.
// Returns an empty text, or the reason in capitals.
QString SendSysex(MidiBackend &backend, const Port &port, const std::string &bytes);

// Runs SendSysex on a thread of its own and reports back on the owner's.
class MidiSender : public QObject
{
    Q_OBJECT

public:
    explicit MidiSender(QObject *parent = nullptr);
    // Waits for a send under way: the message is either out or failed.
    ~MidiSender() override;

    bool busy() const { return m_thread != nullptr; }
    // Does nothing while busy.
    void start(MidiBackend &backend, const Port &port, std::string bytes);

signals:
    // An empty reason when the bytes went out.
    void finished(const QString &reason);

private:
    void done(const QString &reason);

    QThread *m_thread = nullptr;
};

} // namespace midi
