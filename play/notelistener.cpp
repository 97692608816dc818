/*
 * Keeps the chosen MIDI input open in SharedInput's Listen role, parses its bytes into channel
 * messages, and turns each hit into a status line naming the pads set to that note plus a hit
 * signal. setListening opens or closes the input, and the constructor's connections keep
 * m_listening and the parser in step with what SharedInput reports: a newly chosen port, overruns,
 * an overlong SysEx, or the input going away. Each path that starts, restarts or ends listening
 * resets m_parser, so a half-read message is never completed by bytes from another stream.
 */
#include "play/notelistener.h"

// lib
#include "editor/editor.h"
#include "editor/messages.h"
#include "midi/midimodule.h"
#include "midi/miditime.h"
#include "midi/portchoice.h"
#include "midi/sharedinput.h"
#include "play/hittext.h"

// Std
#include <string_view>
#include <vector>

namespace play {

using midi::SharedInput;

NoteListener::NoteListener(editor::Messages &messages, editor::Editor &editor, midi::SharedInput &input,
                           const midi::PortChoice &from, midi::MidiModule &midi, const PadOrder &readingOrder,
                           QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_editor(editor)
    , m_input(input)
    , m_from(from)
    , m_midi(midi)
    , m_readingOrder(readingOrder)
{
    connect(&m_input, &SharedInput::bytesArrived, this,
            qOverload<const QByteArray &, qint64>(&NoteListener::takeBytes));
    connect(&m_input, &SharedInput::overrun, this, &NoteListener::bytesLost);
    // What waited with the SysEx dropped went with it; the SysEx itself is
    // Receive's to report.
    connect(&m_input, &SharedInput::messageTooLong, this, [this] { m_parser.reset(); });
    connect(&m_input, &SharedInput::gone, this, &NoteListener::inputGone);
    connect(&m_from, &midi::PortChoice::portChosen, this, &NoteListener::followChosenInput);
}

void NoteListener::setListening(bool on)
{
    // Setting the current value again does nothing, so switching on twice neither reopens the
    // input nor repeats the status line.
    if (on == m_listening)
        return;
    if (!on) {
        stop();
        return;
    }
    // Each refusal below leaves m_listening false and emits nothing; only the status line says
    // why.
    midi::MidiBackend *backend = m_midi.backend();
    if (!backend) {
        m_messages.setStatus(QStringLiteral("CANNOT LISTEN: MIDI SUPPORT NOT INSTALLED"));
        return;
    }
    const std::optional<midi::Port> &port = m_from.chosen();
    if (!port) {
        m_messages.setStatus(QStringLiteral("CANNOT LISTEN: NO INPUT PORT CHOSEN"));
        return;
    }
    const QString problem = m_input.open(SharedInput::Listen, *backend, *port);
    if (!problem.isEmpty()) {
        m_messages.setStatus(QStringLiteral("CANNOT LISTEN TO ") + port->name + QStringLiteral(": ") + problem);
        return;
    }
    // Reset before m_listening turns true, so the first bytes are not read as the rest of an
    // earlier session's message.
    m_parser.reset();
    m_listening = true;
    m_messages.setStatus(QStringLiteral("LISTENING TO ") + port->name);
    emit listeningChanged(true);
}

void NoteListener::takeBytes(const QByteArray &bytes, qint64 micros)
{
    // Bytes that arrive while Listen is off are dropped unparsed.
    if (!m_listening)
        return;
    for (const midi::ChannelMessage &message : m_parser.feed(std::string_view(bytes.constData(), bytes.size()))) {
        // Only hits reach takeHit; every other channel message is parsed and discarded.
        if (message.isNoteHit())
            takeHit(message.data1, message.data2, micros);
    }
}

void NoteListener::takeBytes(const QByteArray &bytes)
{
    takeBytes(bytes, midi::NowMicros());
}

QList<int> NoteListener::padsSending(int note) const
{
    QList<int> pads;
    // Walking m_readingOrder rather than the pad indexes puts pads that share a note in reading
    // order: if two pads both select note 38, the one earlier in m_readingOrder is listed first.
    for (const int pad : m_readingOrder)
        if (m_editor.padSelection(pad) == note)
            pads.append(pad);
    return pads;
}

void NoteListener::takeHit(int note, int velocity, qint64 micros)
{
    const QList<int> pads = padsSending(note);
    std::vector<std::string_view> names;
    names.reserve(static_cast<std::size_t>(pads.size()));
    for (const int pad : pads)
        names.push_back(dump::kPadOrder[static_cast<std::size_t>(pad)]);
    m_messages.setStatus(QString::fromStdString(HitText(names, note, velocity, m_editor.chosenSetup())));
    emit hit(note, velocity, pads, micros);
}

void NoteListener::followChosenInput()
{
    const std::optional<midi::Port> &port = m_from.chosen();
    midi::MidiBackend *backend = m_midi.backend();
    // Nothing to do unless listening, and nothing when the chosen port is already the open one, so
    // a repeated portChosen does not reopen it.
    if (!m_listening || !port || !backend || m_input.port() == *port)
        return;
    // Listening follows the list at once; a Receive armed on the same input
    // moves with it.
    const QString problem = m_input.open(SharedInput::Listen, *backend, *port);
    // A failed reopen ends listening, and listeningChanged(false) tells the toggle.
    if (!problem.isEmpty()) {
        m_listening = false;
        m_parser.reset();
        m_messages.setStatus(QStringLiteral("CANNOT LISTEN TO ") + port->name + QStringLiteral(": ") + problem);
        emit listeningChanged(false);
        return;
    }
    m_parser.reset();
    m_messages.setStatus(QStringLiteral("LISTENING TO ") + port->name);
}

void NoteListener::inputGone(const midi::Port &, unsigned users)
{
    // The input says so on the status line (SharedInput::goneLine).
    if (!(users & SharedInput::Listen))
        return;
    // users holds the roles that had the input open; listening ends only when Listen was among
    // them.
    m_listening = false;
    m_parser.reset();
    emit listeningChanged(false);
}

void NoteListener::bytesLost()
{
    // The bytes after the gap must not be read as the rest of a message
    // cut off by it.
    m_parser.reset();
    // The flood notice is shown only while listening and Receive is not armed on the same input;
    // otherwise the status line is left alone.
    if (m_listening && !m_input.isOpenFor(SharedInput::Receive))
        m_messages.setStatus(QStringLiteral("MIDI INPUT FLOODED, NOTES DROPPED: LISTENING TO ") + m_input.port().name);
}

void NoteListener::stop()
{
    // Only the Listen role is released; SharedInput keeps the port open while Receive still uses
    // it.
    m_input.close(SharedInput::Listen);
    m_listening = false;
    m_parser.reset();
    emit listeningChanged(false);
}

} // namespace play
