#include "transfer/miditransfer.h"

// lib
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/messages.h"
#include "files/dumpbackup.h"
#include "midi/portchoice.h"

// Qt
#include <QDir>
#include <QFileInfo>

// Std
#include <optional>

namespace transfer {

namespace {

// The program was installed without its MIDI module, or the module cannot
// load (RtMidi missing): everything but MIDI works.
const QString kNotInstalled = QStringLiteral("MIDI SUPPORT NOT INSTALLED");

QString Bytes(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" BYTES");
}

} // namespace

MidiTransfer::MidiTransfer(editor::Messages &messages, editor::Editor &editor, editor::FilePanel &filePanel,
                           midi::MidiModule &midi, midi::SharedInput &input, const midi::PortChoice &from,
                           const midi::PortChoice &to, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_editor(editor)
    , m_filePanel(filePanel)
    , m_midi(midi)
    , m_input(input)
    , m_from(from)
    , m_to(to)
{
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(kStallMs);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] {
        for (const midi::SysexEvent &event : m_assembler.dropOpen())
            takeSysex(event);
    });
    connect(&m_input, &midi::SharedInput::gone, this, &MidiTransfer::inputGone);
    connect(&m_input, &midi::SharedInput::bytesArrived, this, &MidiTransfer::takeBytes);
    connect(&m_input, &midi::SharedInput::messageTooLong, this,
            [this] { bytesLost(QStringLiteral("SYSEX OVER 64 KB, DROPPED")); });
    connect(&m_input, &midi::SharedInput::overrun, this,
            [this] { bytesLost(QStringLiteral("MIDI INPUT FLOODED, BYTES DROPPED")); });
    connect(&m_sender, &midi::MidiSender::finished, this, &MidiTransfer::sendFinished);
}

MidiTransfer::~MidiTransfer() = default;

void MidiTransfer::receiveOrCancel()
{
    if (receiving()) {
        cancelReceive();
        return;
    }
    midi::MidiBackend *backend = m_midi.backend();
    if (!backend) {
        m_messages.setStatus(QStringLiteral("CANNOT RECEIVE: ") + kNotInstalled);
        return;
    }
    const std::optional<midi::Port> &port = m_from.chosen();
    if (!port) {
        m_messages.setStatus(QStringLiteral("CANNOT RECEIVE: NO INPUT PORT CHOSEN"));
        return;
    }
    const QString problem = m_input.open(midi::SharedInput::Receive, *backend, *port);
    if (!problem.isEmpty()) {
        m_messages.setStatus(QStringLiteral("CANNOT RECEIVE FROM ") + port->name + QStringLiteral(": ") + problem);
        return;
    }
    m_assembler.reset();
    m_messages.setStatus(QStringLiteral("WAITING FOR DUMP FROM ") + port->name);
    emit receivingChanged(true);
}

void MidiTransfer::cancelReceive()
{
    if (!receiving())
        return;
    stopReceiving();
    m_messages.setStatus(QStringLiteral("RECEIVE CANCELLED"));
}

void MidiTransfer::takeBytes(const QByteArray &bytes)
{
    if (!receiving())
        return;
    for (const midi::SysexEvent &event : m_assembler.feed(std::string_view(bytes.constData(), bytes.size()))) {
        takeSysex(event);
        // The first dump ends the wait; whatever came with it is not looked at.
        if (!receiving())
            return;
    }
    if (m_assembler.isOpen())
        m_stallTimer.start();
    else
        m_stallTimer.stop();
}

void MidiTransfer::takeSysex(const midi::SysexEvent &event)
{
    using Kind = midi::SysexEvent::Kind;
    switch (event.kind) {
    case Kind::Complete:
        if (!dump::IsHalvoroSysex(event.bytes)) {
            waitingGoesOn(QStringLiteral("NOT A HALVORO SYSEX"));
        } else if (!dump::HoldsAllSetups(event.bytes)) {
            // Some other message of the instrument, not a dump.
            waitingGoesOn(QStringLiteral("HALVORO SYSEX TOO SHORT (")
                          + Bytes(static_cast<qsizetype>(event.bytes.size())) + QLatin1Char(')'));
        } else {
            takeDump(event.bytes);
        }
        break;
    case Kind::Broken:
        waitingGoesOn(QStringLiteral("SYSEX BROKEN OFF, DROPPED"));
        break;
    case Kind::TooLong:
        waitingGoesOn(QStringLiteral("SYSEX OVER 64 KB, DROPPED"));
        break;
    case Kind::Stalled:
        waitingGoesOn(QStringLiteral("SYSEX STOPPED FOR 2 S, DROPPED"));
        break;
    }
}

void MidiTransfer::takeDump(const std::string &bytes)
{
    const QString port = m_input.port().name;
    stopReceiving();
    m_editor.takeReceivedDump(bytes);

    // Written at once: a dump that lived only in memory would be lost with
    // the next load or a crash.
    const QDateTime now = QDateTime::currentDateTime();
    const files::BackupWritten backup = files::WriteBackup(m_filePanel.shownFolder(), bytes, now);
    if (!backup.reason.isEmpty()) {
        // The name box still named the file loaded before, and Save would
        // have written the received dump over it. It names the file the
        // backup would have been: Save writes a new file, here once there
        // is room again or in another folder, and never over that one.
        m_editor.setNameBoxText(files::BackupFileName(m_filePanel.shownFolder(), now));
        m_messages.setStatus(QStringLiteral("RECEIVED, BUT NOT SAVED: ") + backup.reason);
        return;
    }
    m_filePanel.readFiles();
    // Save afterwards writes to the backup, never over the file loaded before.
    m_editor.setNameBoxText(backup.name);
    m_messages.setStatus(QStringLiteral("RECEIVED ") + Bytes(static_cast<qsizetype>(bytes.size()))
                         + QStringLiteral(" FROM ") + port);
}

void MidiTransfer::stopReceiving()
{
    m_input.close(midi::SharedInput::Receive);
    m_assembler.reset();
    m_stallTimer.stop();
    emit receivingChanged(false);
}

void MidiTransfer::waitingGoesOn(const QString &what)
{
    m_messages.setStatus(what + QStringLiteral(": STILL WAITING FOR DUMP FROM ") + m_input.port().name);
}

void MidiTransfer::bytesLost(const QString &what)
{
    if (!receiving())
        return;
    m_assembler.reset();
    m_stallTimer.stop();
    waitingGoesOn(what);
}

void MidiTransfer::inputGone(const midi::Port &, unsigned users)
{
    // The input says so on the status line (SharedInput::goneLine).
    if (users & midi::SharedInput::Receive)
        stopReceiving();
}

void MidiTransfer::send()
{
    if (sending()) {
        m_messages.setStatus(QStringLiteral("CANNOT SEND: A SEND IS UNDER WAY"));
        return;
    }
    midi::MidiBackend *backend = m_midi.backend();
    if (!backend) {
        m_messages.setStatus(QStringLiteral("CANNOT SEND: ") + kNotInstalled);
        return;
    }
    const std::string &text = m_editor.dumpText();
    if (text.empty()) {
        m_messages.setStatus(QStringLiteral("CANNOT SEND: NO DUMP LOADED"));
        return;
    }
    std::optional<std::string> bytes = dump::DumpTextToBytes(text);
    if (!bytes) {
        m_messages.setStatus(QStringLiteral("CANNOT SEND: DUMP IS NOT VALID HEX"));
        return;
    }
    // A broken or foreign message must never reach the instrument's memory.
    if (!dump::IsHalvoroSysex(*bytes)) {
        m_messages.setStatus(QStringLiteral("CANNOT SEND: NOT A HALVORO SYSEX"));
        return;
    }
    if (!dump::EndsSysex(*bytes)) {
        m_messages.setStatus(QStringLiteral("CANNOT SEND: DUMP DOES NOT END WITH F7"));
        return;
    }
    const std::optional<midi::Port> &port = m_to.chosen();
    if (!port) {
        m_messages.setStatus(QStringLiteral("CANNOT SEND: NO OUTPUT PORT CHOSEN"));
        return;
    }
    const auto size = static_cast<qsizetype>(bytes->size());
    // Cut in two, the dump would reach the instrument as two broken messages.
    if (bytes->size() > midi::MaxMessageBytes(port->api)) {
        m_messages.setStatus(QStringLiteral("CANNOT SEND: DUMP TOO LARGE FOR ONE MESSAGE (") + Bytes(size)
                             + QLatin1Char(')'));
        return;
    }
    m_sendingTo = *port;
    m_sendingBytes = size;
    m_messages.setStatus(QStringLiteral("SENDING ") + Bytes(size) + QStringLiteral(" TO ") + m_sendingTo.name);
    m_sender.start(*backend, m_sendingTo, std::move(*bytes));
    emit sendingChanged(true);
}

void MidiTransfer::sendFinished(const QString &reason)
{
    if (reason.isEmpty())
        m_messages.setStatus(QStringLiteral("SENT ") + Bytes(m_sendingBytes) + QStringLiteral(" TO ")
                             + m_sendingTo.name);
    else
        m_messages.setStatus(QStringLiteral("SEND TO ") + m_sendingTo.name + QStringLiteral(" FAILED: ") + reason);
    emit sendingChanged(false);
}

} // namespace transfer
