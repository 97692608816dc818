// Listen: pads struck on the tests' own instrument light up in the window and
// are named on the status line, through the JACK server of the CTest fixture
// (and servers of the test's own for the cases that stop one).

// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "play/kitplay.h"
#include "tests/support/fixturedump.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/openwindows.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "tests/support/temporarysettings.h"
#include "tests/support/transferrig.h"
#include "transfer/miditransfer.h"
#include "ui/overview/overview.h"
#include "ui/widgets/padselector.h"

// Qt
#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// Std
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using testsupport::ChoosePort;
using testsupport::JackInstrument;
using testsupport::Program;

constexpr int kWaitMs = 10'000;
// The setup shown while the pads are struck: setup 3.
constexpr int kShownSetup = 2;

QByteArray Hex(const char *pairs)
{
    return QByteArray::fromHex(pairs);
}

QList<QByteArray> Messages(const QStringList &hex)
{
    QList<QByteArray> messages;
    for (const QString &pairs : hex)
        messages.append(QByteArray::fromHex(pairs.toLatin1()));
    return messages;
}

using PadNotes = QList<QPair<QString, int>>;

// The resident memory of this process, in KiB.
long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

class ListenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hitsLightTheirPadsAndSayWhich_data();
    void hitsLightTheirPadsAndSayWhich();
    void theOverviewLightsTheShownSetupsRow();
    void focusFollowsAHitOnlyFromAPadSelector_data();
    void focusFollowsAHitOnlyFromAPadSelector();
    void listenIsAToggleThatSaysWhatItDoes();
    void oneInputServesListenAndReceive();
    void listeningFollowsTheChosenInput();
    void losingTheInputStopsListening_data();
    void losingTheInputStopsListening();
    void listeningKeepsUpWithTenThousandNotes();

private:
    // Setup 3 of the fixture dump shown, every pad then set to note 0 but
    // those given, each chosen as a user chooses it.
    void showPads(const PadNotes &notes);
    ui::PadSelector *pad(const QString &name) { return m_program->find<ui::PadSelector>(name); }
    QPushButton *listenButton() { return m_program->find<QPushButton>(QStringLiteral("Listen")); }
    play::NoteListener &listener() { return m_program->program.kit().listener(); }
    // Listen switched on, on the instrument's port, as a user does.
    bool listenTo(const JackInstrument &instrument);
    // The pixels just outside each pad selector's left edge, where its glow
    // is drawn, by pad name.
    QMap<QString, QRgb> besidePads();

    testsupport::ProgramInFolder m_program;
};

void ListenTest::initTestCase()
{
    const QString problem = testsupport::MidiServerProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void ListenTest::init()
{
    testsupport::FreshSettings();
    QVERIFY(m_program.start());
}

void ListenTest::cleanup()
{
    m_program.stop();
}

void ListenTest::showPads(const PadNotes &notes)
{
    m_program->editor.setDumpText(testsupport::FixtureDump());
    m_program->editor.showSetup(kShownSetup);
    for (const std::string_view name : dump::kPadOrder) {
        ui::PadSelector *selector = pad(QString::fromLatin1(name.data(), 2));
        int note = 0;
        for (const auto &[padName, padNote] : notes)
            if (padName == selector->objectName())
                note = padNote;
        selector->setCurrentIndex(note);
        emit selector->activated(note);
    }
}

bool ListenTest::listenTo(const JackInstrument &instrument)
{
    if (!ChoosePort(m_program->ports.midiIn, instrument.outName()))
        return false;
    QTest::mouseClick(listenButton(), Qt::LeftButton);
    return listenButton()->isChecked() && instrument.waitUntilListenedTo();
}

QMap<QString, QRgb> ListenTest::besidePads()
{
    const QImage shot = m_program->form.grab().toImage();
    QMap<QString, QRgb> pixels;
    for (const std::string_view name : dump::kPadOrder) {
        const ui::PadSelector *selector = pad(QString::fromLatin1(name.data(), 2));
        const QRect place = selector->geometry();
        pixels.insert(selector->objectName(), shot.pixel(place.left() - 2, place.center().y()));
    }
    return pixels;
}

void ListenTest::hitsLightTheirPadsAndSayWhich_data()
{
    // clang-format off
    QTest::addColumn<PadNotes>("notes");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("lit");
    QTest::addColumn<int>("hits");

    const PadNotes shared = {{"T1", 36}, {"E1", 38}, {"T2", 38}};
    const PadNotes threeShare = {{"E1", 38}, {"T2", 38}, {"C3", 38}};
    QTest::newRow("one pad, channel 10") << shared << QStringList{"992460"}
                                         << "PAD T1: NOTE 36, VELOCITY 96" << QStringList{"T1"} << 1;
    QTest::newRow("two pads share a note, channel 1") << shared << QStringList{"902660"}
        << "PADS E1 AND T2: NOTE 38, VELOCITY 96" << QStringList{"E1", "T2"} << 1;
    QTest::newRow("three pads share a note, channel 16") << threeShare << QStringList{"9F2660"}
        << "PADS E1, T2 AND C3: NOTE 38, VELOCITY 96" << QStringList{"E1", "T2", "C3"} << 1;
    QTest::newRow("a note no pad of the shown setup sends") << shared << QStringList{"992860"}
        << "NOTE 40, VELOCITY 96: NO PAD OF SETUP 3 SENDS IT" << QStringList{} << 1;
    // Each of these changes nothing; the last hit shows they all came through.
    QTest::newRow("note off, velocity 0, clock, sensing, controller, then a hit")
        << shared << QStringList{"892440", "992400", "F8", "FE", "B90764", "C905", "F0697F01F7", "99267F"}
        << "PADS E1 AND T2: NOTE 38, VELOCITY 127" << QStringList{"E1", "T2"} << 1;
    QTest::newRow("several hits: the last is said, every one lit")
        << shared << QStringList{"992401", "95267F"}
        << "PADS E1 AND T2: NOTE 38, VELOCITY 127" << QStringList{"T1", "E1", "T2"} << 2;
    // clang-format on
}

void ListenTest::hitsLightTheirPadsAndSayWhich()
{
    QFETCH(PadNotes, notes);
    QFETCH(QStringList, played);
    QFETCH(QString, status);
    QFETCH(QStringList, lit);
    QFETCH(int, hits);

    JackInstrument instrument;
    QVERIFY(instrument.ok());
    showPads(notes);
    m_program->form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->form));
    const QMap<QString, QRgb> dark = besidePads();
    QVERIFY(listenTo(instrument));
    QCOMPARE(m_program->editor.messages().status(), QStringLiteral("LISTENING TO Halvoro:out"));
    QSignalSpy heard(&listener(), &play::NoteListener::hit);

    instrument.play(Messages(played));
    QTRY_COMPARE_WITH_TIMEOUT(heard.count(), hits, kWaitMs);
    QCOMPARE(m_program->editor.messages().status(), status);
    QLabel *statusLine = m_program->find<QLabel>(QStringLiteral("Status"));
    QCOMPARE(statusLine->text(), status);
    // A screen reader reads it there as every outcome.
    QCOMPARE(QAccessible::queryAccessibleInterface(statusLine)->text(QAccessible::Description), status);

    // Lit in the window: the glow drawn beside exactly these selectors.
    const QMap<QString, QRgb> now = besidePads();
    QStringList glowing;
    for (const std::string_view name : dump::kPadOrder) {
        const QString padName = QString::fromLatin1(name.data(), 2);
        if (now[padName] != dark[padName])
            glowing << padName;
        QCOMPARE(m_program->program.kit().lights().strength(dump::PadIndex(name)) > 0.0, lit.contains(padName));
    }
    std::sort(glowing.begin(), glowing.end());
    std::sort(lit.begin(), lit.end());
    QCOMPARE(glowing, lit);
    // ... and dark again within about half a second.
    QTRY_VERIFY_WITH_TIMEOUT(!m_program->program.kit().lights().anyLit(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(besidePads(), dark, kWaitMs);
    // A SysEx while Receive is not armed is no dump.
    QCOMPARE(m_program->editor.dumpText(), testsupport::FixtureDump());
}

void ListenTest::theOverviewLightsTheShownSetupsRow()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    showPads({{"E1", 38}, {"T2", 38}});
    m_program->form.Overview_Click();
    const QList<ui::Overview *> overviews = testsupport::OpenWindows<ui::Overview>();
    QVERIFY(!overviews.isEmpty());
    ui::Overview *overview = overviews.last();
    QTableView *table = overview->table();
    QVERIFY(QTest::qWaitForWindowExposed(table));
    auto cells = [table] {
        const QImage shot = table->viewport()->grab().toImage();
        QMap<QPair<int, int>, QImage> images;
        for (int row = 0; row < dump::kSetupCount; ++row)
            for (int column = 0; column < dump::kPadCount; ++column)
                images.insert({row, column}, shot.copy(table->visualRect(table->model()->index(row, column))));
        return images;
    };
    const auto dark = cells();
    QVERIFY(listenTo(instrument));
    instrument.play({Hex("992660")});
    QTRY_COMPARE_WITH_TIMEOUT(m_program->editor.messages().status(),
                              QStringLiteral("PADS E1 AND T2: NOTE 38, VELOCITY 96"), kWaitMs);
    const auto now = cells();
    QStringList changed;
    for (auto cell = now.cbegin(); cell != now.cend(); ++cell)
        if (cell.value() != dark.value(cell.key()))
            changed << QStringLiteral("%1:%2")
                           .arg(cell.key().first)
                           .arg(table->model()->headerData(cell.key().second, Qt::Horizontal).toString());
    // The overview's columns run by family, T before E.
    QCOMPARE(changed, (QStringList{"2:T2", "2:E1"}));
    QTRY_VERIFY_WITH_TIMEOUT(cells() == dark, kWaitMs);
}

void ListenTest::focusFollowsAHitOnlyFromAPadSelector_data()
{
    // clang-format off
    QTest::addColumn<QString>("focusBefore");
    QTest::addColumn<QByteArray>("played");
    QTest::addColumn<QString>("focusAfter");

    // E1 and T2 send 38; T2 comes first in the Tab order.
    QTest::newRow("from another pad, to the first pad hit") << "T1" << Hex("992660") << "T2";
    QTest::newRow("from one of the pads hit, to the first of them") << "E1" << Hex("992660") << "T2";
    QTest::newRow("from another pad, to the one pad hit") << "E1" << Hex("992460") << "T1";
    QTest::newRow("a note no pad sends leaves it") << "R4" << Hex("992860") << "R4";
    QTest::newRow("never from a button") << "Quit" << Hex("992660") << "Quit";
    QTest::newRow("never from the name box") << "Namebox" << Hex("992660") << "Namebox";
    QTest::newRow("never from the MIDI strip") << "MidiInputPorts" << Hex("992660") << "MidiInputPorts";
    // clang-format on
}

void ListenTest::focusFollowsAHitOnlyFromAPadSelector()
{
    QFETCH(QString, focusBefore);
    QFETCH(QByteArray, played);
    QFETCH(QString, focusAfter);

    JackInstrument instrument;
    QVERIFY(instrument.ok());
    showPads({{"T1", 36}, {"E1", 38}, {"T2", 38}});
    m_program->showAndActivate();
    QVERIFY(listenTo(instrument));
    QWidget *before = m_program->find<QWidget>(focusBefore);
    before->setFocus();
    QCOMPARE(QApplication::focusWidget(), before);
    QSignalSpy heard(&listener(), &play::NoteListener::hit);
    instrument.play({played});
    QTRY_COMPARE_WITH_TIMEOUT(heard.count(), 1, kWaitMs);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);

    // The arrow keys then change the pad just hit.
    if (auto *selector = qobject_cast<ui::PadSelector *>(QApplication::focusWidget())) {
        const int padIndex = dump::PadIndex(selector->objectName().toStdString());
        const int note = m_program->editor.padSelection(padIndex);
        QTest::keyClick(selector, Qt::Key_Down);
        QCOMPARE(m_program->editor.padSelection(padIndex), note + 1);
    }
}

void ListenTest::listenIsAToggleThatSaysWhatItDoes()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    m_program->showAndActivate();
    QPushButton *listen = listenButton();
    QVERIFY(listen->isCheckable());
    // Off at start.
    QVERIFY(!listen->isChecked());
    QVERIFY(!listener().listening());

    // With no input chosen it says so and stays off.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(m_program->editor.messages().status(), QStringLiteral("CANNOT LISTEN: NO INPUT PORT CHOSEN"));
    QVERIFY(!listen->isChecked());

    QVERIFY(ChoosePort(m_program->ports.midiIn, instrument.outName()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(m_program->editor.messages().status(), QStringLiteral("LISTENING TO Halvoro:out"));
    QVERIFY(listen->isChecked());
    QVERIFY(listener().listening());
    QTRY_COMPARE_WITH_TIMEOUT(instrument.listeners(), 1, kWaitMs);

    // Off again: the input closes and nothing is said.
    m_program->messages.setStatus(QStringLiteral("BEFORE"));
    QTest::mouseClick(listen, Qt::LeftButton);
    QVERIFY(!listen->isChecked());
    QVERIFY(!listener().listening());
    QCOMPARE(m_program->editor.messages().status(), QStringLiteral("BEFORE"));
    QTRY_COMPARE_WITH_TIMEOUT(instrument.listeners(), 0, kWaitMs);
    QSignalSpy heard(&listener(), &play::NoteListener::hit);
    instrument.play({Hex("992460")});
    QTest::qWait(300);
    QCOMPARE(heard.count(), 0);
}

void ListenTest::oneInputServesListenAndReceive()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    showPads({{"T1", 36}});
    const std::string held = m_program->editor.dumpText();
    QVERIFY(listenTo(instrument));
    m_program->midi.receiveOrCancel();
    QVERIFY(m_program->midi.receiving());
    QCOMPARE(instrument.listeners(), 1);

    QSignalSpy heard(&listener(), &play::NoteListener::hit);
    const std::string bytes = testsupport::FixtureDumpBytes();
    instrument.play({Hex("992460"), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))});
    QTRY_VERIFY_WITH_TIMEOUT(!m_program->midi.receiving(), kWaitMs);
    QCOMPARE(heard.count(), 1);
    QCOMPARE(m_program->editor.messages().status(),
             QStringLiteral("RECEIVED %1 BYTES FROM Halvoro:out").arg(bytes.size()));
    QCOMPARE(m_program->editor.messages().fileLine(), QStringLiteral("Sysex Received And Verified"));

    // Listening goes on through the same input.
    QVERIFY(listener().listening());
    QVERIFY(listenButton()->isChecked());
    QCOMPARE(instrument.listeners(), 1);
    instrument.play({Hex("99297F")});
    QTRY_COMPARE_WITH_TIMEOUT(heard.count(), 2, kWaitMs);
    QCOMPARE(heard.last().at(0).toInt(), 0x29);

    // Listening off while Receive waits leaves Receive its input.
    m_program->midi.receiveOrCancel();
    QTest::mouseClick(listenButton(), Qt::LeftButton);
    QVERIFY(m_program->midi.receiving());
    QCOMPARE(instrument.listeners(), 1);
    instrument.play({Hex("992460")});
    QTest::qWait(300);
    QCOMPARE(heard.count(), 2);
}

void ListenTest::listeningFollowsTheChosenInput()
{
    JackInstrument first;
    JackInstrument second("Other");
    QVERIFY(first.ok() && second.ok());
    showPads({{"T1", 36}});
    QVERIFY(listenTo(first));
    QSignalSpy heard(&listener(), &play::NoteListener::hit);
    QVERIFY(ChoosePort(m_program->ports.midiIn, second.outName()));
    QCOMPARE(m_program->editor.messages().status(), QStringLiteral("LISTENING TO Other:out"));
    QVERIFY(second.waitUntilListenedTo());
    QTRY_COMPARE_WITH_TIMEOUT(first.listeners(), 0, kWaitMs);
    second.play({Hex("992460")});
    QTRY_COMPARE_WITH_TIMEOUT(heard.count(), 1, kWaitMs);
    QCOMPARE(m_program->editor.messages().status(), QStringLiteral("PAD T1: NOTE 36, VELOCITY 96"));
}

void ListenTest::losingTheInputStopsListening_data()
{
    // clang-format off
    QTest::addColumn<bool>("stopServer");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("receiving");
    QTest::addColumn<QString>("status");

    QTest::newRow("instrument leaves") << false << true << false << "LISTENING STOPPED: Halvoro:out IS GONE";
    QTest::newRow("server stops") << true << true << false << "LISTENING STOPPED: Halvoro:out IS GONE";
    QTest::newRow("instrument leaves while Receive waits too")
        << false << true << true << "RECEIVE AND LISTENING STOPPED: Halvoro:out IS GONE";
    // The listener there but not listening says nothing of itself.
    QTest::newRow("instrument leaves while Receive alone waits")
        << false << false << true << "RECEIVE STOPPED: Halvoro:out IS GONE";
    // clang-format on
}

void ListenTest::losingTheInputStopsListening()
{
    QFETCH(bool, stopServer);
    QFETCH(bool, listening);
    QFETCH(bool, receiving);
    QFETCH(QString, status);

    testsupport::OwnJackServer server(QStringLiteral("velkaro-listen-%1").arg(QCoreApplication::applicationPid()));
    QVERIFY(server.up());
    auto instrument = std::make_unique<JackInstrument>();
    QVERIFY(instrument->ok());
    // Gone before the server, on every way out: see the transfer's tests.
    Program program(m_program.folder());
    transfer::MidiTransfer &transfer = program.midi;
    QVERIFY(ChoosePort(program.ports.midiIn, instrument->outName()));
    auto *listen = program.find<QPushButton>(QStringLiteral("Listen"));
    if (listening)
        QTest::mouseClick(listen, Qt::LeftButton);
    QCOMPARE(listen->isChecked(), listening);
    if (receiving)
        transfer.receiveOrCancel();
    QCOMPARE(transfer.receiving(), receiving);

    if (stopServer)
        server.stop();
    instrument.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!listen->isChecked() && !transfer.receiving(), kWaitMs);
    QCOMPARE(program.editor.messages().status(), status);
    QVERIFY(!program.program.kit().listener().listening());
    QVERIFY(!transfer.receiving());
    QVERIFY(!QApplication::activeModalWidget());
}

void ListenTest::listeningKeepsUpWithTenThousandNotes()
{
    constexpr int kNotes = 10'000;
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    showPads({{"T1", 36}, {"E1", 38}, {"T2", 38}});
    m_program->form.show();
    QVERIFY(listenTo(instrument));
    // Every note counted, in order: none twice, none out of turn. Note i is
    // 36 + i % 3 at velocity 1 + i % 127, so a note tells which it can be.
    int heard = 0;
    int next = 0;
    int outOfOrder = 0;
    long residentAfterWarmUp = 0;
    connect(&listener(), &play::NoteListener::hit, this, [&](int note, int velocity, const QList<int> &) {
        int i = next;
        while (i < next + 3 * 127 && (note != 36 + i % 3 || velocity != 1 + i % 127))
            ++i;
        if (i == next + 3 * 127)
            ++outOfOrder;
        else
            next = i + 1;
        if (++heard == 1000)
            residentAfterWarmUp = ResidentKiB();
    });
    // A thousand a second from a thread of its own, while the window runs.
    std::atomic<bool> done = false;
    std::thread drummer([&instrument, &done] {
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < kNotes; ++i) {
            const char message[] = {static_cast<char>(0x99), static_cast<char>(36 + i % 3),
                                    static_cast<char>(1 + i % 127)};
            instrument.play({QByteArray(message, 3)});
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
        }
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 60'000);
    drummer.join();
    // A JACK server without realtime priority drops the MIDI of a client that
    // misses its cycle, which a loaded machine makes happen now and then and
    // nothing tells either end; the program's own path must lose nothing
    // else, keep the order and count no note twice.
    QTest::qWait(kWaitMs / 10);
    QTRY_VERIFY2_WITH_TIMEOUT(heard >= kNotes * 99 / 100, qPrintable(QStringLiteral("%1 heard").arg(heard)), kWaitMs);
    QVERIFY(heard <= kNotes);
    QCOMPARE(outOfOrder, 0);
    QVERIFY(listener().listening());
    // Flat: the nine thousand notes after the first thousand left nothing
    // behind. AddressSanitizer keeps freed memory in quarantine, so there the
    // resident size grows by design and its leak check stands in for this.
#if !defined(__SANITIZE_ADDRESS__) && !defined(VELKARO_ADDRESS_SANITIZER)
    const long growth = ResidentKiB() - residentAfterWarmUp;
    QVERIFY2(growth < 1024, qPrintable(QStringLiteral("%1 KiB more").arg(growth)));
#else
    Q_UNUSED(residentAfterWarmUp);
#endif
}

QTEST_MAIN(ListenTest)
#include "listen_test.moc"
