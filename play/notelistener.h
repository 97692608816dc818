#pragma once

// lib
#include "dump/dumptext.h"
#include "midi/channelmessages.h"

// Qt
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// Std
#include <array>

namespace editor {
class Editor;
class Messages;
} // namespace editor

namespace midi {
class MidiModule;
class PortChoice;
class SharedInput;
struct Port;
} // namespace midi

namespace play {

// Pad indexes (dump::kPadOrder) in the order a line of text names them.
using PadOrder = std::array<int, dump::kPadCount>;

// Listen: the chosen MIDI input kept open, and every pad struck named on the
// status line and lit. The input is the one Receive uses, opened once for
// both (midi::SharedInput): notes come here, a SysEx goes to Receive when it
// is armed. Nothing is opened until Listen is switched on.
class NoteListener : public QObject
{
    Q_OBJECT

public:
    // Listens through `input` to the port chosen in `from`; readingOrder:
    // how the status line orders pads that share a note.
    NoteListener(editor::Messages &messages, editor::Editor &editor, midi::SharedInput &input,
                 const midi::PortChoice &from, midi::MidiModule &midi, const PadOrder &readingOrder,
                 QObject *parent = nullptr);

    bool listening() const { return m_listening; }
    // Opens the chosen input, saying so or why not; off closes it (unless
    // Receive still waits on it) and says nothing.
    void setListening(bool on);

    // The listening path: bytes as they came from the input, at `micros` on
    // the MIDI system's clock (midi::NowMicros()); without it, now.
    void takeBytes(const QByteArray &bytes, qint64 micros);
    void takeBytes(const QByteArray &bytes);

    // The pads whose chosen note it is, in reading order.
    QList<int> padsSending(int note) const;

signals:
    void listeningChanged(bool listening);
    // A Note On with a velocity above 0 came in; the pads that send it, in
    // reading order, perhaps none; micros: when the MIDI system says it came
    // (microseconds, midi::NowMicros()'s clock), so a busy thread does not
    // change the gaps between notes.
    void hit(int note, int velocity, const QList<int> &pads, qint64 micros);

private:
    void takeHit(int note, int velocity, qint64 micros);
    void followChosenInput();
    void inputGone(const midi::Port &port, unsigned users);
    void bytesLost();
    void stop();

    editor::Messages &m_messages;
    editor::Editor &m_editor;
    midi::SharedInput &m_input;
    const midi::PortChoice &m_from;
    midi::MidiModule &m_midi;
    PadOrder m_readingOrder;
    bool m_listening = false;
    midi::ChannelMessageParser m_parser;
};

} // namespace play
