#include "play/noteplayer.h"

// lib
#include "editor/editor.h"
#include "editor/messages.h"
#include "files/settingsfile.h"
#include "midi/channelmessages.h"
#include "midi/midiclient.h"
#include "midi/midimodule.h"
#include "midi/portchoice.h"

// Qt
#include <QThread>

// Std
#include <algorithm>
#include <mutex>

namespace play {

namespace {

const QString kChannelKey = QStringLiteral("midi/playChannel");
// As long as an input's closing client is waited for at the end: libjack can
// hang in a server that stops meanwhile.
constexpr unsigned long kCheckWaitMs = 2000;

int RecallChannel()
{
    bool number = false;
    const int channel = files::SettingsFile().value(kChannelKey).toInt(&number);
    return number && channel >= 1 && channel <= 16 ? channel : NotePlayer::kDefaultChannel;
}

} // namespace

// The check's way back: it reports only while the player is there to hear.
struct NotePlayer::CheckLine
{
    std::mutex mutex;
    bool playerGone = false;
};

NotePlayer::NotePlayer(editor::Messages &messages, midi::PortChoice &to, midi::MidiModule &midi, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_to(to)
    , m_midi(midi)
    , m_channel(RecallChannel())
    , m_checkLine(std::make_shared<CheckLine>())
{
    m_clock.start();
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_releaseTimer, &QTimer::timeout, this, &NotePlayer::releaseDue);
}

NotePlayer::~NotePlayer()
{
    endSounding();
    {
        const std::lock_guard<std::mutex> lock(m_checkLine->mutex);
        m_checkLine->playerGone = true;
    }
    if (m_checker && m_checker->wait(kCheckWaitMs))
        delete m_checker.data();
    // One last try for each port that went away owing Note Offs: it may be
    // back.
    QList<midi::Port> owing;
    for (const Note &note : std::as_const(m_owed))
        if (!owing.contains(note.port))
            owing.append(note.port);
    midi::MidiBackend *backend = owing.isEmpty() ? nullptr : m_midi.backend();
    for (const midi::Port &port : std::as_const(owing)) {
        const bool open = m_output.isOpen() && m_output.port() == port;
        if (open || (backend && m_output.open(*backend, port).isEmpty()))
            sendOwed();
    }
    m_output.close();
}

void NotePlayer::choosePort(int row)
{
    const QList<midi::Port> &ports = m_to.ports();
    if (row < 0 || row >= ports.size())
        return;
    if (m_to.chosen() == ports[row] && m_output.isOpen())
        return;
    releaseAll();
    m_output.close();
    m_to.choose(row);
    m_said = false;
    // Opened now, while the user waits for a list anyway, so the first note
    // leaves at once.
    if (midi::MidiBackend *backend = m_midi.backend())
        openChosen(*backend);
}

void NotePlayer::chooseChannel(int channel)
{
    if (channel < 1 || channel > 16 || channel == m_channel)
        return;
    releaseAll();
    m_channel = channel;
    files::SettingsFile().setValue(kChannelKey, QString::number(channel));
}

void NotePlayer::play(int note)
{
    if (note < 0 || note > 127 || !m_to.chosen())
        return;
    midi::MidiBackend *backend = m_midi.backend();
    if (!backend) {
        sayOnce(QStringLiteral("CANNOT PLAY: MIDI SUPPORT NOT INSTALLED"));
        return;
    }
    if (!openChosen(*backend))
        return;
    // The same note again is ended first, so it strikes anew rather than
    // overlapping itself.
    for (qsizetype i = 0; i < m_sounding.size(); ++i) {
        if (m_sounding[i].note == note && m_sounding[i].channel == m_channel) {
            release(m_sounding.takeAt(i));
            break;
        }
    }
    if (!m_output.send(midi::NoteOnMessage(m_channel, note, kVelocity))) {
        sayOnce(QStringLiteral("CANNOT PLAY TO ") + m_to.chosen()->name + QStringLiteral(": ") + m_output.error());
        checkSent();
        return;
    }
    m_sounding.append(Note{*m_to.chosen(), m_channel, note, m_clock.elapsed() + kLengthMs});
    schedule();
    checkSent();
}

void NotePlayer::releaseAll()
{
    endSounding();
    checkSent();
}

void NotePlayer::endSounding()
{
    m_releaseTimer.stop();
    const QList<Note> sounding = std::move(m_sounding);
    m_sounding.clear();
    for (const Note &note : sounding)
        release(note);
}

bool NotePlayer::openChosen(midi::MidiBackend &backend)
{
    if (m_output.isOpen() && m_output.port() == *m_to.chosen())
        return true;
    const QString problem = m_output.open(backend, *m_to.chosen());
    if (!problem.isEmpty()) {
        sayOnce(QStringLiteral("CANNOT PLAY TO ") + m_to.chosen()->name + QStringLiteral(": ") + problem);
        return false;
    }
    m_said = false;
    sendOwed();
    checkSent();
    return true;
}

void NotePlayer::release(const Note &note)
{
    if (m_output.isOpen() && m_output.port() == note.port
        && m_output.send(midi::NoteOffMessage(note.channel, note.note, kReleaseVelocity)))
        m_unchecked.append(note);
    else
        m_owed.append(note);
}

void NotePlayer::releaseDue()
{
    const qint64 now = m_clock.elapsed();
    QList<Note> due;
    for (qsizetype i = 0; i < m_sounding.size();) {
        if (m_sounding[i].offAt <= now)
            due.append(m_sounding.takeAt(i));
        else
            ++i;
    }
    for (const Note &note : std::as_const(due))
        release(note);
    schedule();
    checkSent();
}

void NotePlayer::schedule()
{
    if (m_sounding.isEmpty()) {
        m_releaseTimer.stop();
        return;
    }
    qint64 first = m_sounding.first().offAt;
    for (const Note &note : std::as_const(m_sounding))
        first = std::min(first, note.offAt);
    m_releaseTimer.start(static_cast<int>(std::max<qint64>(0, first - m_clock.elapsed())));
}

void NotePlayer::checkSent()
{
    // Neither RtMidi nor the systems say when a port or a JACK server goes:
    // what was sent to a port no longer there is lost without a word. A
    // look at the port lists, off this thread since it opens clients of its
    // own, tells whether the Note Offs found their port; one look once the
    // notes have all ended, not one for each.
    if (m_checker || m_unchecked.isEmpty() || !m_sounding.isEmpty())
        return;
    midi::MidiBackend *backend = m_midi.backend();
    if (!backend)
        return;
    const midi::Port port = m_unchecked.first().port;
    for (qsizetype i = 0; i < m_unchecked.size();) {
        if (m_unchecked[i].port == port)
            m_checking.append(m_unchecked.takeAt(i));
        else
            ++i;
    }
    const std::shared_ptr<CheckLine> line = m_checkLine;
    m_checker = QThread::create([this, backend, port, line] {
        bool systemGone = false;
        const bool listed = midi::PortListed(*backend, port, midi::Direction::Out, &systemGone);
        const std::lock_guard<std::mutex> lock(line->mutex);
        if (line->playerGone)
            return;
        QMetaObject::invokeMethod(
            this, [this, port, listed, systemGone] { checked(port, listed, systemGone); }, Qt::QueuedConnection);
    });
    connect(m_checker, &QThread::finished, m_checker, &QObject::deleteLater);
    m_checker->start();
}

void NotePlayer::checked(const midi::Port &port, bool listed, bool systemGone)
{
    // Its last step is under way; the thread deletes itself.
    if (m_checker)
        m_checker->wait();
    m_checker = nullptr;
    const QList<Note> checking = std::move(m_checking);
    m_checking.clear();
    if (!listed) {
        m_owed += checking;
        if (m_output.isOpen() && m_output.port() == port)
            m_output.letGo(systemGone);
        if (m_to.chosen() == port)
            sayOnce(QStringLiteral("CANNOT PLAY TO ") + port.name + QStringLiteral(": PORT GONE"));
    }
    checkSent();
}

void NotePlayer::sendOwed()
{
    const midi::Port port = m_output.port();
    QList<Note> owed;
    for (qsizetype i = 0; i < m_owed.size();) {
        if (m_owed[i].port == port)
            owed.append(m_owed.takeAt(i));
        else
            ++i;
    }
    for (const Note &note : std::as_const(owed))
        release(note);
}

void NotePlayer::sayOnce(const QString &text)
{
    if (m_said)
        return;
    m_said = true;
    m_messages.setStatus(text);
}

} // namespace play
