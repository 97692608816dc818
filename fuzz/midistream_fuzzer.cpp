// The MIDI byte stream as a system hands it over: messages of any bytes, cut
// anywhere, real-time bytes anywhere (inside a SysEx too), fed to the armed
// input through the callback that RtMidi calls, and taken in by the editor's
// receive path whenever the owning thread gets to run. One good dump lies
// somewhere in the stream: it must be taken as it was sent, exactly once, and
// nothing before it taken instead.
//
// Input: records, each a control byte and what follows it.
//   00-7F n   n + 1 bytes of noise, copied from the input into the message
//   80-BF n   the next 1 + n * n / 4 bytes of the dump into the message
//   C0-FF c   by (c - C0) % 10: 0-5 one real-time byte (F8 FA FB FC FE FF)
//             into the message; 6 the message handed over; 7 the owning
//             thread takes what came; 8 a message over 64 KB; 9 messages
//             past the 256 KB that may wait at once
// Noise is skipped while the dump is under way, where it would break the
// dump, and before the dump past kMostNoiseBefore bytes, so that no good dump
// can come first; floods come only before the dump. What is left of the dump
// when the input ends goes out then.

// lib
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "fuzz/fuzzcheck.h"
#include "midi/midiinput.h"
#include "midi/midimodule.h"
#include "midi/sysexassembler.h"
#include "tests/support/fixturedump.h"
#include "tests/support/memorymidibackend.h"
#include "tests/support/temporarysettings.h"
#include "tests/support/transferrig.h"
#include "transfer/miditransfer.h"

// Qt
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Std
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using testsupport::MemoryMidiBackend;

constexpr unsigned char kRealTime[] = {0xF8, 0xFA, 0xFB, 0xFC, 0xFE, 0xFF};
// Far below the shortest Halvoro SysEx that holds 16 setups (checked at start).
constexpr std::size_t kMostNoiseBefore = 512;
// Each flood moves a quarter of a megabyte; a few reach every path.
constexpr int kMostFloods = 4;
constexpr std::size_t kFloodPiece = 48 * 1024;

const char *const kHeld = "F0 69 held ";

const std::string &Dump()
{
    static const std::string dump = testsupport::FixtureDumpBytes();
    return dump;
}

MemoryMidiBackend &System()
{
    static MemoryMidiBackend system;
    return system;
}

QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QStringList Entries()
{
    return QDir(Folder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

std::string ReadBack(const QString &name)
{
    QFile file(Folder().filePath(name));
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// Plays the input's stream to the armed input and checks the editor each
// time it has taken in what came.
class Player
{
public:
    explicit Player(testsupport::TransferRig &r)
        : m_r(r)
    {
    }

    void play(const std::uint8_t *data, std::size_t size)
    {
        std::size_t i = 0;
        while (i < size) {
            const std::uint8_t control = data[i++];
            if (control < 0x80) {
                const std::size_t n = std::min<std::size_t>(control + 1u, size - i);
                noise(reinterpret_cast<const char *>(data) + i, n);
                i += n;
            } else if (control < 0xC0) {
                const std::size_t n = control - 0x80u;
                dump(1 + n * n / 4);
            } else {
                step((control - 0xC0) % 10);
            }
        }
        dump(Dump().size());
        handOver();
        takeWhatCame();
    }

private:
    bool dumpBegun() const { return m_dumpQueued > 0; }
    bool dumpUnderWay() const { return dumpBegun() && m_dumpQueued < Dump().size(); }

    void noise(const char *bytes, std::size_t n)
    {
        if (dumpUnderWay())
            return;
        if (!dumpBegun()) {
            n = std::min(n, kMostNoiseBefore - m_noiseBefore);
            m_noiseBefore += n;
        }
        m_message.append(bytes, n);
    }

    void dump(std::size_t n)
    {
        n = std::min(n, Dump().size() - m_dumpQueued);
        m_message.append(Dump(), m_dumpQueued, n);
        m_dumpQueued += n;
    }

    void step(int what)
    {
        if (what < 6) {
            m_message += static_cast<char>(kRealTime[what]);
        } else if (what == 6) {
            handOver();
        } else if (what == 7) {
            takeWhatCame();
        } else if (!dumpBegun() && m_floods < kMostFloods) {
            ++m_floods;
            handOver();
            if (what == 8) {
                System().play(std::string(midi::kMaxSysexBytes + 1, '\x11'));
            } else {
                const std::string piece(kFloodPiece, '\x11');
                for (std::size_t n = 0; n <= midi::MidiInput::kMaxPendingBytes / kFloodPiece; ++n)
                    System().play(piece);
            }
        }
    }

    void handOver()
    {
        if (m_message.empty())
            return;
        // A port closed after the dump hears nothing more.
        if (System().play(m_message))
            m_dumpHandedOver = m_dumpQueued;
        m_message.clear();
    }

    void takeWhatCame()
    {
        QCoreApplication::sendPostedEvents();
        editor::Editor &editor = m_r.editor;
        if (m_r.transfer.receiving()) {
            FUZZ_CHECK(editor.dumpText() == kHeld);
            const QString waiting = QStringLiteral("WAITING FOR DUMP FROM ") + MemoryMidiBackend::kPortName;
            FUZZ_CHECK(editor.messages().status() == waiting
                       || editor.messages().status().endsWith(QStringLiteral(": STILL ") + waiting));
            FUZZ_CHECK(Entries().isEmpty());
        } else {
            // Taken only once the dump's F7 was there.
            FUZZ_CHECK(m_dumpHandedOver == Dump().size());
        }
    }

    testsupport::TransferRig &m_r;
    std::string m_message;
    std::size_t m_noiseBefore = 0;
    std::size_t m_dumpQueued = 0;
    std::size_t m_dumpHandedOver = 0;
    int m_floods = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Queued calls and timers need an application; it lives to the end.
    static QCoreApplication app(*argc, *argv);
    testsupport::UseTemporarySettings();
    FUZZ_CHECK(Folder().isValid());
    // The noise before the dump can hold no good dump of its own.
    const std::string longest = "\xF0\x69" + std::string(kMostNoiseBefore, '\0') + "\xF7";
    FUZZ_CHECK(!dump::SetupFits(dump::BytesToDumpText(longest), dump::kSetupCount - 1));
    FUZZ_CHECK(dump::SetupFits(dump::BytesToDumpText(Dump()), dump::kSetupCount - 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    testsupport::TransferRig r(Folder().path(), System());
    int stops = 0;
    QObject::connect(&r.transfer, &transfer::MidiTransfer::receivingChanged, [&stops](bool receiving) {
        if (!receiving)
            ++stops;
    });
    r.ports.midiIn.readPorts();
    if (r.ports.midiIn.chosenRow() < 0)
        r.ports.midiIn.choose(0);
    r.editor.setDumpText(kHeld);
    r.transfer.receiveOrCancel();
    FUZZ_CHECK(r.transfer.receiving());

    Player(r).play(data, size);

    FUZZ_CHECK(!r.transfer.receiving());
    FUZZ_CHECK(stops == 1);
    FUZZ_CHECK(r.editor.dumpText() == dump::BytesToDumpText(Dump()));
    FUZZ_CHECK(r.editor.messages().fileLine() == QStringLiteral("Sysex Received And Verified"));
    FUZZ_CHECK(r.editor.messages().status()
               == QStringLiteral("RECEIVED %1 BYTES FROM %2").arg(Dump().size()).arg(MemoryMidiBackend::kPortName));
    // One backup, holding the dump, and Save would write to it.
    const QStringList entries = Entries();
    FUZZ_CHECK(entries.size() == 1 && entries[0].endsWith(QStringLiteral(".syx")));
    FUZZ_CHECK(ReadBack(entries[0]) == Dump());
    FUZZ_CHECK(r.editor.nameBoxText() == entries[0]);
    FUZZ_CHECK(QFile::remove(Folder().filePath(entries[0])));
    return 0;
}
