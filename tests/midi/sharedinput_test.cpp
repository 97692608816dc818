// The shared input's check that its port is still there, against a MIDI
// system in memory that lists its ports as slowly as asked: a JACK server
// takes 30 to 80 ms to open the client the check lists through.

// lib
#include "midi/sharedinput.h"
#include "tests/support/memorymidibackend.h"

// Qt
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Std
#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

const midi::Port kPort{midi::Api::Jack, QString::fromLatin1(testsupport::MemoryMidiBackend::kPortName)};

// Longer than a check's interval leaves a check under way.
constexpr int kWaitMs = 3 * midi::SharedInput::kPortCheckMs;

} // namespace

class SharedInputTest : public QObject
{
    Q_OBJECT

private slots:
    void aSlowCheckLeavesTheEventLoopTurning();
    void anUnpluggedPortIsSaidGoneOnceForAll();
    void anAnswerAboutAPortSinceClosedIsDropped();
};

// Regression test: the check listed the ports on the window's thread, which
// held every note and every frame once a second for as long as the listing
// took.
void SharedInputTest::aSlowCheckLeavesTheEventLoopTurning()
{
    testsupport::MemoryMidiBackend backend;
    midi::SharedInput input;
    QCOMPARE(input.open(midi::SharedInput::Listen, backend, kPort), QString());
    backend.setListingDelay(400ms);
    const int before = backend.listings();

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    connect(&tick, &QTimer::timeout, this, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start();
    QTest::qWait(2500);

    QVERIFY2(backend.listings() - before >= 2, "the port was not checked");
    QVERIFY2(longest < 200, qPrintable(QStringLiteral("the loop stood still for %1 ms").arg(longest)));
    QVERIFY(input.isOpenFor(midi::SharedInput::Listen));
    backend.setListingDelay(0ms);
}

void SharedInputTest::anUnpluggedPortIsSaidGoneOnceForAll()
{
    testsupport::MemoryMidiBackend backend;
    midi::SharedInput input;
    QCOMPARE(input.open(midi::SharedInput::Receive, backend, kPort), QString());
    QCOMPARE(input.open(midi::SharedInput::Listen, backend, kPort), QString());
    QSignalSpy gone(&input, &midi::SharedInput::gone);
    QSignalSpy said(&input, &midi::SharedInput::goneLine);

    backend.setPlugged(false);
    QTRY_COMPARE_WITH_TIMEOUT(said.count(), 1, kWaitMs);
    QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("RECEIVE AND LISTENING STOPPED: Memory:out IS GONE"));
    QCOMPARE(gone.count(), 1);
    QCOMPARE(gone.at(0).at(1).toUInt(), unsigned{midi::SharedInput::Receive | midi::SharedInput::Listen});
    QVERIFY(!input.isOpen());
    QVERIFY(!backend.play("\x99\x24\x7f"));
}

// A check that found the port gone answers after the port was closed and
// opened again: the answer is about the port as it was, and the port open
// now stays open.
void SharedInputTest::anAnswerAboutAPortSinceClosedIsDropped()
{
    testsupport::MemoryMidiBackend backend;
    midi::SharedInput input;
    QCOMPARE(input.open(midi::SharedInput::Listen, backend, kPort), QString());
    QSignalSpy said(&input, &midi::SharedInput::goneLine);

    backend.setListingDelay(600ms);
    backend.setPlugged(false);
    const int before = backend.listings();
    // A check has looked and found nothing; it answers 600 ms later.
    QTRY_VERIFY_WITH_TIMEOUT(backend.listings() > before, kWaitMs);
    backend.setPlugged(true);
    input.close(midi::SharedInput::Listen);
    backend.setListingDelay(0ms);
    QCOMPARE(input.open(midi::SharedInput::Listen, backend, kPort), QString());

    QTest::qWait(1000);
    QCOMPARE(said.count(), 0);
    QVERIFY(input.isOpenFor(midi::SharedInput::Listen));
    QVERIFY(backend.play("\x99\x24\x7f"));
}

QTEST_GUILESS_MAIN(SharedInputTest)
#include "sharedinput_test.moc"
