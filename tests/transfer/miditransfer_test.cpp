// Receive and Send through a real JACK server (JACK_DEFAULT_SERVER, started
// by the CTest fixture), with the instrument played by a JACK client of the
// test's own.

// lib
#include "dump/dumptext.h"
#include "dump/numbertohex.h"
#include "dump/sysexbytes.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/messages.h"
#include "midi/midimodule.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/fulltmpfs.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/readfile.h"
#include "tests/support/temporarysettings.h"
#include "tests/support/transferrig.h"
#include "transfer/miditransfer.h"

// Qt
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Std
#include <memory>

namespace {

using testsupport::FixtureDumpBytes;
using testsupport::JackInstrument;
using testsupport::ReadFile;
using testsupport::TransferRig;
using testsupport::WriteFile;

constexpr int kWaitMs = 10'000;

QByteArray Hex(const char *pairs)
{
    return QByteArray::fromHex(pairs);
}

QByteArray Dump()
{
    const std::string bytes = FixtureDumpBytes();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// 72 KB of one SysEx as ten JACK events, the last ending in F7.
QList<QByteArray> Sysex72KbInTenEvents()
{
    QByteArray bytes = Hex("F069") + QByteArray(72 * 1024 - 3, '\x22') + Hex("F7");
    QList<QByteArray> events;
    const qsizetype piece = (bytes.size() + 9) / 10;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        events.append(bytes.mid(at, piece));
    return events;
}

QStringList Syx(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.syx")}, QDir::Files, QDir::Name);
}

} // namespace

class MidiTransferTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void receivingTakesTheFirstDump_data();
    void receivingTakesTheFirstDump();
    void receivedDumpIsHeldShownAndBackedUp();
    void aSysexThatStopsIsDroppedAfterTwoSeconds();
    void aSysexThatStopsOnTheServerIsDroppedAfterTwoSeconds();
    void aSysexOver64KbIsDroppedEveryTime();
    void receiveAgainCancels();
    void receiveRefusals_data();
    void receiveRefusals();
    void aBackupThatCannotBeWrittenKeepsTheDump();
    void aFullDiskKeepsTheReceivedDumpAndSaysSo();
    void losingTheInputStopsTheWait_data();
    void losingTheInputStopsTheWait();
    void sendPutsTheRecordedDumpOnThePort();
    void sendRefusals_data();
    void sendRefusals();
    void sendFailsWhenThePortHasGone();
    void aSecondSendWaitsForTheFirst();
    void chosenPortsAreRememberedByName();
    void withoutTheMidiModuleListsAreEmptyAndCommandsSaySo();
    void theModuleIsLookedForInTheInstalledTreeThenTheBuild();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TransferRig> m_rig;
};

void MidiTransferTest::initTestCase()
{
    const QString problem = testsupport::MidiServerProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void MidiTransferTest::init()
{
    // Each case starts with no port remembered.
    testsupport::FreshSettings();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_rig = std::make_unique<TransferRig>(m_folder->path());
}

void MidiTransferTest::cleanup()
{
    m_rig.reset();
    m_folder.reset();
}

void MidiTransferTest::receivingTakesTheFirstDump_data()
{
    // clang-format off
    QTest::addColumn<QList<QByteArray>>("played");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("taken");

    const QByteArray dump = Dump();
    const QByteArray foreign = Hex("F07E7F0601F7");
    const QByteArray shortHalvoro = Hex("F0690102030405F7");
    QList<QByteArray> clockFlood(20'000, Hex("F8"));
    QList<QByteArray> megabyte = {Hex("F06900")};
    // Pieces RtMidi's JACK output takes whole; 66 of them make over 1 MiB.
    for (int i = 0; i < 66; ++i)
        megabyte.append(QByteArray(16'000, '\x11'));
    megabyte.append(Hex("F7"));

    const QString waiting = QStringLiteral(": STILL WAITING FOR DUMP FROM Halvoro:out");
    const QString received = QStringLiteral("RECEIVED %1 BYTES FROM Halvoro:out").arg(dump.size());

    QTest::newRow("dump after clock, notes and a foreign sysex")
        << QList<QByteArray>{Hex("F8"), Hex("90247F"), Hex("FE"), Hex("802400"), foreign, Hex("F8"), dump} << received
        << true;
    QTest::newRow("foreign sysex") << QList<QByteArray>{foreign} << QStringLiteral("NOT A HALVORO SYSEX") + waiting
                                   << false;
    QTest::newRow("halvoro sysex too short for 16 setups")
        << QList<QByteArray>{shortHalvoro} << QStringLiteral("HALVORO SYSEX TOO SHORT (8 BYTES)") + waiting << false;
    QTest::newRow("dump one byte short") << QList<QByteArray>{dump.left(dump.size() - 3) + Hex("F7")}
                                         << QStringLiteral("HALVORO SYSEX TOO SHORT (%1 BYTES)").arg(dump.size() - 2)
            + waiting << false;
    QTest::newRow("a too short one, then the dump") << QList<QByteArray>{shortHalvoro, dump} << received << true;
    QTest::newRow("dump after endless clock") << clockFlood + QList<QByteArray>{dump} << received << true;
    QTest::newRow("megabyte sysex") << megabyte << QStringLiteral("SYSEX OVER 64 KB, DROPPED") + waiting << false;
    QTest::newRow("megabyte sysex, then the dump") << megabyte + QList<QByteArray>{dump} << received << true;
    // The half that stopped is dropped after two seconds, and the whole dump
    // after it taken.
    QTest::newRow("half a dump, a pause, the whole dump")
        << QList<QByteArray>{dump.left(400), QByteArray(), dump} << received << true;
    // Regression test: JACK's input held a SysEx back until an F7, so one
    // broken off by a note was dropped without a word.
    QTest::newRow("dump broken off by a note")
        << QList<QByteArray>{dump.left(400), Hex("90247F")} << QStringLiteral("SYSEX BROKEN OFF, DROPPED") + waiting
        << false;
    QTest::newRow("short sysex broken off by a note")
        << QList<QByteArray>{Hex("F069010203"), Hex("90247F")} << QStringLiteral("SYSEX BROKEN OFF, DROPPED") + waiting
        << false;
    QTest::newRow("72 KB sysex in ten events") << Sysex72KbInTenEvents()
                                               << QStringLiteral("SYSEX OVER 64 KB, DROPPED") + waiting << false;
    // clang-format on
}

void MidiTransferTest::receivingTakesTheFirstDump()
{
    QFETCH(QList<QByteArray>, played);
    QFETCH(QString, status);
    QFETCH(bool, taken);

    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    e.editor.setDumpText("F0 69 held ");
    QVERIFY(e.chooseInput(instrument.outName()));
    e.transfer.receiveOrCancel();
    QCOMPARE(e.editor.messages().status(), QStringLiteral("WAITING FOR DUMP FROM Halvoro:out"));
    QVERIFY(e.transfer.receiving());
    QVERIFY(instrument.waitUntilListenedTo());

    instrument.play(played);
    QTRY_COMPARE_WITH_TIMEOUT(e.editor.messages().status(), status, kWaitMs);
    QCOMPARE(e.transfer.receiving(), !taken);
    QCOMPARE(e.editor.dumpText() != "F0 69 held ", taken);
    QCOMPARE(Syx(m_folder->path()).size(), taken ? 1 : 0);
}

void MidiTransferTest::receivedDumpIsHeldShownAndBackedUp()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    QVERIFY(WriteFile(m_folder->filePath("older.txt"), ""));
    e.editor.setNameBoxText(QStringLiteral("older.txt"));
    QVERIFY(e.chooseInput(instrument.outName()));
    QSignalSpy files(&e.panel, &editor::FilePanel::filesChanged);
    e.transfer.receiveOrCancel();
    QVERIFY(instrument.waitUntilListenedTo());
    instrument.play({Dump()});
    QTRY_VERIFY_WITH_TIMEOUT(!e.transfer.receiving(), kWaitMs);

    // Held as a .syx load holds it: upper-case pairs, each with one blank.
    QCOMPARE(e.editor.dumpText(), testsupport::FixtureDump());
    QCOMPARE(e.editor.dumpForm(), editor::Editor::DumpForm::Binary);
    QCOMPARE(e.editor.messages().fileLine(), QStringLiteral("Sysex Received And Verified"));
    QCOMPARE(e.editor.chosenSetup(), 0);
    for (int pad = 0; pad < dump::kPadCount; ++pad)
        QCOMPARE(e.editor.padSelection(pad), testsupport::FixtureNote(0, pad));

    const QStringList backups = Syx(m_folder->path());
    QCOMPARE(backups.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^halvoro-\\d{8}-\\d{6}\\.syx$")).match(backups[0]).hasMatch(),
             qPrintable(backups[0]));
    QCOMPARE(ReadFile(m_folder->filePath(backups[0])), Dump());
    QCOMPARE(e.editor.nameBoxText(), backups[0]);
    QVERIFY(e.panel.files().contains(backups[0]));
    QVERIFY(files.count() >= 1);

    // Save writes to the backup, in the form it came in.
    e.editor.save();
    QCOMPARE(ReadFile(m_folder->filePath(backups[0])), Dump());
}

void MidiTransferTest::aSysexThatStopsIsDroppedAfterTwoSeconds()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    QVERIFY(e.chooseInput(instrument.outName()));
    e.transfer.receiveOrCancel();
    // JACK holds a SysEx back until its F7; an ALSA input hands one on when
    // clock comes in the middle of it. That is what arrives here.
    e.transfer.takeBytes(Dump().left(500) + Hex("F8"));
    QCOMPARE(e.editor.messages().status(), QStringLiteral("WAITING FOR DUMP FROM Halvoro:out"));
    QTRY_COMPARE_WITH_TIMEOUT(e.editor.messages().status(),
                              QStringLiteral("SYSEX STOPPED FOR 2 S, DROPPED: STILL WAITING FOR DUMP FROM Halvoro:out"),
                              kWaitMs);
    QVERIFY(e.transfer.receiving());

    // The rest coming late is no dump; a whole one after it is.
    e.transfer.takeBytes(Dump().mid(500));
    QVERIFY(e.transfer.receiving());
    QVERIFY(instrument.waitUntilListenedTo());
    instrument.play({Dump()});
    QTRY_VERIFY_WITH_TIMEOUT(!e.transfer.receiving(), kWaitMs);
    QCOMPARE(e.editor.dumpText(), testsupport::FixtureDump());
}

// Regression test: JACK's input held the start of a SysEx back until an F7
// came, so the wait went on without a word, and a lone F7 long after was
// joined to it.
void MidiTransferTest::aSysexThatStopsOnTheServerIsDroppedAfterTwoSeconds()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    QVERIFY(e.chooseInput(instrument.outName()));
    e.transfer.receiveOrCancel();
    QVERIFY(instrument.waitUntilListenedTo());
    const QString waiting = QStringLiteral(": STILL WAITING FOR DUMP FROM Halvoro:out");

    QElapsedTimer clock;
    clock.start();
    instrument.play({Hex("F069010203")});
    QTRY_COMPARE_WITH_TIMEOUT(e.editor.messages().status(), QStringLiteral("SYSEX STOPPED FOR 2 S, DROPPED") + waiting,
                              kWaitMs);
    // Two seconds after the last byte, give or take a cycle of the server
    // and a busy machine.
    QVERIFY2(clock.elapsed() >= 1900 && clock.elapsed() < 3500, qPrintable(QString::number(clock.elapsed())));

    // The F7 alone is no SysEx; the short one after it shows that it came.
    QSignalSpy said(&e.editor.messages(), &editor::Messages::statusChanged);
    instrument.play({Hex("F7"), Hex("F0690102030405F7")});
    QTRY_COMPARE_WITH_TIMEOUT(said.count(), 1, kWaitMs);
    QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("HALVORO SYSEX TOO SHORT (8 BYTES)") + waiting);
    QTest::qWait(200);
    QCOMPARE(said.count(), 1);
    QVERIFY(e.transfer.receiving());
}

// Regression test: through JACK's input the message came in 2 of 7 tries.
void MidiTransferTest::aSysexOver64KbIsDroppedEveryTime()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    QVERIFY(e.chooseInput(instrument.outName()));
    e.transfer.receiveOrCancel();
    QVERIFY(instrument.waitUntilListenedTo());
    const QString tooLong = QStringLiteral("SYSEX OVER 64 KB, DROPPED: STILL WAITING FOR DUMP FROM Halvoro:out");
    QSignalSpy said(&e.editor.messages(), &editor::Messages::statusChanged);
    for (int round = 1; round <= 7; ++round) {
        instrument.play(Sysex72KbInTenEvents());
        QTRY_COMPARE_WITH_TIMEOUT(said.count(), round, kWaitMs);
        QCOMPARE(said.last().at(0).toString(), tooLong);
    }
    QTest::qWait(200);
    QCOMPARE(said.count(), 7);
    QVERIFY(e.transfer.receiving());
}

void MidiTransferTest::receiveAgainCancels()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    QVERIFY(e.chooseInput(instrument.outName()));
    QSignalSpy receiving(&e.transfer, &transfer::MidiTransfer::receivingChanged);
    e.transfer.receiveOrCancel();
    e.transfer.receiveOrCancel();
    QCOMPARE(e.editor.messages().status(), QStringLiteral("RECEIVE CANCELLED"));
    QVERIFY(!e.transfer.receiving());
    QCOMPARE(receiving.count(), 2);
    QCOMPARE(receiving.at(1).at(0).toBool(), false);

    instrument.play({Dump()});
    QTest::qWait(500);
    QVERIFY(e.editor.dumpText().empty());
    QCOMPARE(e.editor.messages().status(), QStringLiteral("RECEIVE CANCELLED"));
    QVERIFY(Syx(m_folder->path()).isEmpty());
}

void MidiTransferTest::receiveRefusals_data()
{
    // clang-format off
    QTest::addColumn<QString>("portToChoose");
    QTest::addColumn<bool>("instrumentLeaves");
    QTest::addColumn<QString>("status");

    QTest::newRow("no port chosen") << QString() << false << "CANNOT RECEIVE: NO INPUT PORT CHOSEN";
    QTest::newRow("port gone since the list was read")
        << "Halvoro:out" << true << "CANNOT RECEIVE FROM Halvoro:out: PORT NOT FOUND";
    // clang-format on
}

void MidiTransferTest::receiveRefusals()
{
    QFETCH(QString, portToChoose);
    QFETCH(bool, instrumentLeaves);
    QFETCH(QString, status);

    auto instrument = std::make_unique<JackInstrument>();
    QVERIFY(instrument->ok());
    TransferRig &e = *m_rig;
    if (!portToChoose.isEmpty())
        QVERIFY(e.chooseInput(portToChoose));
    if (instrumentLeaves)
        instrument.reset();
    e.transfer.receiveOrCancel();
    QCOMPARE(e.editor.messages().status(), status);
    QVERIFY(!e.transfer.receiving());
}

void MidiTransferTest::aBackupThatCannotBeWrittenKeepsTheDump()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    QVERIFY(e.chooseInput(instrument.outName()));
    e.transfer.receiveOrCancel();
    QVERIFY(QDir(m_folder->path()).removeRecursively());
    QVERIFY(instrument.waitUntilListenedTo());
    instrument.play({Dump()});
    QTRY_VERIFY_WITH_TIMEOUT(!e.transfer.receiving(), kWaitMs);
    QCOMPARE(e.editor.messages().status(), QStringLiteral("RECEIVED, BUT NOT SAVED: FOLDER NOT FOUND"));
    QCOMPARE(e.editor.dumpText(), testsupport::FixtureDump());
    QCOMPARE(e.editor.messages().fileLine(), QStringLiteral("Sysex Received And Verified"));
    QCOMPARE(e.editor.chosenSetup(), 0);
}

// A real full file system under the folder the backup goes to: the dump
// received is held, nothing is left in the folder, and the user is told.
void MidiTransferTest::aFullDiskKeepsTheReceivedDumpAndSaysSo()
{
    const testsupport::FullTmpfs disk;
    if (!disk.problem().empty())
        QSKIP(disk.problem().c_str());
    TransferRig e(disk.path());
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    QVERIFY(e.chooseInput(instrument.outName()));
    // A dump loaded before, named in the name box.
    const QString loaded = QDir(disk.path()).filePath(QStringLiteral("kit.txt"));
    const std::string loadedBytes = "F0 69 01 F7\r\n";
    QVERIFY(testsupport::WriteFile(loaded, loadedBytes));
    e.editor.setNameBoxText(QStringLiteral("kit.txt"));
    QVERIFY(disk.fill());
    const QStringList before = QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    e.transfer.receiveOrCancel();
    QVERIFY(instrument.waitUntilListenedTo());
    instrument.play({Dump()});
    QTRY_VERIFY_WITH_TIMEOUT(!e.transfer.receiving(), kWaitMs);
    QCOMPARE(e.editor.messages().status(), QStringLiteral("RECEIVED, BUT NOT SAVED: NO SPACE LEFT ON DEVICE"));
    QCOMPARE(e.editor.dumpText(), testsupport::FixtureDump());
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    // Regression test: the name box kept naming the dump loaded before, so
    // the next Save wrote the received dump over that unrelated file. It
    // names a new file now, and a Save that fails leaves kit.txt alone.
    QVERIFY(e.editor.nameBoxText().startsWith(QStringLiteral("halvoro-")));
    QVERIFY(e.editor.nameBoxText().endsWith(QStringLiteral(".syx")));
    e.editor.save();
    QCOMPARE(e.editor.messages().status(), QStringLiteral("SAVE FAILED: NO SPACE LEFT ON DEVICE"));
    QCOMPARE(testsupport::ReadFile(loaded), QByteArray::fromStdString(loadedBytes));
}

void MidiTransferTest::losingTheInputStopsTheWait_data()
{
    // clang-format off
    QTest::addColumn<bool>("stopServer");
    QTest::newRow("instrument leaves") << false;
    QTest::newRow("server stops") << true;
    // clang-format on
}

void MidiTransferTest::losingTheInputStopsTheWait()
{
    QFETCH(bool, stopServer);

    testsupport::OwnJackServer server(QStringLiteral("velkaro-stop-%1").arg(QCoreApplication::applicationPid()));
    QVERIFY(server.up());
    auto instrument = std::make_unique<JackInstrument>();
    QVERIFY(instrument->ok());
    // Gone before the server, on every way out: the input's JACK client is
    // closed on a thread of its own, and libjack can wait for ever in a close
    // that its server stops in the middle of.
    TransferRig e(m_folder->path());
    e.editor.setDumpText("F0 69 held ");
    QVERIFY(e.chooseInput(instrument->outName()));
    e.transfer.receiveOrCancel();
    QVERIFY(e.transfer.receiving());
    // Half a dump is on its way when the input goes.
    instrument->play({Dump().left(400)});

    if (stopServer)
        server.stop();
    // Closed before the editor next opens a JACK client: a client that lost
    // its server crashes libjack when closed after that.
    instrument.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!e.transfer.receiving(), kWaitMs);
    QCOMPARE(e.editor.messages().status(), QStringLiteral("RECEIVE STOPPED: Halvoro:out IS GONE"));
    QCOMPARE(e.editor.dumpText(), std::string("F0 69 held "));

    // With the server gone, Receive says so and the lists are empty.
    if (stopServer) {
        e.transfer.receiveOrCancel();
        QCOMPARE(e.editor.messages().status(), QStringLiteral("CANNOT RECEIVE FROM Halvoro:out: PORT NOT FOUND"));
        e.ports.midiIn.readPorts();
        e.ports.midiOut.readPorts();
        QVERIFY(e.ports.midiIn.ports().isEmpty());
        QVERIFY(e.ports.midiOut.ports().isEmpty());
    }
}

void MidiTransferTest::sendPutsTheRecordedDumpOnThePort()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    e.editor.setDumpText(testsupport::FixtureDump(), editor::Editor::DumpForm::Binary);
    e.editor.showSetup(2);
    e.editor.setPadSelection(0, 0x24);
    e.editor.setPadSelection(23, 0x7F);
    e.editor.recordSetup(2);
    std::string expected = FixtureDumpBytes();
    expected[58 * 2 + 11] = '\x24';
    expected[58 * 2 + 11 + 2 * 23] = '\x7F';

    QVERIFY(e.chooseOutput(instrument.inName()));
    QSignalSpy sending(&e.transfer, &transfer::MidiTransfer::sendingChanged);
    e.transfer.send();
    QCOMPARE(e.editor.messages().status(), QStringLiteral("SENDING %1 BYTES TO HalvoroIn:in").arg(expected.size()));
    QVERIFY(e.transfer.sending());
    QTRY_COMPARE_WITH_TIMEOUT(e.editor.messages().status(),
                              QStringLiteral("SENT %1 BYTES TO HalvoroIn:in").arg(expected.size()), kWaitMs);
    QVERIFY(!e.transfer.sending());
    QCOMPARE(sending.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(instrument.received().size(), expected.size(), kWaitMs);
    QCOMPARE(instrument.received(), expected);
}

void MidiTransferTest::sendRefusals_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("chooseOutput");
    QTest::addColumn<QString>("status");

    const QByteArray good = QByteArray::fromStdString(testsupport::FixtureDump());
    std::string tooLarge = "F0 69 ";
    for (int i = 0; i < 16'377; ++i)
        tooLarge += "00 ";
    tooLarge += "F7 ";

    QTest::newRow("nothing loaded") << QByteArray() << true << "CANNOT SEND: NO DUMP LOADED";
    QTest::newRow("not hex pairs") << QByteArray("F0 69 0G F7 ") << true << "CANNOT SEND: DUMP IS NOT VALID HEX";
    QTest::newRow("two blanks") << QByteArray("F0 69  F7 ") << true << "CANNOT SEND: DUMP IS NOT VALID HEX";
    QTest::newRow("foreign maker") << QByteArray("F0 7E 01 F7 ") << true << "CANNOT SEND: NOT A HALVORO SYSEX";
    QTest::newRow("no sysex start") << QByteArray("69 F0 F7 ") << true << "CANNOT SEND: NOT A HALVORO SYSEX";
    QTest::newRow("no F7 at the end") << good.left(good.size() - 3) << true << "CANNOT SEND: DUMP DOES NOT END WITH F7";
    QTest::newRow("no port chosen") << good << false << "CANNOT SEND: NO OUTPUT PORT CHOSEN";
    QTest::newRow("larger than one message")
        << QByteArray::fromStdString(tooLarge) << true << "CANNOT SEND: DUMP TOO LARGE FOR ONE MESSAGE (16380 BYTES)";
    // clang-format on
}

void MidiTransferTest::sendRefusals()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, chooseOutput);
    QFETCH(QString, status);

    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    e.editor.setDumpText(text.toStdString());
    if (chooseOutput)
        QVERIFY(e.chooseOutput(instrument.inName()));
    e.transfer.send();
    QCOMPARE(e.editor.messages().status(), status);
    QVERIFY(!e.transfer.sending());
    QTest::qWait(200);
    QVERIFY(instrument.received().empty());
    QCOMPARE(e.editor.dumpText(), text.toStdString());
}

void MidiTransferTest::sendFailsWhenThePortHasGone()
{
    auto instrument = std::make_unique<JackInstrument>();
    QVERIFY(instrument->ok());
    TransferRig &e = *m_rig;
    e.editor.setDumpText(testsupport::FixtureDump());
    QVERIFY(e.chooseOutput(instrument->inName()));
    instrument.reset();
    e.transfer.send();
    QTRY_COMPARE_WITH_TIMEOUT(e.editor.messages().status(),
                              QStringLiteral("SEND TO HalvoroIn:in FAILED: PORT NOT FOUND"), kWaitMs);
    QVERIFY(!e.transfer.sending());
}

void MidiTransferTest::aSecondSendWaitsForTheFirst()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    TransferRig &e = *m_rig;
    e.editor.setDumpText(testsupport::FixtureDump());
    QVERIFY(e.chooseOutput(instrument.inName()));
    e.transfer.send();
    e.transfer.send();
    QCOMPARE(e.editor.messages().status(), QStringLiteral("CANNOT SEND: A SEND IS UNDER WAY"));
    QTRY_VERIFY_WITH_TIMEOUT(!e.transfer.sending(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(instrument.received().size(), FixtureDumpBytes().size(), kWaitMs);
    // Exactly one dump went out.
    QTest::qWait(200);
    QCOMPARE(instrument.received(), FixtureDumpBytes());
}

void MidiTransferTest::chosenPortsAreRememberedByName()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    QVERIFY(m_rig->chooseInput(instrument.outName()));
    QVERIFY(m_rig->chooseOutput(instrument.inName()));

    // The next run knows both without reading a list.
    TransferRig next(m_folder->path());
    QCOMPARE(next.ports.midiIn.chosenName(), QStringLiteral("Halvoro:out"));
    QCOMPARE(next.ports.midiOut.chosenName(), QStringLiteral("HalvoroIn:in"));
    QCOMPARE(next.ports.midiIn.chosenRow(), -1);
    // Matched again by name once the list is read.
    next.ports.midiIn.readPorts();
    QCOMPARE(next.ports.midiIn.ports().value(next.ports.midiIn.chosenRow()).name, QStringLiteral("Halvoro:out"));
    next.transfer.receiveOrCancel();
    QCOMPARE(next.editor.messages().status(), QStringLiteral("WAITING FOR DUMP FROM Halvoro:out"));
    // Our own ports never show up in the lists.
    next.ports.midiOut.readPorts();
    for (const midi::Port &port : next.ports.midiOut.ports())
        QVERIFY2(!port.name.startsWith(QLatin1String("Velkaro")), qPrintable(port.name));
}

void MidiTransferTest::withoutTheMidiModuleListsAreEmptyAndCommandsSaySo()
{
    // The ports are there, and remembered, but the program was installed
    // without its MIDI module.
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    QVERIFY(m_rig->chooseInput(instrument.outName()));
    QVERIFY(m_rig->chooseOutput(instrument.inName()));
    TransferRig e(m_folder->path(), QStringList{QStringLiteral("/nonexistent/libvelkaro_midi_rtmidi.so")});
    QCOMPARE(e.ports.midiIn.chosenName(), QStringLiteral("Halvoro:out"));

    e.ports.midiIn.readPorts();
    e.ports.midiOut.readPorts();
    QVERIFY(e.ports.midiIn.ports().isEmpty());
    QVERIFY(e.ports.midiOut.ports().isEmpty());

    e.transfer.receiveOrCancel();
    QCOMPARE(e.editor.messages().status(), QStringLiteral("CANNOT RECEIVE: MIDI SUPPORT NOT INSTALLED"));
    QVERIFY(!e.transfer.receiving());

    e.editor.setDumpText(testsupport::FixtureDump());
    e.transfer.send();
    QCOMPARE(e.editor.messages().status(), QStringLiteral("CANNOT SEND: MIDI SUPPORT NOT INSTALLED"));
    QVERIFY(!e.transfer.sending());
    QTest::qWait(200);
    QVERIFY(instrument.received().empty());
    QCOMPARE(e.editor.dumpText(), testsupport::FixtureDump());
}

void MidiTransferTest::theModuleIsLookedForInTheInstalledTreeThenTheBuild()
{
    const QStringList files = midi::MidiModule::DefaultFiles();
    QCOMPARE(files.size(), 2);
    // Relative to the program's folder, so an installed tree can be moved.
    const QString besideProgram = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    QVERIFY2(files[0].startsWith(besideProgram + QLatin1Char('/')), qPrintable(files[0]));
    QVERIFY2(files[0].endsWith(QStringLiteral("/velkaro/midi/") + QFileInfo(files[1]).fileName()),
             qPrintable(files[0]));
    // This test runs in the build tree: the module the build made is found.
    QVERIFY2(QFileInfo(files[1]).isFile(), qPrintable(files[1]));
    QVERIFY(midi::MidiModule().backend() != nullptr);
}

QTEST_GUILESS_MAIN(MidiTransferTest)
#include "miditransfer_test.moc"
