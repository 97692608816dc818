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
#include "tests/support/timedburst.h"
#include "tests/support/timedjackoutput.h"

// Qt
#include <QTest>

// Std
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
    QVERIFY(instrument.sampleRate() > 0);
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

    // The input's thread does nothing until well after the last note.
    const testsupport::TimedBurst burst = testsupport::PlayTimedBurst(instrument, [](std::size_t i) {
        return QByteArray::fromHex("99") + char(36 + i) + char(100);
    });
    const std::vector<TimedJackOutput::Timed> &played = burst.played;

    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), played.size(), kWaitMs);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        QCOMPARE(heard[i].bytes, played[i].second);
        const qint64 after = heard[i].micros - heard[0].micros;
        const qint64 expected = burst.microsAfterFirst(i);
        QVERIFY2(
            qAbs(after - expected) <= 1000,
            qPrintable(
                QStringLiteral("note %1: %2 us after the first, played %3 us after").arg(i).arg(after).arg(expected)));
    }
    // Stamped when they came, not when the thread took them 300 ms later;
    // a server's stamp may run up to a cycle ahead of the clock.
    const qint64 since = midi::NowMicros() - heard.back().micros;
    QVERIFY2(since >= 150'000, qPrintable(QString::number(since)));
}

QTEST_GUILESS_MAIN(TimeStampsTest)
#include "timestamps_test.moc"
