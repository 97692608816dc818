// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "ui/form1.h"
#include "ui/overview.h"
#include "ui/setupbuttonmarks.h"

// Qt
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

using editor::SetupTable;
using testsupport::FixtureDump;
using testsupport::FixtureNote;
using testsupport::Program;

// Scans every top-level widget and keeps those that are ui::Overview. The tests count these to
// tell how many overview windows exist, and cleanup expects none to be left once the program
// stops.
QList<ui::Overview *> OverviewWindows()
{
    QList<ui::Overview *> found;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *overview = qobject_cast<ui::Overview *>(window))
            found.append(overview);
    return found;
}

// Builds the object name of a main-window setup button from a zero-based index. For example, 4
// gives "Option1(4)", whose caption is "Setup 5", as the caption check further down shows with s +
// 1.
QString SetupButton(int setup)
{
    return QStringLiteral("Option1(%1)").arg(setup);
}

} // namespace

// Each test gets a freshly started program in its own folder from init, and cleanup stops it
// again.
class OverviewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOneWindowHoweverOftenPressed();
    void fitsASmallScreenWithoutScrollingAcross();
    void cellsShowNoteAndShortNameWithTheEntryAsTip();
    void cellsSpeakTheirSetupPadAndNote();
    void enterOrDoubleClickOnARowShowsThatSetup_data();
    void enterOrDoubleClickOnARowShowsThatSetup();
    void aSetupAlreadyShownKeepsThePadsAsChosen();
    void setupButtonMarksAppearAndGo_data();
    void setupButtonMarksAppearAndGo();
    void openOverviewFollowsARecording();
    void exportChartWritesBesideTheDumpAndSaysWhere();

private:
    // The fixture dump loaded from a file, as the Load button does.
    void loadFixture()
    {
        // Writes the fixture dump as kit.txt into the program's folder, types that name and loads
        // it. The file line must then report a verified load, so later tests start from known
        // notes.
        QVERIFY(testsupport::WriteFile(m_program.filePath("kit.txt"), dump::DumpFileContents(FixtureDump())));
        m_program->editor.setNameBoxText("kit.txt");
        m_program->editor.load();
        QCOMPARE(m_program->editor.messages().fileLine(), QStringLiteral("Sysex Loaded And Verified"));
    }

    // Clicks the Overview button and returns the one overview window. It returns nullptr when
    // there are none or more than one, so a caller's QVERIFY on the result also checks there is
    // exactly one.
    ui::Overview *openOverview()
    {
        QTest::mouseClick(m_program->find<QPushButton>("Overview"), Qt::LeftButton);
        const QList<ui::Overview *> windows = OverviewWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // Finds the table by its object name "setupTable"; this yields nullptr if no such child
    // exists.
    static QTableView *tableOf(ui::Overview *overview) { return overview->findChild<QTableView *>("setupTable"); }

    // Through operator-> this gives the running Program; through its own members it gives the
    // folder helpers such as filePath and folder.
    testsupport::ProgramInFolder m_program;
};

void OverviewTest::init()
{
    QVERIFY(m_program.start());
}

void OverviewTest::cleanup()
{
    m_program.stop();
    // The overview has no parent widget, so this checks that stopping the main window still
    // removes it.
    QVERIFY(OverviewWindows().isEmpty()); // the main window takes its overview with it
}

void OverviewTest::opensOneWindowHoweverOftenPressed()
{
    Program &program = *m_program;
    // The window must be shown and active for the Alt+O shortcut to reach the form.
    program.showAndActivate();

    // Alt+O presses the button visibly, so the window comes a moment later.
    QTest::keyClick(&program.form, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(OverviewWindows().size(), 1);
    auto *button = program.find<QPushButton>("Overview");
    // Further presses while a window is open must reuse it; the count stays at one.
    for (int press = 0; press < 3; ++press)
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(OverviewWindows().size(), 1);

    // QPointer clears itself when the window object is deleted, which lets the check below tell
    // destroyed from merely hidden.
    QPointer<ui::Overview> window = OverviewWindows().first();
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->parentWidget());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("VELKARO overview"));
    // The main window stays usable beside it.
    QTest::mouseClick(program.find<QPushButton>(SetupButton(4)), Qt::LeftButton);
    QCOMPARE(program.editor.chosenSetup(), 4);

    // Escape closes it, which destroys it; the next press makes a new one.
    // Escape is the window's own shortcut, so it waits until the window is
    // active, as it is for a person pressing the key in it.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    // Waits until the window object is actually gone, not just closed.
    QTRY_VERIFY(window.isNull());
    QVERIFY(OverviewWindows().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(OverviewWindows().size(), 1);
}

void OverviewTest::fitsASmallScreenWithoutScrollingAcross()
{
    loadFixture();
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QTableView *table = tableOf(overview);
    QVERIFY(table);

    // 1366 x 768 less a window frame and a panel.
    QVERIFY2(overview->frameGeometry().width() <= 1366, qPrintable(QString::number(overview->width())));
    QVERIFY2(overview->frameGeometry().height() <= 700, qPrintable(QString::number(overview->height())));
    // A scroll bar maximum of 0 means there is nothing to scroll: all 24 pad columns and every row
    // are visible at once.
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    QCOMPARE(table->horizontalHeader()->count(), 24);

    // Every note's two lines fit a cell, in bold as a changed cell shows them.
    QFont bold = table->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int column = table->columnWidth(0);
    // Every short note name, from 0 to kNoteCount - 1, must be narrower than column 0, the width
    // the check relies on.
    for (int v = 0; v < editor::kNoteCount; ++v)
        QVERIFY2(metrics.horizontalAdvance(QString::fromStdString(editor::ShortNoteName(v))) < column,
                 qPrintable(QString::fromStdString(editor::ShortNoteName(v))));
    // The widest first line: the unsaved bullet followed by a three-digit note, as in "• 56" after
    // a recording.
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("\u2022 127")) < column);
    // Two lines of the plain font must fit the height of row 0.
    QVERIFY(2 * QFontMetrics(table->font()).lineSpacing() <= table->rowHeight(0));
}

void OverviewTest::cellsShowNoteAndShortNameWithTheEntryAsTip()
{
    loadFixture();
    QTableView *table = tableOf(openOverview());
    QVERIFY(table);
    const QAbstractItemModel *model = table->model();
    // One row per setup and one column per pad. Headers are pad names (column 0 is T1, column 4 is
    // E1), and row headers count from 1, so row 15 is "Setup 16".
    QCOMPARE(model->rowCount(), 16);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("T1"));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("E1"));
    QCOMPARE(model->headerData(15, Qt::Vertical).toString(), QStringLiteral("Setup 16"));

    // Setup 1, T1 holds note 35.
    QCOMPARE(FixtureNote(0, 0), 35);
    const QModelIndex cell = model->index(0, 0);
    // The cell shows the note number and short name on two lines. Its tip gives the number, note
    // name and full sound name.
    QCOMPARE(cell.data().toString(), QStringLiteral("35\nAc Bass"));
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("35 / B2 / Acoustic Bass"));
}

void OverviewTest::cellsSpeakTheirSetupPadAndNote()
{
    loadFixture();
    QTableView *table = tableOf(openOverview());
    QVERIFY(table);
    QCOMPARE(table->accessibleName(), QStringLiteral("Pad notes of all setups"));
    QCOMPARE(m_program->find<QPushButton>("Overview")->accessibleName(), QStringLiteral("Overview"));
    auto *exportChart = OverviewWindows().first()->findChild<QPushButton *>("exportChart");
    QVERIFY(exportChart);
    QCOMPARE(exportChart->accessibleName(), QStringLiteral("Export chart"));

    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    QVERIFY(view && view->tableInterface());
    // Row 2, column 0 is setup 3, pad T1.
    QAccessibleInterface *cell = view->tableInterface()->cellAt(2, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Setup 3, pad T1, 45 / A3 / Low Tom"));

    // The same cell once recorded differently and not saved.
    m_program->editor.showSetup(2);
    m_program->editor.setPadSelection(0, 56);
    m_program->editor.recordSetup(2);
    QCOMPARE(view->tableInterface()->cellAt(2, 0)->text(QAccessible::Name),
             QStringLiteral("Setup 3, pad T1, 56 / G#4 / Cowbell, changed, not saved"));
}

void OverviewTest::enterOrDoubleClickOnARowShowsThatSetup_data()
{
    // clang-format off
    QTest::addColumn<int>("setup");
    // The setup and column are zero-based; a column of -1 means the row header. "how" picks the
    // key or mouse path.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("how");

    QTest::newRow("Enter on setup 6, first pad") << 5 << 0 << "Enter";
    QTest::newRow("Return on setup 16, last pad") << 15 << 23 << "Return";
    // Starting from row 0, three Down presses reach row 3, setup 4. The column from the data is
    // not used on this path.
    QTest::newRow("arrows down to setup 4, then Enter") << 3 << 0 << "arrows";
    QTest::newRow("double-click on setup 9, pad L2") << 8 << 16 << "double-click";
    // Column -1 sends this row down the vertical-header branch.
    QTest::newRow("double-click on setup 12's header") << 11 << -1 << "double-click";
    // clang-format on
}

void OverviewTest::enterOrDoubleClickOnARowShowsThatSetup()
{
    QFETCH(int, setup);
    QFETCH(int, column);
    QFETCH(QString, how);

    loadFixture();
    m_program->showAndActivate();
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowActive(overview));
    QTableView *table = tableOf(overview);
    // Opening the overview gives the table the focus, with the current cell on the setup the main
    // window shows.
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->currentIndex(), table->model()->index(0, 0)); // the shown setup, setup 1

    if (how == "arrows") {
        for (int down = 0; down < setup; ++down)
            QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Enter);
    } else if (how == "double-click" && column < 0) {
        QHeaderView *header = table->verticalHeader();
        // The centre of the row's header section, in the header viewport's coordinates. For setup
        // 11 this is half the header width across and the middle of section 11 down.
        const QPoint at(header->width() / 2, header->sectionViewportPosition(setup) + header->sectionSize(setup) / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    } else if (how == "double-click") {
        const QPoint at = table->visualRect(table->model()->index(setup, column)).center();
        // The plain click first makes the cell current; the double-click then acts on it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    } else {
        // Sets the current cell directly, then presses Enter or Return as the data row says.
        table->setCurrentIndex(table->model()->index(setup, column));
        QTest::keyClick(table, how == "Enter" ? Qt::Key_Enter : Qt::Key_Return);
    }

    // The main window shows it as a press on its setup button would.
    QCOMPARE(m_program->editor.chosenSetup(), setup);
    // Exactly one setup button is checked: the chosen one.
    for (int s = 0; s < 16; ++s)
        QCOMPARE(m_program->find<QPushButton>(SetupButton(s))->isChecked(), s == setup);
    for (int k = 0; k < dump::kPadCount; ++k) {
        // The first two characters of each kPadOrder entry name the pad's combo box. Its index
        // must equal the fixture's note for that setup and pad, since the list index is the note
        // number.
        const QString pad = QString::fromLatin1(dump::kPadOrder[static_cast<std::size_t>(k)].data(), 2);
        QCOMPARE(m_program->find<QComboBox>(pad)->currentIndex(), FixtureNote(setup, k));
    }
    // The overview stays where it was for the next setup.
    QVERIFY(overview->isVisible());
}

void OverviewTest::aSetupAlreadyShownKeepsThePadsAsChosen()
{
    loadFixture();
    m_program->showAndActivate();
    QTableView *table = tableOf(openOverview());
    QVERIFY(table);
    // The user chooses a note on T1 without recording it.
    auto *t1 = m_program->find<QComboBox>("T1");
    // The note is set on both the combo box and the editor, standing for a user's choice that was
    // never recorded.
    t1->setCurrentIndex(99);
    m_program->editor.setPadSelection(0, 99);

    // Row 0 is setup 1, already shown. Choosing it again must leave T1 at 99 rather than reloading
    // the fixture's note.
    table->setCurrentIndex(table->model()->index(0, 5));
    QTest::keyClick(table, Qt::Key_Enter);
    QCOMPARE(t1->currentIndex(), 99);
    QCOMPARE(m_program->editor.padSelection(0), 99);
}

void OverviewTest::setupButtonMarksAppearAndGo_data()
{
    // clang-format off
    QTest::addColumn<QString>("clearedBy");

    QTest::newRow("save") << "save";
    QTest::newRow("load") << "load";
    QTest::newRow("a dump arriving from outside") << "receive";
    // clang-format on
}

void OverviewTest::setupButtonMarksAppearAndGo()
{
    QFETCH(QString, clearedBy);

    Program &program = *m_program;
    loadFixture();
    program.showAndActivate();
    // The mark is a child widget named "unsavedMark" of each setup button.
    auto markOf = [&](int setup) {
        return program.find<QPushButton>(SetupButton(setup))->findChild<QWidget *>("unsavedMark");
    };
    for (int s = 0; s < 16; ++s) {
        QVERIFY(markOf(s));
        QVERIFY(!markOf(s)->isVisible());
    }

    // Setup 1 is shown; its notes recorded into setups 3 and 8, which held others.
    QTest::mouseClick(program.find<QPushButton>("Command9(2)"), Qt::LeftButton);
    QTest::mouseClick(program.find<QPushButton>("Command9(7)"), Qt::LeftButton);
    // Recording setup 1 into itself changes nothing, so it gets no mark.
    QTest::mouseClick(program.find<QPushButton>("Command9(0)"), Qt::LeftButton);
    for (int s = 0; s < 16; ++s) {
        auto *button = program.find<QPushButton>(SetupButton(s));
        const bool marked = s == 2 || s == 7;
        QCOMPARE(markOf(s)->isVisible(), marked);
        // The caption and name stay "Setup n"; the unsaved state is given only by the description
        // and the tool tip.
        QCOMPARE(button->text(), QStringLiteral("Setup %1").arg(s + 1));
        QCOMPARE(button->accessibleName(), QStringLiteral("Setup %1").arg(s + 1));
        QCOMPARE(button->accessibleDescription(), marked ? ui::SetupButtonMarks::UnsavedText() : QString());
        QCOMPARE(button->toolTip(), marked ? ui::SetupButtonMarks::UnsavedText() : QString());
    }
    // Painted where it does not hide the caption: in the top right corner, dark.
    auto *setup3 = program.find<QPushButton>(SetupButton(2));
    // The mark lies inside the button's right edge and starts within 2 pixels of its top.
    QVERIFY(markOf(2)->geometry().right() < setup3->width());
    QVERIFY(markOf(2)->geometry().top() <= 2);
    const QImage face = setup3->grab().toImage();
    // One pixel three in from the right and two down is sampled. It must be dark (lightness under
    // 100) on marked setup 3 and light (over 150) at the same spot on unmarked setup 4.
    const QColor corner = face.pixelColor(setup3->width() - 3, 2);
    QVERIFY2(corner.lightness() < 100, qPrintable(corner.name()));
    const QColor unmarked =
        program.find<QPushButton>(SetupButton(3))->grab().toImage().pixelColor(setup3->width() - 3, 2);
    QVERIFY2(unmarked.lightness() > 150, qPrintable(unmarked.name()));

    if (clearedBy == "save") {
        QTest::mouseClick(program.find<QPushButton>("Save"), Qt::LeftButton);
    } else if (clearedBy == "load") {
        // Loads kit.txt again, since its name is still in the name box.
        QTest::mouseClick(program.find<QPushButton>("cmdLoad"), Qt::LeftButton);
        QCOMPARE(program.editor.messages().fileLine(), QStringLiteral("Sysex Loaded And Verified"));
    } else {
        // Stands for a dump arriving from outside the file buttons, given as binary.
        program.editor.setDumpText(FixtureDump(), editor::Editor::DumpForm::Binary);
    }
    for (int s = 0; s < 16; ++s) {
        QVERIFY(!markOf(s)->isVisible());
        QCOMPARE(program.find<QPushButton>(SetupButton(s))->accessibleDescription(), QString());
    }
}

void OverviewTest::openOverviewFollowsARecording()
{
    loadFixture();
    QTableView *table = tableOf(openOverview());
    QVERIFY(table);
    // Row 9 is setup 10. The same index is read again after recording, so the model must update in
    // place.
    const QModelIndex cell = table->model()->index(9, 0);
    QCOMPARE(cell.data().toString(),
             QString::number(FixtureNote(9, 0)) + QLatin1Char('\n')
                 + QString::fromStdString(editor::ShortNoteName(FixtureNote(9, 0))));

    m_program->editor.showSetup(9);
    m_program->editor.setPadSelection(0, 56);
    // After showing setup 10 and changing only T1 to 56, recording changes only T1. Its cell gains
    // the bullet and the unsaved role, the row header gains a bullet, and the T2 cell stays
    // unmarked.
    QTest::mouseClick(m_program->find<QPushButton>("Command9(9)"), Qt::LeftButton);
    QCOMPARE(cell.data().toString(), QStringLiteral("\u2022 56\nCowbell"));
    QVERIFY(cell.data(SetupTable::UnsavedRole).toBool());
    QCOMPARE(table->model()->headerData(9, Qt::Vertical).toString(), QStringLiteral("\u2022 Setup 10"));
    QVERIFY(!table->model()->index(9, 1).data(SetupTable::UnsavedRole).toBool());
}

void OverviewTest::exportChartWritesBesideTheDumpAndSaysWhere()
{
    loadFixture();
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    auto *exportChart = overview->findChild<QPushButton *>("exportChart");
    QVERIFY(exportChart);
    QTest::mouseClick(exportChart, Qt::LeftButton);

    // Both files are named from the dump's name, kit, plus "-chart", and are written in the
    // program's folder.
    const QString said = QStringLiteral("CHART SAVED: ") + m_program.folder()
        + QStringLiteral("/kit-chart.pdf AND kit-chart.csv");
    QCOMPARE(m_program->editor.messages().status(), said);
    // The same message appears in the editor, on the overview's own status label and on the main
    // window's status line.
    QCOMPARE(overview->findChild<QLabel *>("overviewStatus")->text(), said);
    QCOMPARE(m_program->find<QLabel>("Status")->text(), said);
    QVERIFY(QFile::exists(m_program.filePath("kit-chart.pdf")));
    QVERIFY(QFile::exists(m_program.filePath("kit-chart.csv")));

    // Alt+E from the table, a second time: a new pair beside the first.
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    overview->activateWindow();
    QTest::keyClick(tableOf(overview), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(m_program.filePath("kit-chart-2.csv")));
}

// Runs every private slot in turn, with init before and cleanup after each. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OverviewTest)
#include "overview_test.moc"
