// The open input's check that its port is still there, through a real JACK
// server (JACK_DEFAULT_SERVER, or PipeWire's through pw-jack). It runs on
// the window's thread once a second while notes come in, so it must ask the
// input's own client: a client opened to ask takes 30 to 80 ms.

// lib
#include "midi/midibackend.h"
#include "midi/midiclient.h"
#include "midi/midiinput.h"
#include "midi/midimodule.h"
#include "midi/midiports.h"
#include "tests/support/jackclientwatch.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"

// Qt
#include <QTest>

// Std
#include <memory>

class PortCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theCheckOpensNoClientAndFindsThePortGone();
};

void PortCheckTest::initTestCase()
{
    const QString problem = testsupport::MidiServerProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void PortCheckTest::theCheckOpensNoClientAndFindsThePortGone()
{
    auto instrument = std::make_unique<testsupport::JackInstrument>();
    QVERIFY(instrument->ok());
    midi::MidiModule module;
    midi::MidiBackend *backend = module.backend();
    QVERIFY2(backend, qPrintable(module.problem()));
    midi::MidiInput input;
    QCOMPARE(input.open(*backend, midi::Port{midi::Api::Jack, instrument->outName()}), QString());

    testsupport::JackClientWatch watch(midi::kClientName);
    QVERIFY(watch.ok());
    // The watch sees a client opened to ask, as the port list opens one.
    midi::ListPorts(*backend, midi::Direction::In);
    const int listed = watch.seenUpToNow();
    QVERIFY(listed > 0);

    for (int i = 0; i < 3; ++i)
        QVERIFY(input.portPresent());
    QCOMPARE(watch.seenUpToNow(), listed);

    instrument.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!input.portPresent(), 10'000);
    QCOMPARE(watch.seenUpToNow(), listed);
}

QTEST_GUILESS_MAIN(PortCheckTest)
#include "portcheck_test.moc"
