// Play to: the note chosen on a pad sounds on the tests' own instrument,
// through the JACK server of the CTest fixture (and servers of the test's own
// for the case that stops one), and every Note On gets its Note Off.

// lib
#include "editor/editor.h"
#include "play/kitplay.h"
#include "tests/support/fixturedump.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "tests/support/temporarysettings.h"
#include "tests/support/transferrig.h"
#include "ui/widgets/padselector.h"

// Qt
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

// Std
#include <chrono>
#include <memory>
#include <thread>

namespace {

using testsupport::JackInstrument;
using testsupport::Program;

constexpr int kWaitMs = 10'000;

QByteArray Hex(const char *pairs)
{
    return QByteArray::fromHex(pairs);
}

QByteArray Received(const JackInstrument &instrument)
{
    const std::string bytes = instrument.received();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Waits for the bytes without running the event loop: whatever comes meanwhile
// was sent before, never by a timer.
bool WaitForBytes(const JackInstrument &instrument, qsizetype count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (Received(instrument).size() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Received(instrument).size() >= count;
}

// Chooses the entry of that text with the arrow keys, as a user would: a
// port list read as it opens, or the channels.
bool ChooseWithKeys(QComboBox *list, const QString &text)
{
    list->showPopup();
    list->hidePopup();
    list->setFocus();
    const int row = list->findText(text);
    if (row < 0)
        return false;
    while (list->currentIndex() != row)
        QTest::keyClick(list, list->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    return list->currentText() == text;
}

bool MidiModuleLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libvelkaro_midi_rtmidi");
}

} // namespace

class PlayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // First: no other case has loaded the MIDI module yet.
    void nothingIsPlayedWithoutAPort();
    void choosingANotePlaysIt_data();
    void choosingANotePlaysIt();
    void theNoteEndsAtOnceWhen_data();
    void theNoteEndsAtOnceWhen();
    void aGonePortIsSaidOnceAndOwedItsNoteOff();
    void aNoteOffOwedWhenTheServerStopsGoesOutWhenItIsBack();
    void playToAndChannelAreRemembered();
    void withNoServerTheListSaysSo();

private:
    play::NotePlayer &player(Program &program) { return program.program.kit().player(); }
    // Setup 3 of the fixture dump shown, T1 on note 35.
    void showPads(Program &program);
    bool playTo(Program &program, const QString &name);

    testsupport::ProgramInFolder m_program;
};

void PlayTest::initTestCase()
{
    const QString problem = testsupport::MidiServerProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void PlayTest::init()
{
    testsupport::FreshSettings();
    QVERIFY(m_program.start());
}

void PlayTest::cleanup()
{
    m_program.stop();
}

void PlayTest::showPads(Program &program)
{
    program.editor.setDumpText(testsupport::FixtureDump());
    program.editor.showSetup(2);
    program.find<ui::PadSelector>(QStringLiteral("T1"))->setCurrentIndex(35);
    program.editor.setPadSelection(dump::PadIndex("T1"), 35);
}

bool PlayTest::playTo(Program &program, const QString &name)
{
    player(program).choosePort(testsupport::ListedRow(program.ports.playTo, name));
    return program.ports.playTo.chosenName() == name;
}

void PlayTest::nothingIsPlayedWithoutAPort()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    showPads(*m_program);
    m_program->showAndActivate();
    auto *t1 = m_program->find<ui::PadSelector>(QStringLiteral("T1"));
    t1->setFocus();
    QTest::keyClick(t1, Qt::Key_Down);
    QTest::keyClick(t1, Qt::Key_Return);
    QCOMPARE(m_program->editor.padSelection(dump::PadIndex("T1")), 36);
    QTest::qWait(400);
    QVERIFY(instrument.received().empty());
    QCOMPARE(m_program->editor.messages().status(), QString());
    // Not even loaded: nothing of MIDI runs until it is asked for.
    QVERIFY(!MidiModuleLoaded());
}

void PlayTest::choosingANotePlaysIt_data()
{
    // clang-format off
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("arrow key, channel 10") << 10 << "down" << Hex("992464" "892440");
    QTest::newRow("mouse in the open list") << 10 << "mouse" << Hex("992864" "892840");
    QTest::newRow("Enter plays the note again") << 10 << "enter" << Hex("992364" "892340");
    QTest::newRow("keypad Enter too") << 10 << "keypad enter" << Hex("992364" "892340");
    QTest::newRow("channel 1") << 1 << "down" << Hex("902464" "802440");
    QTest::newRow("channel 16") << 16 << "down" << Hex("9F2464" "8F2440");
    // clang-format on
}

void PlayTest::choosingANotePlaysIt()
{
    QFETCH(int, channel);
    QFETCH(QString, how);
    QFETCH(QByteArray, sent);

    JackInstrument instrument;
    QVERIFY(instrument.ok());
    showPads(*m_program);
    m_program->showAndActivate();
    QVERIFY(ChooseWithKeys(m_program->find<QComboBox>(QStringLiteral("PlayToPorts")), instrument.inName()));
    auto *channels = m_program->find<QComboBox>(QStringLiteral("PlayChannel"));
    QCOMPARE(channels->currentText(), QStringLiteral("10"));
    QVERIFY(ChooseWithKeys(channels, QString::number(channel)));
    QCOMPARE(player(*m_program).channel(), channel);

    auto *t1 = m_program->find<ui::PadSelector>(QStringLiteral("T1"));
    t1->setFocus();
    if (how == QLatin1String("down")) {
        QTest::keyClick(t1, Qt::Key_Down);
    } else if (how == QLatin1String("mouse")) {
        t1->showPopup();
        QAbstractItemView *list = t1->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QModelIndex entry = list->model()->index(40, 0);
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    } else if (how == QLatin1String("enter")) {
        QTest::keyClick(t1, Qt::Key_Return);
    } else {
        QTest::keyClick(t1, Qt::Key_Enter, Qt::KeypadModifier);
    }
    QTRY_COMPARE_WITH_TIMEOUT(Received(instrument).size(), sent.size(), kWaitMs);
    QTest::qWait(100);
    QCOMPARE(Received(instrument).toHex(' '), sent.toHex(' '));
    QCOMPARE(m_program->editor.padSelection(dump::PadIndex("T1")), static_cast<int>(sent[1]));
    QCOMPARE(player(*m_program).soundingCount(), 0);
}

void PlayTest::theNoteEndsAtOnceWhen_data()
{
    // clang-format off
    QTest::addColumn<QString>("what");
    QTest::newRow("the port changes") << "port";
    QTest::newRow("the channel changes") << "channel";
    QTest::newRow("the program quits") << "quit";
    // clang-format on
}

void PlayTest::theNoteEndsAtOnceWhen()
{
    QFETCH(QString, what);

    JackInstrument instrument;
    JackInstrument other("Other");
    QVERIFY(instrument.ok() && other.ok());
    showPads(*m_program);
    QVERIFY(playTo(*m_program, instrument.inName()));
    auto *t1 = m_program->find<ui::PadSelector>(QStringLiteral("T1"));
    QTest::keyClick(t1, Qt::Key_Down);
    QVERIFY(WaitForBytes(instrument, 3));
    QCOMPARE(player(*m_program).soundingCount(), 1);

    // No event is run from here on: the Note Off leaves with the change
    // itself, not with the timer that ends a note.
    if (what == QLatin1String("port")) {
        QVERIFY(playTo(*m_program, other.inName()));
        QCOMPARE(player(*m_program).soundingCount(), 0);
    } else if (what == QLatin1String("channel")) {
        player(*m_program).chooseChannel(1);
        QCOMPARE(player(*m_program).soundingCount(), 0);
    } else {
        m_program.quit();
    }
    QVERIFY(WaitForBytes(instrument, 6));
    QCOMPARE(Received(instrument).toHex(' '),
             Hex("992464"
                 "892440")
                 .toHex(' '));
    QVERIFY(other.received().empty());
}

void PlayTest::aGonePortIsSaidOnceAndOwedItsNoteOff()
{
    auto instrument = std::make_unique<JackInstrument>();
    QVERIFY(instrument->ok());
    showPads(*m_program);
    QVERIFY(playTo(*m_program, instrument->inName()));
    instrument.reset();

    QSignalSpy said(&m_program->messages, &editor::Messages::statusChanged);
    auto *t1 = m_program->find<ui::PadSelector>(QStringLiteral("T1"));
    QTest::keyClick(t1, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(m_program->editor.messages().status(),
                              QStringLiteral("CANNOT PLAY TO HalvoroIn:in: PORT GONE"), kWaitMs);
    QTest::keyClick(t1, Qt::Key_Down);
    QTest::keyClick(t1, Qt::Key_Return);
    QTest::qWait(500);
    // Once, on the status line, never in a box.
    QCOMPARE(said.count(), 1);
    QVERIFY(m_program->box.shown.empty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(player(*m_program).owedCount(), 1);

    // Back again: the Note Off it was owed comes first.
    JackInstrument back;
    QVERIFY(back.ok());
    QTest::keyClick(t1, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(Received(back).size(), 9, kWaitMs);
    QCOMPARE(Received(back).toHex(' '),
             Hex("892440"
                 "992664"
                 "892640")
                 .toHex(' '));
    QCOMPARE(player(*m_program).owedCount(), 0);
}

void PlayTest::aNoteOffOwedWhenTheServerStopsGoesOutWhenItIsBack()
{
    const QString name = QStringLiteral("velkaro-play-%1").arg(QCoreApplication::applicationPid());
    testsupport::OwnJackServer server(name);
    QVERIFY(server.up());
    auto instrument = std::make_unique<JackInstrument>();
    QVERIFY(instrument->ok());
    // Gone before the servers, on every way out.
    auto program = std::make_unique<Program>(m_program.folder());
    showPads(*program);
    QVERIFY(playTo(*program, instrument->inName()));
    QTest::keyClick(program->find<ui::PadSelector>(QStringLiteral("T1")), Qt::Key_Down);
    QVERIFY(WaitForBytes(*instrument, 3));

    // Stopped before the Note Off was due; the instrument's clients closed
    // before the editor opens another (see the transfer's tests).
    server.stop();
    instrument.reset();
    QTRY_COMPARE_WITH_TIMEOUT(program->editor.messages().status(),
                              QStringLiteral("CANNOT PLAY TO HalvoroIn:in: PORT GONE"), kWaitMs);
    QCOMPARE(player(*program).owedCount(), 1);

    testsupport::OwnJackServer again(name);
    QVERIFY(again.up());
    JackInstrument back;
    QVERIFY(back.ok());
    // Quitting gives it one last try.
    program.reset();
    QVERIFY(WaitForBytes(back, 3));
    QCOMPARE(Received(back).toHex(' '), Hex("892440").toHex(' '));
}

void PlayTest::playToAndChannelAreRemembered()
{
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    m_program->showAndActivate();
    // The access keys reach both.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("PlayToPorts"));
    QVERIFY(ChooseWithKeys(m_program->find<QComboBox>(QStringLiteral("PlayToPorts")), instrument.inName()));
    // The port open to play to, and the client that hears its notes leave,
    // are the program's own: the list holds the instrument alone.
    midi::PortChoice &playTo = m_program->ports.playTo;
    playTo.readPorts();
    QStringList listed;
    for (const midi::Port &port : playTo.ports())
        listed << port.name;
    QCOMPARE(listed, QStringList{instrument.inName()});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("PlayChannel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(player(*m_program).channel(), 9);

    // The next start shows both without reading any list.
    Program next(m_program.folder());
    auto *ports = next.find<QComboBox>(QStringLiteral("PlayToPorts"));
    QCOMPARE(ports->count(), 1);
    QCOMPARE(ports->currentText(), QStringLiteral("HalvoroIn:in"));
    QCOMPARE(next.find<QComboBox>(QStringLiteral("PlayChannel"))->currentText(), QStringLiteral("9"));
    QCOMPARE(player(next).channel(), 9);
    // Matched again by name once the list is read.
    next.ports.playTo.readPorts();
    QCOMPARE(next.ports.playTo.ports().value(next.ports.playTo.chosenRow()).name, QStringLiteral("HalvoroIn:in"));
    QCOMPARE(ports->currentText(), QStringLiteral("HalvoroIn:in"));
}

void PlayTest::withNoServerTheListSaysSo()
{
    const testsupport::ServerNamed noServer("velkaro-no-such-server");
    auto *list = m_program->find<QComboBox>(QStringLiteral("PlayToPorts"));
    QCOMPARE(list->count(), 0);
    list->showPopup();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentText(), QStringLiteral("No MIDI ports"));
    QVERIFY(!qobject_cast<QStandardItemModel *>(list->model())->item(0)->isEnabled());
    list->hidePopup();
    // The channel starts at the drums' own.
    QCOMPARE(m_program->find<QComboBox>(QStringLiteral("PlayChannel"))->currentText(), QStringLiteral("10"));
}

QTEST_MAIN(PlayTest)
#include "play_test.moc"
