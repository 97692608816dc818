// What a user waits for in the main window, on Qt's offscreen platform:
// from a click on a setup button until the 24 selectors show its notes and
// are painted, from a click on a record button until the status line reads
// "RECORDED SETUP " and is painted, from the last byte of a received dump
// until setup 1 is shown and painted, from the folder list moving onto a
// folder of 10,000 files until the file list shows them, from a click on
// Overview until the overview of a full dump is painted (and closed again),
// from a click on a record button until the open overview shows it, from a
// Note On that came in until the pad it lights is painted, and from a note
// chosen on a pad until its Note On has left, and from another sampler's map
// chosen until the 24 selectors and the open overview show its names.
// Each benchmark starts from a state of its own: a new program with the
// fixture dump, in a new folder, so that what one benchmark records is never
// what the next one checks.
//   QT_QPA_PLATFORM=offscreen velkaro_windowbench

// lib
#include "bench/benchfiles.h"
#include "dump/dumptext.h"
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/setuptable.h"
#include "editor/soundchoice.h"
#include "play/kitplay.h"
#include "tests/support/fixturedump.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "tests/support/recordingbox.h"
#include "tests/support/temporarysettings.h"
#include "tests/support/transferrig.h"
#include "transfer/miditransfer.h"
#include "ui/mainwindow/form1.h"
#include "ui/overview/overview.h"

// Qt
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Std
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kFileCount = 10'000;

using testsupport::Program;

// Lets the window paint what changed, as the event loop would next.
void Paint()
{
    QCoreApplication::processEvents();
}

// The 16 buttons of one row, "Option1" or "Command9".
QList<QPushButton *> ButtonRow(Program &p, const char *control)
{
    QList<QPushButton *> buttons;
    for (int i = 0; i < dump::kSetupCount; ++i)
        buttons.append(p.find<QPushButton>(QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(i)));
    return buttons;
}

// The timed loop: clicks the buttons in turn, a different one every time (a
// click on the setup button already down would show nothing new), and lets
// the window paint after each. Returns the index of the last one clicked.
int ClickInTurn(const QList<QPushButton *> &buttons)
{
    int clicked = 0;
    QBENCHMARK
    {
        clicked = (clicked + 1) % static_cast<int>(buttons.size());
        QTest::mouseClick(buttons[clicked], Qt::LeftButton);
        Paint();
    }
    return clicked;
}

// Prints the median, fastest and slowest of times timed by hand and reports
// the median as the benchmark's result.
void ReportMedian(const char *what, std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    const double median = static_cast<double>(times[times.size() / 2]) / 1e6;
    qInfo("%s: median %.3f ms, fastest %.3f ms, slowest %.3f ms", what, median,
          static_cast<double>(times.front()) / 1e6, static_cast<double>(times.back()) / 1e6);
    QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
}

} // namespace

class WindowBench : public QObject
{
    Q_OBJECT

private slots:
    // Starts in a folder with no files, remembering no MIDI port.
    void init()
    {
        testsupport::FreshSettings();
        QVERIFY(m_program.start());
        showWithFixture();
    }

    // The program first: its MIDI is connected to the server.
    void cleanup()
    {
        m_program.stop();
        m_instrument.reset();
        m_server.reset();
    }

    void showSetup()
    {
        Program &p = *m_program;
        const int setup = ClickInTurn(ButtonRow(p, "Option1"));
        for (int k = 0; k < dump::kPadCount; ++k) {
            const QString pad = QString::fromLatin1(dump::kPadOrder[k].data(), 2);
            QCOMPARE(p.find<QComboBox>(pad)->currentIndex(), testsupport::FixtureNote(setup, k));
        }
    }

    void recordSetup()
    {
        Program &p = *m_program;
        // Pads with notes on them, so every recording writes all 24.
        p.editor.showSetup(0);
        QLabel *status = p.find<QLabel>(QStringLiteral("Status"));
        const int setup = ClickInTurn(ButtonRow(p, "Command9"));
        QCOMPARE(status->text(), QStringLiteral("RECORDED SETUP ") + editor::SetupNumberText(setup));
    }

    // The window built, filled from the table and painted; closing it (which
    // deletes it) is timed too, since each click must open a new one.
    void openOverview()
    {
        Program &p = *m_program;
        auto *button = p.find<QPushButton>(QStringLiteral("Overview"));
        QBENCHMARK
        {
            QTest::mouseClick(button, Qt::LeftButton);
            Paint();
            closeOverview();
        }
        QTest::mouseClick(button, Qt::LeftButton);
        QTableView *table = overview()->findChild<QTableView *>(QStringLiteral("setupTable"));
        QCOMPARE(table->model()->index(15, 23).data(editor::SetupTable::NoteRole).toInt(),
                 testsupport::FixtureNote(15, dump::kPadCount - 1));
        closeOverview();
    }

    // A recording while the overview is open: the main window and the
    // overview's row and marks, until both are painted.
    void recordWithOverviewOpen()
    {
        Program &p = *m_program;
        // Pads with notes on them, so every recording writes all 24.
        p.editor.showSetup(0);
        QTest::mouseClick(p.find<QPushButton>(QStringLiteral("Overview")), Qt::LeftButton);
        Paint();
        const int setup = ClickInTurn(ButtonRow(p, "Command9"));
        QTableView *table = overview()->findChild<QTableView *>(QStringLiteral("setupTable"));
        QCOMPARE(table->model()->index(setup, 0).data(editor::SetupTable::NoteRole).toInt(),
                 p.editor.padSelection(dump::PadIndex("T1")));
        closeOverview();
    }

    // Another sampler's map chosen in the sounds list while the overview is
    // open, until the 24 selectors and the overview show its names and both
    // are painted. Two maps naming all 128 notes, the second leaving the
    // notes of every other pad silent, so each round also turns the marks;
    // the rounds choose them in turn.
    void chooseMapWithOverviewOpen()
    {
        Program &p = *m_program;
        p.editor.showSetup(0);
        for (const char *name : {"first", "second"}) {
            std::string map = "<?xml version=\"1.0\"?>\n<midimap>\n";
            for (int note = 0; note < 128; ++note)
                if (name[0] == 'f' || note % 2 == 0)
                    map += "<map note=\"" + std::to_string(note) + "\" instr=\"" + name + " sound "
                        + std::to_string(note) + "\"/>\n";
            const QString path = m_program.filePath(QString::fromLatin1(name) + QStringLiteral(".xml"));
            bench::WriteFile(path, map + "</midimap>\n");
            QVERIFY(p.program.sounds().addMap(path, QString()));
        }
        QTest::mouseClick(p.find<QPushButton>(QStringLiteral("Overview")), Qt::LeftButton);
        Paint();
        auto *list = p.find<QComboBox>(QStringLiteral("soundsList"));
        int row = 2;
        QBENCHMARK
        {
            row = row == 1 ? 2 : 1;
            list->setCurrentIndex(row);
            emit list->activated(row);
            Paint();
        }
        // Pad index 1 holds 36, which both maps name.
        const QString sound = QString::fromLatin1(row == 1 ? "first sound 36" : "second sound 36");
        const QString pad = QString::fromLatin1(dump::kPadOrder[1].data(), 2);
        QVERIFY(p.find<QComboBox>(pad)->currentText().endsWith(sound));
        const editor::SetupTable &table = p.program.setupTable();
        int column = 0;
        while (column < table.columnCount() && table.headerData(column, Qt::Horizontal).toString() != pad)
            ++column;
        QCOMPARE(table.index(0, column).data(editor::SetupTable::ShortNameRole).toString(), sound);
        closeOverview();
    }

    // From the last byte of a dump (its F7) handed to the receive path until
    // the 24 selectors show setup 1 and are painted, with the backup file
    // written on the way. The input is armed on a real port of a JACK server
    // started here; each round starts with setup 2 on the pads.
    void receiveDump()
    {
        if (!startJack())
            QSKIP("jackd could not be started");
        testsupport::JackInstrument &instrument = *m_instrument;
        QVERIFY(instrument.ok());
        Program &p = *m_program;
        QVERIFY(testsupport::ChoosePort(p.ports.midiIn, instrument.outName()));

        const std::string bytes = testsupport::FixtureDumpBytes();
        const QByteArray dump(bytes.data(), static_cast<qsizetype>(bytes.size()));
        auto *t1 = p.find<QComboBox>(QStringLiteral("T1"));
        std::vector<qint64> times;
        for (int round = 0; round < 51; ++round) {
            p.editor.showSetup(1);
            Paint();
            p.midi.receiveOrCancel();
            QVERIFY(p.midi.receiving());
            p.midi.takeBytes(dump.chopped(1));
            QElapsedTimer timer;
            timer.start();
            p.midi.takeBytes(dump.right(1));
            Paint();
            times.push_back(timer.nsecsElapsed());
            QVERIFY(!p.midi.receiving());
            QCOMPARE(t1->currentIndex(), testsupport::FixtureNote(0, dump::PadIndex("T1")));
        }
        ReportMedian("receive: F7 to setup 1 painted", times);
    }

    // From a Note On handed to the listening path until the status line names
    // the pad and the pad's glow is painted. Listening on a real port of a
    // JACK server started here; each round starts with every pad dark.
    void hitToLitPad()
    {
        if (!startJack())
            QSKIP("jackd could not be started");
        QVERIFY(m_instrument->ok());
        QVERIFY(listenToInstrument());
        Program &p = *m_program;
        play::KitPlay &kit = p.program.kit();
        p.editor.showSetup(0);
        Paint();

        const int t1 = dump::PadIndex("T1");
        const char noteOn[] = {static_cast<char>(0x99), static_cast<char>(p.editor.padSelection(t1)), 96};
        auto *glow = p.form.findChild<QWidget *>(QStringLiteral("PadGlow"));
        std::vector<qint64> times;
        for (int round = 0; round < 21; ++round) {
            QTRY_VERIFY(!kit.lights().anyLit());
            Paint();
            QElapsedTimer timer;
            timer.start();
            kit.listener().takeBytes(QByteArray(noteOn, 3));
            Paint();
            times.push_back(timer.nsecsElapsed());
            QVERIFY(kit.lights().strength(t1) > 0.0);
            QVERIFY(glow->isVisible());
            QVERIFY(p.editor.messages().status().contains(QLatin1String("T1")));
        }
        kit.listener().setListening(false);
        ReportMedian("listen: Note On to the lit pad painted", times);
    }

    // The program's processor time while it listens and no note comes, for
    // ten seconds: the JACK client's cycles and the once-a-second look at
    // the port, nothing polled by the program itself.
    void listeningIdle()
    {
        if (!startJack())
            QSKIP("jackd could not be started");
        QVERIFY(m_instrument->ok());
        QVERIFY(listenToInstrument());
        Program &p = *m_program;
        QTest::qWait(1000);

        timespec before{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(10'000);
        timespec after{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
        const double cpuMs = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
        const double share = cpuMs / static_cast<double>(wall.elapsed());
        p.program.kit().listener().setListening(false);
        qInfo("listen: idle, no notes: %.1f ms of processor time in %lld ms (%.2f %%)", cpuMs, wall.elapsed(),
              100 * share);
        QTest::setBenchmarkResult(100 * share, QTest::Events);
    }

    // From an arrow key on a pad selector until the Note On of the note it
    // chose has been handed to the system, which sends it from its own
    // thread. The output is open on a real port of a JACK server started here.
    void noteChosenToNoteOn()
    {
        if (!startJack())
            QSKIP("jackd could not be started");
        testsupport::JackInstrument &instrument = *m_instrument;
        QVERIFY(instrument.ok());
        Program &p = *m_program;
        play::NotePlayer &player = p.program.kit().player();
        midi::PortChoice &playTo = p.ports.playTo;
        playTo.readPorts();
        const int row = static_cast<int>(playTo.ports().indexOf(midi::Port{midi::Api::Jack, instrument.inName()}));
        QVERIFY(row >= 0);
        player.choosePort(row);
        p.editor.showSetup(0);
        auto *t1 = p.find<QComboBox>(QStringLiteral("T1"));
        Paint();

        std::vector<qint64> times;
        for (int round = 0; round < 51; ++round) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(t1, round % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
            times.push_back(timer.nsecsElapsed());
            QCOMPARE(player.soundingCount() > 0, true);
            Paint();
        }
        // Every Note On and its Note Off arrived.
        QTRY_COMPARE_WITH_TIMEOUT(instrument.received().size(), std::size_t{51 * 6}, 10'000);
        ReportMedian("play: note chosen to its Note On sent", times);
    }

    // The file list read again and shown, standing on a folder of 10,000 files.
    void showBigFolderFiles()
    {
        const QString big = makeBigFolder();
        QVERIFY(!big.isEmpty());
        Program &p = *m_program;
        auto *files = p.find<QListWidget>(QStringLiteral("filFileList"));
        open(p, big);
        QBENCHMARK
        {
            p.panel.readFiles();
            Paint();
        }
        QCOMPARE(files->count(), kFileCount);
    }

    // Moving onto the folder of 10,000 files from its one subfolder: folder
    // list and file list, each round trip reading the big folder once.
    void openBigFolder()
    {
        const QString big = makeBigFolder();
        QVERIFY(!big.isEmpty());
        Program &p = *m_program;
        auto *files = p.find<QListWidget>(QStringLiteral("filFileList"));
        open(p, big);
        QBENCHMARK
        {
            open(p, big + QStringLiteral("/sub"));
            open(p, big);
            Paint();
        }
        QCOMPARE(files->count(), kFileCount);
    }

private:
    // A JACK server of this benchmark's own with an instrument on it, both
    // gone in cleanup(); false when the server does not start.
    bool startJack()
    {
        m_server = std::make_unique<testsupport::OwnJackServer>(
            QStringLiteral("velkaro-bench-%1").arg(QCoreApplication::applicationPid()));
        if (!m_server->up())
            return false;
        m_instrument = std::make_unique<testsupport::JackInstrument>();
        return true;
    }

    // The program listening to the instrument's port; false when it is not.
    bool listenToInstrument()
    {
        if (!testsupport::ChoosePort(m_program->ports.midiIn, m_instrument->outName()))
            return false;
        play::NoteListener &listener = m_program->program.kit().listener();
        listener.setListening(true);
        return listener.listening();
    }

    // The window shown with the fixture dump in the editor.
    void showWithFixture()
    {
        m_program->editor.setDumpText(testsupport::FixtureDump());
        m_program->form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_program->form));
    }

    // A folder of 10,000 files, with one subfolder, made in this benchmark's
    // folder; the program starts again so that its folder list holds it.
    // Empty when the folder could not be made.
    QString makeBigFolder()
    {
        const QString big = m_program.filePath(QStringLiteral("big"));
        if (!QDir().mkpath(big + QStringLiteral("/sub")))
            return QString();
        for (int i = 0; i < kFileCount; ++i)
            bench::WriteFile(big + QStringLiteral("/dump%1.txt").arg(i, 5, 10, QLatin1Char('0')), "F0 69 ");
        m_program.restart();
        showWithFixture();
        return QTest::currentTestFailed() ? QString() : big;
    }

    static ui::Overview *overview()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<ui::Overview *>(window))
                return found;
        return nullptr;
    }

    static void closeOverview()
    {
        QPointer<ui::Overview> window = overview();
        window->close();
        // The deferred delete of a closed window runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A double-click on the folder list's row of that folder.
    static void open(Program &p, const QString &folder)
    {
        const QList<files::FolderRow> &rows = p.panel.folderRows();
        for (int r = 0; r < rows.size(); ++r) {
            if (rows[r].path == folder) {
                p.panel.openFolderRow(r);
                return;
            }
        }
        QFAIL("the folder is not in the folder list");
    }

    testsupport::ProgramInFolder m_program;
    std::unique_ptr<testsupport::OwnJackServer> m_server;
    std::unique_ptr<testsupport::JackInstrument> m_instrument;
};

QTEST_MAIN(WindowBench)
#include "windowbench.moc"
