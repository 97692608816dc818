// The hits window: notes played on the tests' own instrument through the JACK
// server of the CTest fixture (and PipeWire) become rows with their flags and
// each pad's figures and strip; Learn gives the focused pad the note played;
// Save log writes the CSV beside the dump.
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
#include "tests/support/readfile.h"
#include "tests/support/temporarysettings.h"
#include "tests/support/timedburst.h"
#include "tests/support/timedjackoutput.h"
#include "tests/support/transferrig.h"
#include "ui/hits/hitsmodel.h"
#include "ui/hits/hitswindow.h"
#include "ui/hits/padfigure.h"
#include "ui/widgets/padselector.h"

// Qt
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// Std
#include <algorithm>
#include <cstddef>

namespace {

using testsupport::ChoosePort;
using testsupport::JackInstrument;

// Upper bound for each QTRY wait whose result has to make the round trip through the JACK server.
// QTRY polls and returns as soon as the condition holds, so a passing test waits only as long as
// delivery takes; the 10'000 ms is spent only when a test fails.
constexpr int kWaitMs = 10'000;

// Builds one raw MIDI message per hex string, keeping the order given. For example, "992664"
// becomes the three bytes 0x99, 0x26, 0x64. An empty list plays nothing.
QList<QByteArray> Messages(const QStringList &hex)
{
    QList<QByteArray> messages;
    for (const QString &pairs : hex)
        messages.append(QByteArray::fromHex(pairs.toLatin1()));
    return messages;
}

} // namespace

// Each test gets a fresh program and fresh settings from init(), and loses them again in
// cleanup(). A test that needs pad notes must therefore call showPads() itself, and a test that
// needs MIDI input must open its own instrument.
class HitsTest : public QObject
{
    Q_OBJECT

private slots:
    // Stops the whole run once, with the server's own problem text, when the MIDI server cannot be
    // used. Otherwise every MIDI test would fail separately on its timeout.
    void initTestCase();
    void init();
    void cleanup();

    void openedFromThePlayRowAndTheOverview();
    void playedNotesBecomeFlaggedRows_data();
    void playedNotesBecomeFlaggedRows();
    void aBurstKeepsItsGapsWhileTheWindowIsBusy();
    void theNewestRowStaysInViewUntilScrolledAway();
    void aPadAt127FillsItsStrip();
    void learnGivesTheFocusedPadTheNotePlayed();
    void saveLogWritesTheRowsBesideTheDump();
    void clearEmptiesLogAndFigures();

private:
    // Clicks HitLog and returns the newest hits window, or null if none opened.
    ui::HitsWindow *openHits();
    // Returns true only when three things hold: the instrument's port was found, Listen ended up
    // checked, and the instrument reports that its output is being read.
    bool listenTo(const JackInstrument &instrument);
    // Returns the display text of one cell of the hits table, so numbers arrive as strings (for
    // example "0.0").
    QString cell(int row, int column);
    // Feeds hits straight into the recorder, with no MIDI involved. The arguments are note,
    // velocity, time and pad indexes. From the save test, times of 1000000 and 1002500 show as 0.0
    // and 2.5 ms, so a step of 1000 is one millisecond.
    play::HitRecorder &recorder() { return m_program->program.kit().hits(); }
    ui::PadSelector *pad(const QString &name) { return m_program->find<ui::PadSelector>(name); }
    // T1 on 36, T2 on 38, T3 on 45 in the shown setup, every other pad on 0.
    void showPads();

    testsupport::ProgramInFolder m_program;
    // Reset in init() so that a test which never opens the window cannot reach the previous test's
    // window.
    ui::HitsWindow *m_hits = nullptr;
};

void HitsTest::initTestCase()
{
    const QString problem = testsupport::MidiServerProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void HitsTest::init()
{
    // Settings are reset before the program starts, so the program reads the fresh values and not
    // those left by the previous test.
    testsupport::FreshSettings();
    QVERIFY(m_program.start());
    m_hits = nullptr;
}

void HitsTest::cleanup()
{
    m_program.stop();
}

void HitsTest::showPads()
{
    // A dump and a shown setup are needed before the selectors can hold notes; without them the
    // pads map nothing.
    m_program->editor.setDumpText(testsupport::FixtureDump());
    m_program->editor.showSetup(0);
    for (const std::string_view name : dump::kPadOrder) {
        // Each kPadOrder name is read as exactly two Latin-1 characters, which is also the
        // selector's object name (for example "T1").
        ui::PadSelector *selector = pad(QString::fromLatin1(name.data(), 2));
        const int note = name == "T1" ? 36 : name == "T2" ? 38 : name == "T3" ? 45 : 0;
        // setCurrentIndex alone does not emit activated() in Qt. The signal is emitted here so the
        // editor takes the note through the same path as a user's choice.
        selector->setCurrentIndex(note);
        emit selector->activated(note);
    }
}

ui::HitsWindow *HitsTest::openHits()
{
    // When more than one hits window exists, the last one listed is taken as the one just opened.
    QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("HitLog")), Qt::LeftButton);
    const QList<ui::HitsWindow *> hits = testsupport::OpenWindows<ui::HitsWindow>();
    return hits.isEmpty() ? nullptr : hits.last();
}

bool HitsTest::listenTo(const JackInstrument &instrument)
{
    // Fails when the instrument's port is not among the program's MIDI inputs, and in that case
    // Listen is never pressed.
    if (!ChoosePort(m_program->ports.midiIn, instrument.outName()))
        return false;
    QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("Listen")), Qt::LeftButton);
    // Both checks are needed: Listen being checked shows the program tried to open the port, and
    // the instrument confirms the connection really arrived.
    return m_program->find<QPushButton>(QStringLiteral("Listen"))->isChecked() && instrument.waitUntilListenedTo();
}

QString HitsTest::cell(int row, int column)
{
    return m_hits->table()->model()->index(row, column).data().toString();
}

void HitsTest::openedFromThePlayRowAndTheOverview()
{
    // The first route is the HitLog button on the main window. The second is an openHits button
    // that lives in whichever top-level window Overview opens.
    m_hits = openHits();
    QVERIFY(m_hits);
    QVERIFY(m_hits->isVisible());
    m_hits->close();
    QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("Overview")), Qt::LeftButton);
    QPushButton *fromOverview = nullptr;
    // Searches every top-level window, because the overview is a separate window and not a child
    // of the form.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *button = window->findChild<QPushButton *>(QStringLiteral("openHits")))
            fromOverview = button;
    QVERIFY(fromOverview);
    QTest::mouseClick(fromOverview, Qt::LeftButton);
    const QList<ui::HitsWindow *> hits = testsupport::OpenWindows<ui::HitsWindow>();
    // One visible hits window is enough, so the check does not depend on whether the window closed
    // earlier is still listed.
    QVERIFY(std::any_of(hits.begin(), hits.end(), [](const ui::HitsWindow *window) { return window->isVisible(); }));
}

void HitsTest::playedNotesBecomeFlaggedRows_data()
{
    // Each row plays its hex messages in one burst, then expects one table row per message with
    // the given Pads and Flag cells.
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QStringList>("pads");
    QTest::addColumn<QStringList>("flags");
    // Each burst comes in one cycle: the notes arrive well within every window.
    QTest::newRow("clean") << QStringList{"992664"} << QStringList{"T2"} << QStringList{""};
    // The same note twice, the second one softer (hex 10 against 64), so the second hit is flagged
    // as a double trigger.
    QTest::newRow("double") << QStringList{"992664", "992610"} << QStringList{"T2", "T2"} << QStringList{"", "DOUBLE?"};
    // A hard T2 hit followed at once by a soft hit on T3 (hex 14, velocity 20), so the T3 hit is
    // flagged as crosstalk from T2.
    QTest::newRow("crosstalk from a neighbour")
        << QStringList{"992678", "992D14"} << QStringList{"T2", "T3"} << QStringList{"", "CROSSTALK FROM T2?"};
    // T3 is struck hard (hex 64) right after T2, so it is not flagged.
    QTest::newRow("flam on purpose") << QStringList{"99266E", "992D64"} << QStringList{"T2", "T3"}
                                     << QStringList{"", ""};
    // Note hex 3C matches none of the notes showPads() assigns (36, 38, 45 or 0), so its row reads
    // "no pad" and has no flag.
    QTest::newRow("note of no pad") << QStringList{"99267F", "993C05"} << QStringList{"T2", "no pad"}
                                    << QStringList{"", ""};
}

void HitsTest::playedNotesBecomeFlaggedRows()
{
    QFETCH(QStringList, played);
    QFETCH(QStringList, pads);
    QFETCH(QStringList, flags);
    // The steps run in this order for a reason: pads are mapped before any note arrives, listening
    // is confirmed before playing, and the window is open so that the rows it shows are checked.
    showPads();
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    QVERIFY(listenTo(instrument));
    m_hits = openHits();
    QVERIFY(m_hits);
    instrument.play(Messages(played));
    QTRY_COMPARE_WITH_TIMEOUT(m_hits->table()->model()->rowCount(), played.size(), kWaitMs);
    for (int row = 0; row < played.size(); ++row) {
        QCOMPARE(cell(row, ui::HitsModel::Pads), pads[row]);
        QCOMPARE(cell(row, ui::HitsModel::Flag), flags[row]);
        // The Velocity column must equal the third byte of the message. For "992664" that byte is
        // 0x64, which is 100.
        QCOMPARE(cell(row, ui::HitsModel::Velocity).toInt(), QByteArray::fromHex(played[row].toLatin1()).at(2));
    }
    // Time is measured from the first hit, so the first row always reads 0.0.
    QCOMPARE(cell(0, ui::HitsModel::Time), QStringLiteral("0.0"));
    // The second byte 0x26 is 38, and the Note column shows it as number, note name and sound
    // name.
    QCOMPARE(cell(0, ui::HitsModel::Note), QStringLiteral("38 / D3 / Acoustic Snare"));
}

void HitsTest::aBurstKeepsItsGapsWhileTheWindowIsBusy()
{
    showPads();
    // The timed output stamps each note it sends, so the test can compare the table with when the
    // notes were really played.
    testsupport::TimedJackOutput instrument;
    QVERIFY(instrument.ok());
    QVERIFY(instrument.sampleRate() > 0);
    QVERIFY(ChoosePort(m_program->ports.midiIn, instrument.outName()));
    QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("Listen")), Qt::LeftButton);
    // Waits for the link itself, because the timed output offers no listened-to check like
    // JackInstrument's.
    QVERIFY(testsupport::WaitUntilPortLinked(instrument.outName(), true));
    m_hits = openHits();
    QVERIFY(m_hits);

    // A roll on T2 at one velocity (nothing flagged); the window's thread
    // takes nothing until well after the last note.
    const testsupport::TimedBurst burst = testsupport::PlayTimedBurst(instrument, [](std::size_t) {
        return QByteArray::fromHex("992664");
    });

    const int count = static_cast<int>(burst.played.size());
    QTRY_COMPARE_WITH_TIMEOUT(m_hits->table()->model()->rowCount(), count, kWaitMs);
    for (int row = 0; row < count; ++row) {
        const double time = cell(row, ui::HitsModel::Time).toDouble();
        const double playedAt = burst.msAfterFirst(row);
        // The time must lie within 1 ms of when the note was played. That holds only if the time
        // comes from the note's own stamp, because the window reads the rows long after they
        // arrive.
        QVERIFY2(qAbs(time - playedAt) <= 1.0,
                 qPrintable(QStringLiteral("row %1: %2 ms, played at %3 ms").arg(row).arg(time).arg(playedAt)));
        // The first row has no earlier hit, so it has no gap to check.
        if (row == 0)
            continue;
        const double gap = cell(row, ui::HitsModel::Gap).toDouble();
        // The expected gap is the difference between two consecutive played times. For example,
        // notes played at 10.0 ms and 12.5 ms must show a gap of 2.5 ms, give or take 1 ms.
        const double playedGap = playedAt - burst.msAfterFirst(row - 1);
        QVERIFY2(qAbs(gap - playedGap) <= 1.0,
                 qPrintable(QStringLiteral("row %1: gap %2 ms, played %3 ms").arg(row).arg(gap).arg(playedGap)));
        QCOMPARE(cell(row, ui::HitsModel::Flag), QString());
    }
}

void HitsTest::theNewestRowStaysInViewUntilScrolledAway()
{
    showPads();
    // Regression test: hits logged while the window was closed opened it at
    // the oldest row, and the newest then stayed out of view.
    for (int i = 0; i < 100; ++i)
        recorder().take(38, 100, i * 200000, {dump::PadIndex("T2")});
    // At this point 100 hits lie 200 ms apart (200000 each), all logged before the window exists.
    m_hits = openHits();
    QVERIFY(m_hits);
    QScrollBar *bar = m_hits->table()->verticalScrollBar();
    // The scroll range appears only after the rows are laid out, so the test waits for it before
    // checking that the view sits at the bottom.
    QTRY_VERIFY(bar->maximum() > 0);
    QTRY_COMPARE(bar->value(), bar->maximum());
    // While the window is open, 200 more hits must keep the view pinned to the newest row.
    for (int i = 100; i < 300; ++i)
        recorder().take(38, 100, i * 200000, {dump::PadIndex("T2")});
    QTRY_COMPARE(m_hits->table()->model()->rowCount(), 300);
    QTRY_COMPARE(bar->value(), bar->maximum());
    // Scrolling up to the oldest row means the user has scrolled away.
    bar->setValue(0);
    recorder().take(38, 100, 300 * 200000, {dump::PadIndex("T2")});
    QTRY_COMPARE(m_hits->table()->model()->rowCount(), 301);
    // A plain compare after the row count: the new row must not drag the view back to the bottom.
    QCOMPARE(bar->value(), 0);
}

void HitsTest::aPadAt127FillsItsStrip()
{
    showPads();
    m_hits = openHits();
    QVERIFY(m_hits);
    // T1 always gets 127 and T2 always gets 64, with T2 50 ms after T1 in each round, so the
    // strips reflect these velocities alone.
    for (int i = 0; i < play::PadFigures::kRecentCount; ++i) {
        recorder().take(36, 127, i * 100000, {dump::PadIndex("T1")});
        recorder().take(38, 64, i * 100000 + 50000, {dump::PadIndex("T2")});
    }
    // There are two rows per round, one for T1 and one for T2.
    QTRY_COMPARE(m_hits->table()->model()->rowCount(), 2 * play::PadFigures::kRecentCount);
    ui::PadFigure *t1 = m_hits->padFigures()[dump::PadIndex("T1")];
    ui::PadFigure *t2 = m_hits->padFigures()[dump::PadIndex("T2")];
    const QImage full = t1->grab().toImage();
    const QImage half = t2->grab().toImage();
    const QRect strip = t1->stripRect();
    // The strip is drawn in the palette's Highlight colour, so a filled pixel is a pixel of that
    // colour.
    const QRgb bar = t1->palette().color(QPalette::Highlight).rgb();
    int t2Filled = 0;
    // Every pixel of T1's strip must be the bar colour, while T2's filled pixels are only counted.
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x) {
            QCOMPARE(full.pixel(x, y), bar);
            t2Filled += half.pixel(x, y) == bar;
        }
    // Velocity 64 of 127: about half the strip.
    const int area = strip.width() * strip.height();
    // The accepted range of 45% to 56% around half allows for how the strip rounds its bar to
    // whole pixels.
    QVERIFY2(t2Filled > area * 45 / 100 && t2Filled < area * 56 / 100, qPrintable(QString::number(t2Filled)));
    // The 32 hits in this name are the kRecentCount hits given to T1, all at 127, with none
    // flagged.
    QCOMPARE(t1->accessibleName(),
             QStringLiteral("T1: 32 hits, velocity 127 to 127, median 127, 0 double triggers, "
                            "0 crosstalk"));
}

void HitsTest::learnGivesTheFocusedPadTheNotePlayed()
{
    showPads();
    // The window must be shown and active before a pad selector can take the keyboard focus.
    m_program->showAndActivate();
    JackInstrument instrument;
    QVERIFY(instrument.ok());
    QVERIFY(ChoosePort(m_program->ports.midiIn, instrument.outName()));
    ui::PadSelector *t1 = pad(QStringLiteral("T1"));
    t1->setFocus();
    QTRY_VERIFY(t1->hasFocus());
    QPushButton *learn = m_program->find<QPushButton>(QStringLiteral("Learn"));
    // A click leaves the focus where it is.
    QTest::mouseClick(learn, Qt::LeftButton);
    QVERIFY(learn->isChecked());
    QVERIFY(t1->hasFocus());
    // No Listen click was made: pressing Learn alone connects the chosen input port.
    QVERIFY(instrument.waitUntilListenedTo());
    // Note 0x26 (38) goes to T1, the focused pad.
    instrument.play(Messages({"992650"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_program->messages.status(), QStringLiteral("PAD T1 LEARNED NOTE 38"), kWaitMs);
    QCOMPARE(m_program->editor.padSelection(dump::PadIndex("T1")), 38);
    QCOMPARE(t1->currentIndex(), 38);
    // Learn turns itself off after taking a single note.
    QVERIFY(!learn->isChecked());
    // Learn is off: the next note chooses nothing.
    instrument.play(Messages({"99307F"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_program->messages.status(),
                              QStringLiteral("NOTE 48, VELOCITY 127: NO PAD OF SETUP 1 SENDS IT"), kWaitMs);
    QCOMPARE(m_program->editor.padSelection(dump::PadIndex("T1")), 38);
}

void HitsTest::saveLogWritesTheRowsBesideTheDump()
{
    showPads();
    // The log is named after this file: "kit.txt" gives "kit-hits.csv".
    m_program->editor.setFileName(QStringLiteral("kit.txt"));
    m_hits = openHits();
    QVERIFY(m_hits);
    // The second hit comes 2500 later, which is 2.5 ms in the time column. It is soft (20) and
    // lands on T3 right after a hard T2 hit, so the CSV row carries the crosstalk flag. The gap
    // column is empty on both rows.
    recorder().take(38, 120, 1000000, {dump::PadIndex("T2")});
    recorder().take(45, 20, 1002500, {dump::PadIndex("T3")});
    QPushButton *save = m_hits->findChild<QPushButton *>(QStringLiteral("hitsSave"));
    QTest::mouseClick(save, Qt::LeftButton);
    const QString folder = m_program->editor.fileListFolder();
    QCOMPARE(m_hits->findChild<QLabel *>(QStringLiteral("hitsStatus"))->text(),
             QStringLiteral("HIT LOG SAVED: ") + folder + QStringLiteral("/kit-hits.csv"));
    QCOMPARE(QString::fromUtf8(testsupport::ReadFile(folder + QStringLiteral("/kit-hits.csv"))),
             QStringLiteral("time ms,pads,note,velocity,gap ms,flag\n"
                            "0.0,\"T2\",\"38 / D3 / Acoustic Snare\",120,,\"\"\n"
                            "2.5,\"T3\",\"45 / A3 / Low Tom\",20,,\"CROSSTALK FROM T2?\"\n"));
    // The file list shows it at once, as it shows what Save writes.
    const auto *files = m_program->find<QListWidget>("filFileList");
    QVERIFY(!files->findItems(QStringLiteral("kit-hits.csv"), Qt::MatchExactly).isEmpty());
    // A second save never replaces the first.
    QTest::mouseClick(save, Qt::LeftButton);
    // The name in use is kept, and the second save gets "-2" before the extension.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/kit-hits-2.csv")));
}

void HitsTest::clearEmptiesLogAndFigures()
{
    showPads();
    m_hits = openHits();
    QVERIFY(m_hits);
    recorder().take(38, 120, 0, {dump::PadIndex("T2")});
    QTRY_COMPARE(m_hits->table()->model()->rowCount(), 1);
    QTest::mouseClick(m_hits->findChild<QPushButton *>(QStringLiteral("hitsClear")), Qt::LeftButton);
    // A plain compare: clearing empties the table at once, without waiting for the event loop.
    QCOMPARE(m_hits->table()->model()->rowCount(), 0);
    // Clearing reaches the recorder's own log, not just the view.
    QCOMPARE(recorder().log().pad(dump::PadIndex("T2")).count(), 0);
    QCOMPARE(m_hits->padFigures()[dump::PadIndex("T2")]->accessibleName(), QStringLiteral("T2: no hits"));
}

QTEST_MAIN(HitsTest)
#include "hits_test.moc"
