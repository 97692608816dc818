#pragma once

// lib
#include "midi/midiinput.h"
#include "midi/midimodule.h"
#include "midi/midiports.h"
#include "midi/midisender.h"
#include "midi/sharedinput.h"
#include "midi/sysexassembler.h"

// Qt
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

// Std
#include <string>

namespace editor {
class Editor;
class FilePanel;
class Messages;
} // namespace editor

namespace midi {
class PortChoice;
} // namespace midi

namespace transfer {

// Receiving the dump from the Halvoro and sending it back, over MIDI, with no
// widget in sight: the commands behind Receive and Send, on the ports chosen
// for them and the input it shares with Listen. Nothing of MIDI is touched,
// not even loaded, until a command runs, so a machine with no MIDI system at
// all starts and loads files as before.
class MidiTransfer : public QObject
{
    Q_OBJECT

public:
    // A started SysEx that gets no further byte for this long is dropped.
    static constexpr int kStallMs = 2000;
    // How often an armed input checks that its port is still there.
    static constexpr int kPortCheckMs = midi::SharedInput::kPortCheckMs;

    // Receives from the port chosen in `from` through `input`, sends to the
    // one chosen in `to`.
    MidiTransfer(editor::Messages &messages, editor::Editor &editor, editor::FilePanel &filePanel,
                 midi::MidiModule &midi, midi::SharedInput &input, const midi::PortChoice &from,
                 const midi::PortChoice &to, QObject *parent = nullptr);
    ~MidiTransfer() override;

    bool receiving() const { return m_input.isOpenFor(midi::SharedInput::Receive); }
    bool sending() const { return m_sender.busy(); }

    // Arms the chosen input, or cancels when already receiving.
    void receiveOrCancel();
    void cancelReceive();
    void send();

    // The receive path: bytes as they came from the armed input.
    void takeBytes(const QByteArray &bytes);

signals:
    void receivingChanged(bool receiving);
    void sendingChanged(bool sending);

private:
    void takeSysex(const midi::SysexEvent &event);
    void takeDump(const std::string &bytes);
    void stopReceiving();
    void waitingGoesOn(const QString &what);
    void bytesLost(const QString &what);
    void inputGone(const midi::Port &port, unsigned users);
    void sendFinished(const QString &reason);

    editor::Messages &m_messages;
    editor::Editor &m_editor;
    editor::FilePanel &m_filePanel;
    midi::MidiModule &m_midi;
    midi::SharedInput &m_input;
    const midi::PortChoice &m_from;
    const midi::PortChoice &m_to;

    midi::SysexAssembler m_assembler;
    QTimer m_stallTimer;

    midi::MidiSender m_sender;
    midi::Port m_sendingTo;
    qsizetype m_sendingBytes = 0;
};

} // namespace transfer
