// What a user waits for when comparing in the overview, on Qt's offscreen
// platform: from choosing a received backup in the "Compare with" list until
// the overview of a full dump shows its differences and is painted (a few
// setups differing, and every pad), and from
// opening that list in a folder of 1,000 dumps until it is shown and painted.
//   QT_QPA_PLATFORM=offscreen velkaro_comparebench

// lib
#include "bench/benchfiles.h"
#include "editor/comparedtable.h"
#include "editor/editor.h"
#include "tests/support/fixturedump.h"
#include "tests/support/program.h"
#include "ui/overview/overview.h"

// Qt
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Std
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kDumpCount = 1'000;

using testsupport::Program;

void Paint()
{
    QCoreApplication::processEvents();
}

// The fixture as a received backup with other notes on every pad of some
// setups, so a comparison marks whole rows.
std::string Backup(int firstSetup, int setups)
{
    std::string bytes = testsupport::FixtureDumpBytes();
    for (int s = firstSetup; s < firstSetup + setups; ++s)
        for (int k = 0; k < 24; ++k)
            bytes[static_cast<std::size_t>(58 * s + 11 + 2 * k)] = static_cast<char>((7 * s + k) % 128);
    return bytes;
}

ui::Overview *OpenOverview(Program &p)
{
    QTest::mouseClick(p.find<QPushButton>(QStringLiteral("Overview")), Qt::LeftButton);
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *overview = qobject_cast<ui::Overview *>(window))
            return overview;
    return nullptr;
}

} // namespace

class CompareBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // A folder as a drummer's might be: the dump and two backups of it.
        m_kits = m_root.filePath(QStringLiteral("kits"));
        bench::WriteFile(m_kits + QStringLiteral("/kit.syx"), testsupport::FixtureDumpBytes());
        bench::WriteFile(m_kits + QStringLiteral("/halvoro-20261213-101500.syx"), Backup(2, 3));
        bench::WriteFile(m_kits + QStringLiteral("/halvoro-20261214-090000.syx"), Backup(9, 4));
        // Two dumps that differ from it, and from each other, in every pad.
        m_strangers = m_root.filePath(QStringLiteral("strangers"));
        bench::WriteFile(m_strangers + QStringLiteral("/kit.syx"), testsupport::FixtureDumpBytes());
        bench::WriteFile(m_strangers + QStringLiteral("/halvoro-20261213-101500.syx"), Backup(0, 16));
        std::string other = Backup(0, 16);
        for (int s = 0; s < 16; ++s)
            for (int k = 0; k < 24; ++k)
                other[static_cast<std::size_t>(58 * s + 11 + 2 * k)] = static_cast<char>((7 * s + k + 64) % 128);
        bench::WriteFile(m_strangers + QStringLiteral("/halvoro-20261214-090000.syx"), other);
        // And one of 1,000 dumps: received backups and text dumps, half each.
        m_many = m_root.filePath(QStringLiteral("many"));
        const std::string text = testsupport::FixtureDumpFile();
        for (int i = 0; i < kDumpCount / 2; ++i) {
            bench::WriteFile(m_many
                                 + QStringLiteral("/halvoro-2026%1-101500.syx").arg(1000 + i, 4, 10, QLatin1Char('0')),
                             testsupport::FixtureDumpBytes());
            bench::WriteFile(m_many + QStringLiteral("/kit %1.txt").arg(i, 3, 10, QLatin1Char('0')), text);
        }
    }

    void chooseFileToCompare_data()
    {
        QTest::addColumn<bool>("everyPad");
        QTest::newRow("backups differing in 3 and 4 setups") << false;
        QTest::newRow("dumps differing in every pad") << true;
    }

    // Each round chooses the other backup, so each reads a file, marks other
    // cells and paints them.
    void chooseFileToCompare()
    {
        QFETCH(bool, everyPad);
        Program p(everyPad ? m_strangers : m_kits);
        p.editor.setNameBoxText(QStringLiteral("kit.syx"));
        const editor::Outcome loaded = p.editor.load();
        QVERIFY2(loaded.done(), qPrintable(loaded.words()));
        p.form.show();
        ui::Overview *overview = OpenOverview(p);
        QVERIFY(overview && QTest::qWaitForWindowExposed(overview));
        auto *list = overview->findChild<QComboBox *>(QStringLiteral("compareWith"));
        QCOMPARE(list->count(), 5); // Nothing, two backups, kit.syx, Other file...
        Paint();
        int row = 1;
        QBENCHMARK
        {
            row = row == 1 ? 2 : 1;
            list->setCurrentIndex(row);
            emit list->activated(row);
            Paint();
        }
        const QString line = overview->findChild<QLabel *>(QStringLiteral("comparisonLine"))->text();
        QVERIFY2(line.endsWith(QStringLiteral("DIFFER FROM ") + list->itemText(row)), qPrintable(line));
        QVERIFY(overview->findChild<QTableView *>(QStringLiteral("setupTable"))
                    ->model()
                    ->index(row == 1 ? 9 : 2, 0)
                    .data(editor::ComparedTable::DiffersRole)
                    .toBool());
        if (everyPad)
            QVERIFY2(line.startsWith(QStringLiteral("384 PADS IN 16 SETUPS")), qPrintable(line));
    }

    // The folder read again, its dumps sorted, the list filled, opened and
    // painted. Closing it is left out of the time: the window under the list
    // then repaints what the list covered, which a compositing desktop
    // spares and which is no part of opening.
    void openListOfManyDumps()
    {
        Program p(m_many);
        p.editor.setDumpText(testsupport::FixtureDump());
        p.form.show();
        ui::Overview *overview = OpenOverview(p);
        QVERIFY(overview && QTest::qWaitForWindowExposed(overview));
        auto *list = overview->findChild<QComboBox *>(QStringLiteral("compareWith"));
        Paint();
        std::vector<qint64> times;
        for (int round = 0; round < 21; ++round) {
            QElapsedTimer timer;
            timer.start();
            list->showPopup();
            Paint();
            times.push_back(timer.nsecsElapsed());
            QVERIFY(list->view()->isVisible());
            list->hidePopup();
            Paint();
        }
        std::sort(times.begin(), times.end());
        const double median = static_cast<double>(times[times.size() / 2]) / 1e6;
        qInfo("list of %d dumps: open to painted: median %.2f ms, fastest %.2f ms, slowest %.2f ms", kDumpCount, median,
              static_cast<double>(times.front()) / 1e6, static_cast<double>(times.back()) / 1e6);
        QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
        QCOMPARE(list->count(), kDumpCount + 2);
        QCOMPARE(list->itemText(1), QStringLiteral("halvoro-20261499-101500.syx"));
    }

private:
    QTemporaryDir m_root;
    QString m_kits;
    QString m_strangers;
    QString m_many;
};

QTEST_MAIN(CompareBench)
#include "comparebench.moc"
