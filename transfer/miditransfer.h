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
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// Std
#include <optional>
#include <string>

namespace editor {
class Editor;
class FilePanel;
class Messages;
} // namespace editor

namespace transfer {

// Receiving the dump from the Halvoro and sending it back, over MIDI, with no
// widget in sight: the port lists, the chosen ports (remembered by name in
// the settings) and the commands behind Receive and Send. Nothing of MIDI is
// touched, not even loaded, until a list is read or a command runs, so a
// machine with no MIDI system at all starts and loads files as before.
class MidiTransfer : public QObject
{
    Q_OBJECT

public:
    // A started SysEx that gets no further byte for this long is dropped.
    static constexpr int kStallMs = 2000;
    // How often an armed input checks that its port is still there.
    static constexpr int kPortCheckMs = midi::SharedInput::kPortCheckMs;

    MidiTransfer(editor::Messages &messages, editor::Editor &editor, editor::FilePanel &filePanel,
                 midi::MidiModule &midi, QObject *parent = nullptr);
    ~MidiTransfer() override;

    // The ports last read, in list order.
    const QList<midi::Port> &inputs() const { return m_inputs; }
    const QList<midi::Port> &outputs() const { return m_outputs; }
    // Reads the ports of both systems again; none when the MIDI module
    // cannot be loaded.
    void readInputs();
    void readOutputs();
    // The row of the chosen port in its list, or -1 (none chosen, or not
    // among the ports last read).
    int chosenInputRow() const;
    int chosenOutputRow() const;
    // The chosen port's name, also while it is not listed; empty when none.
    QString chosenInputName() const;
    QString chosenOutputName() const;
    // The chosen input, also while it is not listed.
    const std::optional<midi::Port> &chosenInput() const { return m_chosenInput; }
    // The user's choice of a row in the list last read; remembered at once.
    void chooseInput(int row);
    void chooseOutput(int row);

    bool receiving() const { return m_input.isOpenFor(midi::SharedInput::Receive); }
    // The input Receive opens, shared with whoever else listens to the port.
    midi::SharedInput &input() { return m_input; }
    bool sending() const { return m_sender.busy(); }

    // Arms the chosen input, or cancels when already receiving.
    void receiveOrCancel();
    void cancelReceive();
    void send();

    // The receive path: bytes as they came from the armed input.
    void takeBytes(const QByteArray &bytes);

    // A port remembered by name in the settings under that key, as the
    // chosen ports are; for the other choices of a port.
    static void remember(const char *key, const midi::Port &port);
    static std::optional<midi::Port> recall(const char *key);

signals:
    void inputsChanged();
    void inputChosen();
    void outputsChanged();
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
    QList<midi::Port> m_inputs;
    QList<midi::Port> m_outputs;
    std::optional<midi::Port> m_chosenInput;
    std::optional<midi::Port> m_chosenOutput;

    midi::SharedInput m_input;
    midi::SysexAssembler m_assembler;
    QTimer m_stallTimer;

    midi::MidiSender m_sender;
    midi::Port m_sendingTo;
    qsizetype m_sendingBytes = 0;
};

} // namespace transfer
