// The ALSA input through a real sequencer (tests/support/alsavm runs this
// in a machine that has one), played by an instrument of the test's own at
// chosen times: the bytes as each event brought them, the sequencer's own
// time stamps, and the port names RtMidi gives.

// lib
#include "midi/midibackend.h"
#include "midi/midiclient.h"
#include "midi/midiconnection.h"
#include "midi/midiinput.h"
#include "midi/midimodule.h"
#include "midi/midiports.h"
#include "midi/miditime.h"
#include "midi/sysexassembler.h"
#include "tests/support/alsainstrument.h"

// Qt
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

// Std
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::AlsaInstrument;

constexpr const char *kSequencer = "/dev/snd/seq";
// "Within a short time": the emulated machine's threads are slow to wake.
constexpr int kArriveMs = 1000;

struct Heard
{
    QByteArray bytes;
    qint64 micros = 0;
};

// A pause, then one message played alone.
struct Step
{
    int pauseMs = 0;
    QByteArray bytes;
};

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class AlsaInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutASequencerTheListIsEmptyAndSaysWhy();
    void eachEventArrivesAsItCame_data();
    void eachEventArrivesAsItCame();
    void aSysexTooLongIsDroppedEveryTime();
    void aBurstKeepsItsGapsWhileTheThreadIsBusy();
    void thePortsAreRtMidisInItsOrderAndNames();
    void theInputFindsItsPortGone_data();
    void theInputFindsItsPortGone();

private:
    void open(AlsaInstrument &instrument);

    std::unique_ptr<midi::MidiModule> m_module;
    midi::MidiBackend *m_backend = nullptr;
    std::unique_ptr<midi::MidiInput> m_input;
    std::vector<Heard> m_heard;
};

void AlsaInputTest::initTestCase()
{
    m_module = std::make_unique<midi::MidiModule>(QStringList{QStringLiteral(VELKARO_TEST_MIDI_MODULE)});
    m_backend = m_module->backend();
    QVERIFY2(m_backend, qPrintable(m_module->problem()));
}

void AlsaInputTest::init()
{
    const bool sequencer = QFileInfo::exists(QLatin1String(kSequencer));
    const bool wantsOne = qstrcmp(QTest::currentTestFunction(), "withoutASequencerTheListIsEmptyAndSaysWhy") != 0;
    if (wantsOne && !sequencer)
        QSKIP("no ALSA sequencer (/dev/snd/seq) here: tests/support/alsavm runs this test in a machine with one");
    if (!wantsOne && sequencer)
        QSKIP("this machine has an ALSA sequencer");
    m_heard.clear();
    m_input = std::make_unique<midi::MidiInput>();
    connect(m_input.get(), &midi::MidiInput::bytesArrived, this, [this](const QByteArray &bytes, qint64 micros) {
        m_heard.push_back({bytes, micros});
    });
}

void AlsaInputTest::cleanup()
{
    m_input.reset();
}

void AlsaInputTest::open(AlsaInstrument &instrument)
{
    QVERIFY2(instrument.ok(), instrument.error().c_str());
    const midi::Port port{midi::Api::Alsa, midi::PortDisplayName(midi::Api::Alsa, instrument.portName())};
    QCOMPARE(m_input->open(*m_backend, port), QString());
}

void AlsaInputTest::withoutASequencerTheListIsEmptyAndSaysWhy()
{
    // As JackInput with no server: an object, with nothing listed.
    const std::unique_ptr<midi::MidiConnection> input = m_backend->connect(midi::Api::Alsa, midi::Direction::In,
                                                                           midi::kClientName);
    QVERIFY(input->ok());
    QVERIFY(!input->reachable());
    QVERIFY(input->portNames().empty());
    QVERIFY2(input->error().find("no ALSA sequencer") != std::string::npos, input->error().c_str());
    QVERIFY(!input->openPort(0, "receive"));
    QCOMPARE(m_input->open(*m_backend, midi::Port{midi::Api::Alsa, QStringLiteral("Midi Through:Midi Through Port-0")}),
             QStringLiteral("PORT NOT FOUND"));
}

void AlsaInputTest::eachEventArrivesAsItCame_data()
{
    QTest::addColumn<std::vector<Step>>("steps");

    // clang-format off
    QTest::newRow("a SysEx that stops, and a lone F7 2.5 s later")
        << std::vector<Step>{{0, Hex("f069010203")}, {2500, Hex("f7")}};
    QTest::newRow("a SysEx broken off by a Note On")
        << std::vector<Step>{{0, Hex("f069010203")}, {0, Hex("90247f")}};
    QTest::newRow("a SysEx in two events")
        << std::vector<Step>{{0, Hex("f0690102")}, {0, Hex("0304f7")}};
    QTest::newRow("notes, a controller and a program change, each whole with its status")
        << std::vector<Step>{{0, Hex("99247f")}, {0, Hex("992400")}, {0, Hex("b90740")}, {0, Hex("c905")}};
    // clang-format on
}

void AlsaInputTest::eachEventArrivesAsItCame()
{
    QFETCH(std::vector<Step>, steps);
    AlsaInstrument instrument;
    open(instrument);
    QSignalSpy tooLong(m_input.get(), &midi::MidiInput::messageTooLong);
    QSignalSpy overrun(m_input.get(), &midi::MidiInput::overrun);

    for (std::size_t i = 0; i < steps.size(); ++i) {
        QTest::qWait(steps[i].pauseMs);
        QVERIFY2(instrument.play({{0, steps[i].bytes}}), instrument.error().c_str());
        // There at once, without waiting for any byte after it.
        QTRY_COMPARE_WITH_TIMEOUT(m_heard.size(), i + 1, kArriveMs);
        QCOMPARE(m_heard[i].bytes.toHex(' '), steps[i].bytes.toHex(' '));
    }
    QTest::qWait(100);
    QCOMPARE(m_heard.size(), steps.size());
    QCOMPARE(tooLong.count(), 0);
    QCOMPARE(overrun.count(), 0);
}

void AlsaInputTest::aSysexTooLongIsDroppedEveryTime()
{
    AlsaInstrument instrument;
    open(instrument);
    QSignalSpy tooLong(m_input.get(), &midi::MidiInput::messageTooLong);
    QSignalSpy overrun(m_input.get(), &midi::MidiInput::overrun);

    // 72 KB, past the 64 KB any SysEx is kept to, in ten events 20 ms apart.
    constexpr int kBytes = 72 * 1024;
    static_assert(kBytes > static_cast<int>(midi::kMaxSysexBytes));
    QByteArray sysex(kBytes, '\x11');
    sysex[0] = '\xf0';
    sysex[1] = '\x69';
    sysex[kBytes - 1] = '\xf7';
    std::vector<AlsaInstrument::Timed> pieces;
    constexpr int kPieces = 10;
    for (int i = 0; i < kPieces; ++i) {
        const int from = kBytes * i / kPieces;
        pieces.push_back({i * 20'000, sysex.mid(from, kBytes * (i + 1) / kPieces - from)});
    }

    constexpr int kTries = 7;
    for (int i = 0; i < kTries; ++i) {
        QVERIFY2(instrument.play(pieces), instrument.error().c_str());
        QTRY_COMPARE_WITH_TIMEOUT(tooLong.count(), i + 1, kArriveMs);
    }
    QCOMPARE(overrun.count(), 0);

    const QByteArray whole = Hex("f069010203f7");
    QVERIFY2(instrument.play({{0, whole}}), instrument.error().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!m_heard.empty() && m_heard.back().bytes == whole, kArriveMs);
    QCOMPARE(tooLong.count(), kTries);
    QCOMPARE(overrun.count(), 0);
}

void AlsaInputTest::aBurstKeepsItsGapsWhileTheThreadIsBusy()
{
    AlsaInstrument instrument;
    open(instrument);

    // A roll and flams: gaps under a millisecond, notes one right after the
    // other, and gaps long enough that the reading thread sleeps between
    // them.
    const std::vector<qint64> gapsMicros = {0,      480,  160,    960,     0,    2400, 640,   12'000,
                                            30'080, 3040, 90'080, 150'080, 1600, 0,    40'000};
    std::vector<AlsaInstrument::Timed> played;
    qint64 micros = 0;
    for (std::size_t i = 0; i <= gapsMicros.size(); ++i) {
        played.push_back({micros, Hex("99") + char(36 + i) + char(100)});
        if (i < gapsMicros.size())
            micros += gapsMicros[i];
    }

    // The notes go from this thread, the input's own, which is then held
    // for 200 ms more: the input hands nothing on meanwhile.
    std::vector<AlsaInstrument::Sent> sent;
    QVERIFY2(instrument.playNow(played, sent), instrument.error().c_str());
    QThread::msleep(200);

    // Notes that come together come in one piece; each note's stamp is that
    // of its first byte.
    std::vector<qint64> stamps;
    QByteArray bytes;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            stamps.clear();
            bytes.clear();
            for (const Heard &heard : m_heard) {
                bytes += heard.bytes;
                stamps.insert(stamps.end(), static_cast<std::size_t>(heard.bytes.size()), heard.micros);
            }
            return bytes.size() >= static_cast<qsizetype>(3 * played.size());
        }(),
        kArriveMs);
    QByteArray expected;
    for (const AlsaInstrument::Timed &note : played)
        expected += note.second;
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));

    // Each note's stamp, after the first's, against when it went after the
    // first: between the readings on either side of the two sends, within a
    // millisecond.
    qint64 worst = 0;
    QString table;
    for (std::size_t i = 1; i < played.size(); ++i) {
        const qint64 after = stamps[3 * i] - stamps[0];
        const qint64 earliest = sent[i].before - sent[0].after;
        const qint64 latest = sent[i].after - sent[0].before;
        const qint64 error = after < earliest ? earliest - after : after > latest ? after - latest : 0;
        worst = std::max(worst, error);
        table += QStringLiteral("\n  note %1: sent %2 to %3 us after the first, stamped %4 us after")
                     .arg(i)
                     .arg(earliest)
                     .arg(latest)
                     .arg(after);
    }
    qInfo("the gaps' worst error: %lld us", static_cast<long long>(worst));
    QVERIFY2(worst <= 1000, qPrintable(table));
    // Stamped as they came, not when this thread took them 200 ms later.
    const qint64 since = midi::NowMicros() - stamps.back();
    QVERIFY2(since >= 150'000, qPrintable(QString::number(since)));
}

void AlsaInputTest::thePortsAreRtMidisInItsOrderAndNames()
{
    AlsaInstrument instrument;
    QVERIFY2(instrument.ok(), instrument.error().c_str());
    const std::unique_ptr<midi::MidiConnection> input = m_backend->connect(midi::Api::Alsa, midi::Direction::In,
                                                                           midi::kClientName);
    QVERIFY(input->reachable());
    const std::vector<std::string> names = input->portNames();

    // The same list as RtMidi's own ALSA input, the instrument in it.
    QCOMPARE(names, AlsaInstrument::RtMidiPortNames(midi::Direction::In));
    QVERIFY(std::find(names.begin(), names.end(), instrument.portName()) != names.end());
    QVERIFY(midi::ListPorts(*m_backend, midi::Direction::In)
                .contains(midi::Port{midi::Api::Alsa, QStringLiteral("Test Instrument:out")}));

    // A port of both directions is named alike in the output's list, which
    // RtMidi still makes: the sequencer's Midi Through.
    const std::unique_ptr<midi::MidiConnection> output = m_backend->connect(midi::Api::Alsa, midi::Direction::Out,
                                                                            midi::kClientName);
    const std::vector<std::string> outputs = output->portNames();
    const auto through = std::find_if(names.begin(), names.end(),
                                      [](const std::string &name) { return name.rfind("Midi Through:", 0) == 0; });
    QVERIFY(through != names.end());
    QVERIFY2(std::find(outputs.begin(), outputs.end(), *through) != outputs.end(), through->c_str());
}

void AlsaInputTest::theInputFindsItsPortGone_data()
{
    QTest::addColumn<QString>("comesInstead");
    QTest::newRow("the instrument leaves") << QString();
    // The sequencer gives a new client the lowest number free.
    QTest::newRow("another instrument takes its place") << QStringLiteral("Other Instrument");
}

void AlsaInputTest::theInputFindsItsPortGone()
{
    QFETCH(QString, comesInstead);
    auto instrument = std::make_unique<AlsaInstrument>();
    open(*instrument);
    QVERIFY(m_input->portPresent());
    const std::string name = instrument->portName();
    const std::string address = name.substr(name.rfind(' '));

    instrument.reset();
    std::unique_ptr<AlsaInstrument> other;
    if (!comesInstead.isEmpty()) {
        other = std::make_unique<AlsaInstrument>(comesInstead.toStdString());
        QVERIFY2(other->ok(), other->error().c_str());
        QCOMPARE(other->portName().substr(other->portName().rfind(' ')), address);
    }
    QVERIFY(!m_input->portPresent());
}

QTEST_GUILESS_MAIN(AlsaInputTest)
#include "alsainput_test.moc"
