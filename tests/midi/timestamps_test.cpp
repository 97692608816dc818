// Time stamps through a real JACK server (JACK_DEFAULT_SERVER, started by the
// CTest fixture, or PipeWire's through pw-jack): the input's own stamps, not
// the time its thread got round to the bytes.

// lib
#include "midi/midibackend.h"
#include "midi/midimodule.h"
#include "midi/midiports.h"
#include "midi/miditime.h"
#include "midi/sharedinput.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/timedjackoutput.h"

// Qt
#include <QTest>

// Std
#include <chrono>
#include <thread>
#include <vector>

namespace {

using testsupport::TimedJackOutput;

constexpr int kWaitMs = 10'000;

struct Heard
{
    QByteArray bytes;
    qint64 micros = 0;
};

} // namespace

class TimeStampsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aBurstKeepsItsGapsWhileTheThreadIsBusy();
};

void TimeStampsTest::initTestCase()
{
    const QString problem = testsupport::MidiServerProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TimeStampsTest::aBurstKeepsItsGapsWhileTheThreadIsBusy()
{
    TimedJackOutput instrument;
    QVERIFY(instrument.ok());
    const int rate = instrument.sampleRate();
    QVERIFY(rate > 0);
    midi::MidiModule module;
    midi::MidiBackend *backend = module.backend();
    QVERIFY2(backend, qPrintable(module.problem()));

    midi::SharedInput input;
    std::vector<Heard> heard;
    connect(&input, &midi::SharedInput::bytesArrived, this, [&heard](const QByteArray &bytes, qint64 micros) {
        heard.push_back({bytes, micros});
    });
    QCOMPARE(input.open(midi::SharedInput::Listen, *backend, midi::Port{midi::Api::Jack, instrument.outName()}),
             QString());
    QVERIFY(testsupport::WaitUntilPortLinked(instrument.outName(), true));

    // Gaps of a drum roll and a flam, most shorter than a cycle of either
    // server (jackd's 21 ms, PipeWire's 85 ms), and a few spanning cycles.
    const std::vector<int> gapsMicros = {500, 1000, 2500, 700, 12'000, 30'000, 3000, 90'000, 150'000, 1500, 40'000};
    std::vector<TimedJackOutput::Timed> played;
    std::vector<qint64> expected; // each note's time after the first, as its frame makes it
    qint64 micros = 0;
    for (std::size_t i = 0; i <= gapsMicros.size(); ++i) {
        const std::int64_t frame = micros * rate / 1'000'000;
        played.push_back({frame, QByteArray::fromHex("99") + char(36 + i) + char(100)});
        expected.push_back(frame * 1'000'000 / rate);
        if (i < gapsMicros.size())
            micros += gapsMicros[i];
    }
    instrument.play(played);
    // The input's thread does nothing until well after the last note.
    while (!instrument.played())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), played.size(), kWaitMs);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        QCOMPARE(heard[i].bytes, played[i].second);
        const qint64 after = heard[i].micros - heard[0].micros;
        QVERIFY2(qAbs(after - expected[i]) <= 1000,
                 qPrintable(QStringLiteral("note %1: %2 us after the first, played %3 us after")
                                .arg(i)
                                .arg(after)
                                .arg(expected[i])));
    }
    // Stamped when they came, not when the thread took them 300 ms later;
    // a server's stamp may run up to a cycle ahead of the clock.
    const qint64 since = midi::NowMicros() - heard.back().micros;
    QVERIFY2(since >= 150'000, qPrintable(QString::number(since)));
}

QTEST_GUILESS_MAIN(TimeStampsTest)
#include "timestamps_test.moc"
