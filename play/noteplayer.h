#pragma once

// lib
#include "midi/midioutput.h"
#include "midi/midiports.h"

// Qt
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

// Std
#include <memory>

class QThread;

namespace editor {
class Messages;
} // namespace editor

namespace midi {
class MidiModule;
class PortChoice;
} // namespace midi

namespace play {

// Play to: the note chosen on a pad, sounded on the chosen port and channel
// so the drum is heard before it is recorded. Every Note On gets its Note Off
// (after kLengthMs; at once when the port or the channel changes or the
// program ends), and one that cannot reach a port gone away is kept and sent
// when that port is open again. The port is opened when chosen or at the
// first note, never at start, and stays open: a note must leave at once.
class NotePlayer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kVelocity = 100;
    static constexpr int kReleaseVelocity = 64;
    static constexpr int kLengthMs = 300;
    static constexpr int kDefaultChannel = 10;

    // Plays to the port chosen in `to`.
    NotePlayer(editor::Messages &messages, midi::PortChoice &to, midi::MidiModule &midi, QObject *parent = nullptr);
    // Ends every note still sounding, then closes the port once they have left.
    ~NotePlayer() override;

    // Chooses a row of the port list last read, remembered at once; the
    // notes sounding on the port before end there.
    void choosePort(int row);

    // 1-16, remembered.
    int channel() const { return m_channel; }
    void chooseChannel(int channel);

    // Note On now, Note Off kLengthMs later; nothing without a port.
    void play(int note);
    // Sends the Note Off of every note sounding, now.
    void releaseAll();
    // Notes sounding, and Note Offs kept for a port that went away.
    int soundingCount() const { return static_cast<int>(m_sounding.size()); }
    int owedCount() const { return static_cast<int>(m_owed.size()); }

private:
    struct Note
    {
        midi::Port port;
        int channel = kDefaultChannel;
        int note = 0;
        qint64 offAt = 0;
    };
    // Shared with a check that may outlive its wait at the end.
    struct CheckLine;

    bool openChosen(midi::MidiBackend &backend);
    void endSounding();
    void release(const Note &note);
    void releaseDue();
    void schedule();
    void checkSent();
    void checked(const midi::Port &port, bool listed, bool systemGone);
    void sendOwed();
    void sayOnce(const QString &text);

    editor::Messages &m_messages;
    midi::PortChoice &m_to;
    midi::MidiModule &m_midi;
    int m_channel = kDefaultChannel;
    // One outcome said per port, until it opens again or another is chosen.
    bool m_said = false;

    midi::MidiOutput m_output;
    QElapsedTimer m_clock;
    QTimer m_releaseTimer;
    QList<Note> m_sounding;
    // Note Offs sent, until a look at the port shows that it was still there
    // to take them; then those that found no port, kept for when it is back.
    QList<Note> m_unchecked;
    QList<Note> m_checking;
    QList<Note> m_owed;
    QPointer<QThread> m_checker;
    std::shared_ptr<CheckLine> m_checkLine;
};

} // namespace play
