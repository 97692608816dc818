// The hits window under notes, on Qt's offscreen platform, listening to an
// instrument on a JACK server of the benchmark's own: from a Note On handed
// to the listening path until its row and its pad's figures are painted; and
// a roll of 1,000 notes a second for 60 s played at chosen frames: every note
// logged, the longest turn of the event loop, and the memory the log keeps,
// then the log filled past its cap to show where memory stops growing.
//   QT_QPA_PLATFORM=offscreen velkaro_hitsbench [-median 5]
//   VELKARO_ROLL_SECONDS=10 shortens the roll.

// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "midi/miditime.h"
#include "play/kitplay.h"
#include "tests/support/fixturedump.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "tests/support/temporarysettings.h"
#include "tests/support/timedjackoutput.h"
#include "tests/support/transferrig.h"
#include "ui/hits/hitswindow.h"
#include "ui/hits/padfigure.h"

// Qt
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>

// Std
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Resident memory of this process, in KB.
qint64 ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Counts the paints of the widgets it watches.
class PaintCount : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
    QHash<QObject *, int> paints;
};

} // namespace

class HitsBench : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::FreshSettings();
        QVERIFY(m_program.start());
        m_program->editor.setDumpText(testsupport::FixtureDump());
        m_program->editor.showSetup(0);
        m_program->form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_program->form));
        m_server = std::make_unique<testsupport::OwnJackServer>(
            QStringLiteral("velkaro-hitsbench-%1").arg(QCoreApplication::applicationPid()));
        if (!m_server->up())
            QSKIP("jackd could not be started");
    }

    void cleanup()
    {
        m_program.stop();
        m_server.reset();
    }

    // Note On handed to the listening path until the new row and the pad's
    // figures have been painted.
    void noteOnToRowAndFiguresPainted()
    {
        testsupport::JackInstrument instrument;
        QVERIFY(instrument.ok());
        QVERIFY(listenTo(instrument.outName()));
        ui::HitsWindow *hits = openHits();
        QVERIFY(hits);
        const int t1 = dump::PadIndex("T1");
        ui::PadFigure *figure = hits->padFigures()[t1];
        QWidget *rows = hits->table()->viewport();
        PaintCount count;
        figure->installEventFilter(&count);
        rows->installEventFilter(&count);
        const char noteOn[] = {static_cast<char>(0x99), static_cast<char>(m_program->editor.padSelection(t1)), 96};

        std::vector<qint64> times;
        for (int round = 0; round < 41; ++round) {
            QCoreApplication::processEvents();
            count.paints.clear();
            QElapsedTimer timer;
            timer.start();
            m_program->program.kit().listener().takeBytes(QByteArray(noteOn, 3), midi::NowMicros());
            while ((hits->table()->model()->rowCount() <= round || !count.paints.value(figure)
                    || !count.paints.value(rows))
                   && timer.elapsed() < 1000)
                QCoreApplication::processEvents();
            times.push_back(timer.nsecsElapsed());
            QCOMPARE(hits->table()->model()->rowCount(), round + 1);
            QVERIFY(count.paints.value(figure) > 0 && count.paints.value(rows) > 0);
            // Far enough apart that no hit is a double of the one before.
            QTest::qWait(60);
        }
        std::sort(times.begin(), times.end());
        qInfo("hits: Note On to its row and its pad's figures painted: median %.3f ms, fastest %.3f ms, "
              "slowest %.3f ms",
              static_cast<double>(times[times.size() / 2]) / 1e6, static_cast<double>(times.front()) / 1e6,
              static_cast<double>(times.back()) / 1e6);
        QTest::setBenchmarkResult(static_cast<double>(times[times.size() / 2]) / 1e6, QTest::WalltimeMilliseconds);
    }

    // 1,000 notes a second over the 24 pads, played at their own frames.
    void rollOfAThousandNotesASecond()
    {
        const int seconds = qEnvironmentVariableIsSet("VELKARO_ROLL_SECONDS")
            ? qEnvironmentVariableIntValue("VELKARO_ROLL_SECONDS")
            : 60;
        testsupport::TimedJackOutput instrument(std::string("HitsRoll"));
        QVERIFY(instrument.ok());
        const int rate = instrument.sampleRate();
        QVERIFY(listenTo(instrument.outName()));
        QVERIFY(testsupport::WaitUntilPortLinked(instrument.outName(), true));
        ui::HitsWindow *hits = openHits();
        QVERIFY(hits);

        std::vector<testsupport::TimedJackOutput::Timed> played;
        const int notes = seconds * 1000;
        played.reserve(static_cast<std::size_t>(notes));
        for (int i = 0; i < notes; ++i) {
            const int pad = i % dump::kPadCount;
            const char message[] = {static_cast<char>(0x99), static_cast<char>(m_program->editor.padSelection(pad)),
                                    static_cast<char>(1 + (i * 37) % 127)};
            played.push_back({static_cast<std::int64_t>(i) * rate / 1000, QByteArray(message, 3)});
        }
        const play::HitRecorder &recorder = m_program->program.kit().hits();
        const qint64 before = ResidentKb();
        QElapsedTimer wall;
        wall.start();
        instrument.play(std::move(played));
        // The event loop turned by hand: each turn takes every note come,
        // catches the window up and paints it; the longest is the frame a
        // person would wait for.
        qint64 longestNs = 0;
        // When the turns over 20 ms began: a timer's work shows as a steady
        // spacing.
        std::vector<qint64> slowTurns;
        std::vector<qint64> resident;
        while (!instrument.played() || static_cast<int>(recorder.log().size()) < notes) {
            QElapsedTimer turn;
            turn.start();
            const qint64 began = wall.elapsed();
            QCoreApplication::processEvents();
            longestNs = std::max(longestNs, turn.nsecsElapsed());
            if (turn.nsecsElapsed() > 20'000'000)
                slowTurns.push_back(began);
            QThread::msleep(1);
            if (wall.elapsed() / 10'000 >= static_cast<qint64>(resident.size()))
                resident.push_back(ResidentKb());
            if (wall.elapsed() > (seconds + 30) * 1000LL)
                break;
        }
        QTest::qWait(200);
        const qint64 after = ResidentKb();
        std::vector<qint64> gaps;
        for (std::size_t i = 1; i < slowTurns.size(); ++i)
            gaps.push_back(slowTurns[i] - slowTurns[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        qInfo("hits: %zu turns of the event loop over 20 ms, their starts a median %lld ms apart; %zu of %d notes "
              "logged",
              slowTurns.size(), gaps.empty() ? 0LL : static_cast<long long>(gaps[gaps.size() / 2]),
              recorder.log().size(), notes);
        QCOMPARE(static_cast<int>(recorder.log().size()), notes);
        QCOMPARE(hits->table()->model()->rowCount(), notes);
        QString steps;
        for (const qint64 kb : resident)
            steps += QString::number(kb) + QLatin1Char(' ');
        qInfo("hits: roll of %d notes in %lld ms: %zu logged, longest turn of the event loop %.1f ms; "
              "resident %lld KB before, %lld KB after (every 10 s: %s)",
              notes, wall.elapsed(), recorder.log().size(), static_cast<double>(longestNs) / 1e6, before, after,
              qPrintable(steps));
        QVERIFY2(longestNs <= 50'000'000, qPrintable(QString::number(longestNs)));

        // Past the cap: the rows kept stop growing, and with them the memory.
        play::HitRecorder &log = m_program->program.kit().hits();
        const int more = static_cast<int>(play::HitLog::kDefaultCap);
        qint64 atCap = 0;
        for (int i = 0; i < 2 * more; ++i) {
            log.take(36 + i % 24, 1 + i % 127, (seconds + 1) * 1'000'000LL + i * 1000LL, {i % dump::kPadCount});
            if (i % 1000 == 999)
                QCoreApplication::processEvents();
            if (i == more - 1) {
                QTest::qWait(100);
                atCap = ResidentKb();
            }
        }
        QTest::qWait(100);
        const qint64 past = ResidentKb();
        qInfo("hits: %d more hits taken: %zu rows kept, %lld dropped; resident %lld KB at %d more, %lld KB at %d "
              "more",
              2 * more, log.log().size(), static_cast<long long>(log.log().dropped()), atCap, more, past, 2 * more);
        QCOMPARE(log.log().size(), play::HitLog::kDefaultCap);
    }

private:
    bool listenTo(const QString &port)
    {
        if (!testsupport::ChoosePort(m_program->ports.midiIn, port))
            return false;
        play::NoteListener &listener = m_program->program.kit().listener();
        listener.setListening(true);
        return listener.listening();
    }

    ui::HitsWindow *openHits()
    {
        QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("HitLog")), Qt::LeftButton);
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *hits = qobject_cast<ui::HitsWindow *>(window)) {
                if (!QTest::qWaitForWindowExposed(hits))
                    return nullptr;
                return hits;
            }
        return nullptr;
    }

    testsupport::ProgramInFolder m_program;
    std::unique_ptr<testsupport::OwnJackServer> m_server;
};

QTEST_MAIN(HitsBench)
#include "hitsbench.moc"
