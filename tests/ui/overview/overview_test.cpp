// lib
#include "daw/notenames.h"
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "editor/comparedtable.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "editor/soundchoice.h"
#include "tests/support/accesskeys.h"
#include "tests/support/answerfiledialog.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/openwindows.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "tests/support/readfile.h"
#include "ui/mainwindow/form1.h"
#include "ui/mainwindow/setupbuttonmarks.h"
#include "ui/overview/overview.h"
#include "ui/overview/overviewdelegate.h"

// Qt
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTest>

namespace {

using editor::SetupTable;
using testsupport::AnswerDialog;
using testsupport::AnswerFileDialog;
using testsupport::FixtureDump;
using testsupport::FixtureNote;
using testsupport::OpenWindows;
using testsupport::Program;

// Object name of a setup button on the main window, 0-based: SetupButton(4) gives "Option1(4)",
// the button of the fifth setup.
QString SetupButton(int setup)
{
    return QStringLiteral("Option1(%1)").arg(setup);
}

// The fixture as .syx bytes with other notes on some pads: setup (0-based),
// pad by name, note.
struct PadNote
{
    int setup;
    const char *pad;
    int note;
};
// Each changed note is written at byte 58 * setup + 11 + 2 * pad index; for setup 2 and pad index
// 0 that is 116 + 11 = 127. The note is stored as a single byte.
std::string FixtureWith(const QList<PadNote> &notes)
{
    std::string bytes = testsupport::FixtureDumpBytes();
    for (const PadNote &change : notes)
        bytes[static_cast<std::size_t>(58 * change.setup + 11 + 2 * dump::PadIndex(change.pad))] = static_cast<char>(
            change.note);
    return bytes;
}

} // namespace

// Each test starts a program in its own folder and drives the main window and the overview it
// opens; cleanup stops the program and checks that no overview is left open.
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
    void exportNoteNamesSavesWhereTheDialogSays_data();
    void exportNoteNamesSavesWhereTheDialogSays();
    void accessKeysClashWithNoneInEitherWindow();
    void compareWithListsTheFoldersDumpsNewestBackupFirst();
    void choosingAFileMarksExactlyItsDifferences_data();
    void choosingAFileMarksExactlyItsDifferences();
    void takeSetupAndTakePadRecordFromTheFileByKey();
    void padsThatPlayNothingAreMarkedSaidAndHatched();
    void longSoundNamesAreCutToTheCellAndTheWindowStillFits();
    void choosingAnotherMapRepaintsTheOpenOverview();
    void aFitIsShownInCompareWithAndTakenWithTakeSetup();

private:
    // The fixture dump loaded from a file, as the Load button does.
    void loadFixture()
    {
        QVERIFY(testsupport::WriteFile(m_program.filePath("kit.txt"), dump::DumpFileContents(FixtureDump())));
        m_program->editor.setNameBoxText("kit.txt");
        m_program->editor.load();
        QCOMPARE(m_program->editor.messages().fileLine(), QStringLiteral("Sysex Loaded And Verified"));
    }

    ui::Overview *openOverview()
    {
        QTest::mouseClick(m_program->find<QPushButton>("Overview"), Qt::LeftButton);
        const QList<ui::Overview *> windows = OpenWindows<ui::Overview>();
        // Returns null unless exactly one overview is open after the press, so a caller's QVERIFY
        // catches both no window and a duplicate.
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // Finds the table by object name; the result is null if the overview has no table named
    // setupTable, and callers check for that before use.
    static QTableView *tableOf(ui::Overview *overview) { return overview->findChild<QTableView *>("setupTable"); }

    void writeFile(const QString &name, const std::string &bytes)
    {
        QVERIFY(testsupport::WriteFile(m_program.filePath(name), bytes));
    }

    // The names the "Compare with" list offers, in order.
    static QStringList listed(QComboBox *list)
    {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->itemText(row);
        return names;
    }

    // Every cell marked as differing, as "setup:pad" (1-based setup).
    static QStringList differingCells(QTableView *table)
    {
        QStringList cells;
        // Walks the 16 by 24 grid in row order, so the list runs setup by setup and, within a
        // setup, by column; for example "3:T1" comes before "3:L2".
        for (int s = 0; s < 16; ++s)
            for (int c = 0; c < 24; ++c)
                if (table->model()->index(s, c).data(editor::ComparedTable::DiffersRole).toBool())
                    cells << QStringLiteral("%1:%2").arg(s + 1).arg(SetupTable::padName(c));
        return cells;
    }

    static QModelIndex cellOf(QTableView *table, int setup, const char *pad)
    {
        // Matches the pad's name against each column header name; an unknown pad gives an invalid
        // index, whose data is empty.
        for (int c = 0; c < 24; ++c)
            if (SetupTable::padName(c) == QLatin1String(pad))
                return table->model()->index(setup, c);
        return {};
    }

    // Writes a DrumGizmo MIDI map of these notes and sounds and chooses it,
    // as the sound map dialog would; returns its title.
    QString chooseMap(const QString &fileName, const QList<QPair<int, QString>> &sounds)
    {
        // Notes and names go into the attributes as given, so callers pass names without
        // XML-special characters.
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<midimap>\n");
        for (const auto &[note, sound] : sounds)
            xml += QStringLiteral("  <map note=\"%1\" instr=\"%2\"/>\n").arg(note).arg(sound);
        xml += QStringLiteral("</midimap>\n");
        const QString path = m_program.filePath(fileName);
        // An empty title tells the caller that the map was not written or not taken; every caller
        // checks that the title is not empty.
        if (!testsupport::WriteFile(path, xml.toStdString()) || !m_program->program.sounds().addMap(path, QString()))
            return {};
        return QString::fromStdString(m_program->program.sounds().names().title());
    }

    // The overview's window as last painted (not painted anew for the look).
    static QImage painted(ui::Overview *overview)
    {
        // Reads the window's pixels from the screen instead of rendering them again, so a missing
        // repaint shows as unchanged pixels; callers retry with QTRY because a repaint reaches the
        // screen later.
        return overview->screen()->grabWindow(overview->winId()).toImage();
    }

    // Where a cell lies in the overview's window.
    static QRect placeOf(ui::Overview *overview, const QModelIndex &cell)
    {
        const QTableView *table = tableOf(overview);
        const QRect rect = table->visualRect(cell);
        // Maps the cell's rectangle from viewport coordinates into overview coordinates, the same
        // coordinates as the image from painted().
        return QRect(table->viewport()->mapTo(overview, rect.topLeft()), rect.size());
    }

    // The program, run in a temporary folder: started in init, stopped in cleanup, and restarted
    // where a test needs it.
    testsupport::ProgramInFolder m_program;
};

void OverviewTest::init()
{
    QVERIFY(m_program.start());
}

void OverviewTest::cleanup()
{
    m_program.stop();
    QVERIFY(OpenWindows<ui::Overview>().isEmpty()); // the main window takes its overview with it
}

void OverviewTest::opensOneWindowHoweverOftenPressed()
{
    Program &program = *m_program;
    program.showAndActivate();

    // Alt+O presses the button visibly, so the window comes a moment later.
    QTest::keyClick(&program.form, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(OpenWindows<ui::Overview>().size(), 1);
    auto *button = program.find<QPushButton>("Overview");
    // Three more presses, each of which must raise the existing window rather than add another.
    for (int press = 0; press < 3; ++press)
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(OpenWindows<ui::Overview>().size(), 1);

    // A QPointer lets the test see the window's deletion later.
    QPointer<ui::Overview> window = OpenWindows<ui::Overview>().first();
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // With no parent, the overview is a separate top-level window, not a child of the main window.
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
    // The closed window is deleted, and its QPointer becomes null once the deletion runs; QTRY
    // waits in case the deletion comes after the event loop turns.
    QTRY_VERIFY(window.isNull());
    QVERIFY(OpenWindows<ui::Overview>().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(OpenWindows<ui::Overview>().size(), 1);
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
    // A maximum of zero on both bars means the whole table shows without scrolling.
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    QCOMPARE(table->horizontalHeader()->count(), 24);

    // Every note's two lines fit a cell, in bold as a changed cell shows them.
    QFont bold = table->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The first column's width is the bound that every text is measured against.
    const int column = table->columnWidth(0);
    for (int v = 0; v < editor::kNoteCount; ++v)
        QVERIFY2(metrics.horizontalAdvance(QString::fromStdString(editor::ShortNoteName(v))) < column,
                 qPrintable(QString::fromStdString(editor::ShortNoteName(v))));
    // The widest first line: the unsaved bullet before the highest note, 127.
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("\u2022 127")) < column);
    // Two lines of the normal font must fit in the row height, because each cell shows the number
    // and the name on separate lines.
    QVERIFY(2 * QFontMetrics(table->font()).lineSpacing() <= table->rowHeight(0));
}

void OverviewTest::cellsShowNoteAndShortNameWithTheEntryAsTip()
{
    loadFixture();
    QTableView *table = tableOf(openOverview());
    QVERIFY(table);
    const QAbstractItemModel *model = table->model();
    // Sixteen rows, one per setup; columns are headed by pad name, and rows read "Setup n",
    // counting from 1.
    QCOMPARE(model->rowCount(), 16);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("T1"));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("E1"));
    QCOMPARE(model->headerData(15, Qt::Vertical).toString(), QStringLiteral("Setup 16"));

    // Setup 1, T1 holds note 35.
    QCOMPARE(FixtureNote(0, 0), 35);
    const QModelIndex cell = model->index(0, 0);
    // The display text is the note number, a newline and the short name; the tool tip carries the
    // full entry with its octave name.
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
    auto *exportChart = OpenWindows<ui::Overview>().first()->findChild<QPushButton *>("exportChart");
    QVERIFY(exportChart);
    QCOMPARE(exportChart->accessibleName(), QStringLiteral("Export chart"));

    // The table's accessible interface gives cells by row and column, the way a screen reader
    // reaches them.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    QVERIFY(view && view->tableInterface());
    // Row 2, column 0 is setup 3, pad T1, which the fixture sets to 45.
    QAccessibleInterface *cell = view->tableInterface()->cellAt(2, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Setup 3, pad T1, 45 / A3 / Low Tom"));

    // The same cell once recorded differently and not saved.
    m_program->editor.showSetup(2);
    m_program->editor.setPadSelection(0, 56);
    // Recording setup 3 from the pads marks the cell changed and unsaved, and its accessible name
    // gains both words.
    m_program->editor.recordSetup(2);
    QCOMPARE(view->tableInterface()->cellAt(2, 0)->text(QAccessible::Name),
             QStringLiteral("Setup 3, pad T1, 56 / G#4 / Cowbell, changed, not saved"));
}

void OverviewTest::enterOrDoubleClickOnARowShowsThatSetup_data()
{
    // clang-format off
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("how");

    // Setup and column count from 0; a column of -1 means the double-click goes to the row header
    // rather than to a cell.
    QTest::newRow("Enter on setup 6, first pad") << 5 << 0 << "Enter";
    QTest::newRow("Return on setup 16, last pad") << 15 << 23 << "Return";
    QTest::newRow("arrows down to setup 4, then Enter") << 3 << 0 << "arrows";
    QTest::newRow("double-click on setup 9, pad L2") << 8 << 16 << "double-click";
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
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->currentIndex(), table->model()->index(0, 0)); // the shown setup, setup 1

    // The cursor starts on setup 1, so setup presses of Down reach that row; for example 3 presses
    // reach row 3, which is setup 4.
    if (how == "arrows") {
        for (int down = 0; down < setup; ++down)
            QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Enter);
    } else if (how == "double-click" && column < 0) {
        QHeaderView *header = table->verticalHeader();
        // Aims at the middle of the setup's section, in the header viewport's coordinates.
        const QPoint at(header->width() / 2, header->sectionViewportPosition(setup) + header->sectionSize(setup) / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    } else if (how == "double-click") {
        const QPoint at = table->visualRect(table->model()->index(setup, column)).center();
        // The cell is clicked once before the double-click, the sequence a person's double-click
        // produces.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    } else {
        // Enter and Return act on the current cell, which is set here directly.
        table->setCurrentIndex(table->model()->index(setup, column));
        QTest::keyClick(table, how == "Enter" ? Qt::Key_Enter : Qt::Key_Return);
    }

    // The main window shows it as a press on its setup button would.
    QCOMPARE(m_program->editor.chosenSetup(), setup);
    // Exactly one setup button is checked: the one for the shown setup.
    for (int s = 0; s < 16; ++s)
        QCOMPARE(m_program->find<QPushButton>(SetupButton(s))->isChecked(), s == setup);
    for (int k = 0; k < dump::kPadCount; ++k) {
        // The first two characters of the pad's name in dump order form the combo box's object
        // name; the combo's index is the note.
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
    // Both the combo box and the editor's selection are set, so the check below covers both.
    t1->setCurrentIndex(99);
    m_program->editor.setPadSelection(0, 99);

    // Row 0 is setup 1, which is already shown; column 5 is arbitrary, because only the row
    // matters.
    table->setCurrentIndex(table->model()->index(0, 5));
    QTest::keyClick(table, Qt::Key_Enter);
    // Showing the setup that is already shown must not reload its stored notes over the pending
    // choice of 99.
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
    // Each setup button has a child named unsavedMark, which stays hidden until that setup is
    // recorded and not yet saved.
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
        // The caption and the accessible name stay plain; only the description and the tool tip
        // carry the unsaved wording, which is the same text in both.
        QCOMPARE(button->text(), QStringLiteral("Setup %1").arg(s + 1));
        QCOMPARE(button->accessibleName(), QStringLiteral("Setup %1").arg(s + 1));
        QCOMPARE(button->accessibleDescription(), marked ? ui::SetupButtonMarks::UnsavedText() : QString());
        QCOMPARE(button->toolTip(), marked ? ui::SetupButtonMarks::UnsavedText() : QString());
    }
    // Painted where it does not hide the caption: in the top right corner, dark.
    auto *setup3 = program.find<QPushButton>(SetupButton(2));
    QVERIFY(markOf(2)->geometry().right() < setup3->width());
    QVERIFY(markOf(2)->geometry().top() <= 2);
    const QImage face = setup3->grab().toImage();
    // Sampled three pixels in from the right edge and two pixels down: dark on the marked setup 3,
    // light on setup 4, which has no mark.
    const QColor corner = face.pixelColor(setup3->width() - 3, 2);
    QVERIFY2(corner.lightness() < 100, qPrintable(corner.name()));
    const QColor unmarked =
        program.find<QPushButton>(SetupButton(3))->grab().toImage().pixelColor(setup3->width() - 3, 2);
    QVERIFY2(unmarked.lightness() > 150, qPrintable(unmarked.name()));

    // Each way of clearing must remove every mark: saving, loading the file again with cmdLoad, or
    // handing the editor a fresh dump in binary form.
    if (clearedBy == "save") {
        QTest::mouseClick(program.find<QPushButton>("Save"), Qt::LeftButton);
    } else if (clearedBy == "load") {
        QTest::mouseClick(program.find<QPushButton>("cmdLoad"), Qt::LeftButton);
        QCOMPARE(program.editor.messages().fileLine(), QStringLiteral("Sysex Loaded And Verified"));
    } else {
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
    // Row 9, column 0 is setup 10, pad T1; the cell index stays valid, so it is read again after
    // the recording.
    const QModelIndex cell = table->model()->index(9, 0);
    QCOMPARE(cell.data().toString(),
             QString::number(FixtureNote(9, 0)) + QLatin1Char('\n')
                 + QString::fromStdString(editor::ShortNoteName(FixtureNote(9, 0))));

    m_program->editor.showSetup(9);
    m_program->editor.setPadSelection(0, 56);
    // Command9(9) records setup 10 from the pads, as the button on the main window does.
    QTest::mouseClick(m_program->find<QPushButton>("Command9(9)"), Qt::LeftButton);
    // The bullet marks an unsaved cell; the short name for 56 is Cowbell.
    QCOMPARE(cell.data().toString(), QStringLiteral("\u2022 56\nCowbell"));
    QVERIFY(cell.data(SetupTable::UnsavedRole).toBool());
    // The row header gets the bullet too, while the cell beside T1 stays unmarked because its note
    // did not change.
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

    // The chart is named after the dump, kit.txt giving kit-chart, and sits in the dump's folder;
    // the same words go to three places.
    const QString said = QStringLiteral("CHART SAVED: ") + m_program.folder()
        + QStringLiteral("/kit-chart.pdf AND kit-chart.csv");
    QCOMPARE(m_program->editor.messages().status(), said);
    QCOMPARE(overview->findChild<QLabel *>("overviewStatus")->text(), said);
    QCOMPARE(m_program->find<QLabel>("Status")->text(), said);
    QVERIFY(QFile::exists(m_program.filePath("kit-chart.pdf")));
    QVERIFY(QFile::exists(m_program.filePath("kit-chart.csv")));
    // Regression test: the chart stayed out of the file list until another
    // folder was chosen.
    const QListWidget *files = m_program->find<QListWidget>("filFileList");
    QVERIFY(!files->findItems(QStringLiteral("kit-chart.pdf"), Qt::MatchExactly).isEmpty());
    QVERIFY(!files->findItems(QStringLiteral("kit-chart.csv"), Qt::MatchExactly).isEmpty());

    // Alt+E from the table, a second time: a new pair beside the first.
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    overview->activateWindow();
    // The second export does not overwrite the first but adds a -2 suffix; QTRY waits because the
    // access key clicks a moment later.
    QTest::keyClick(tableOf(overview), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(m_program.filePath("kit-chart-2.csv")));
}

void OverviewTest::exportNoteNamesSavesWhereTheDialogSays_data()
{
    // clang-format off
    QTest::addColumn<int>("row");       // the overview's current row
    QTest::addColumn<QString>("how");   // what the user does in the dialog
    QTest::addColumn<QString>("saved"); // the file written, none if empty
    QTest::addColumn<QString>("status");

    // Row counts from 0, and the second format's name carries row + 1, so row 3 gives
    // kit-setup-4.txt.
    QTest::newRow("the document under the dump's name") << 2 << "accept" << "kit.midnam" << "SAVED";
    QTest::newRow("Reaper's map of the current row, by Alt+M") << 3 << "reaper" << "kit-setup-4.txt" << "SAVED";
    // A bare gig typed after the second format is chosen gets that format's .txt extension.
    QTest::newRow("a name typed bare takes the format's extension") << 7 << "reaper, type gig" << "gig.txt"
                                                                   << "SAVED";
    // gig.midnam is typed and then the second format is chosen: the extension follows the format,
    // so the file becomes gig.txt.
    QTest::newRow("a name typed, then the format chosen") << 0 << "type gig.midnam, reaper" << "gig.txt" << "SAVED";
    QTest::newRow("the dialog cancelled") << 0 << "cancel" << "" << "";
    // With no dump loaded, the button only sets the status; no dialog opens and no file is
    // written.
    QTest::newRow("no dump: said at once, no dialog") << 0 << "none" << ""
                                                       << "NOTE NAMES NOT SAVED: NO DUMP LOADED";
    // clang-format on
}

void OverviewTest::exportNoteNamesSavesWhereTheDialogSays()
{
    QFETCH(int, row);
    QFETCH(QString, how);
    QFETCH(QString, saved);
    QFETCH(QString, status);

    // The none row skips loading, so no dump is held when the export is asked for.
    if (how != QLatin1String("none"))
        loadFixture();
    m_program->showAndActivate();
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowActive(overview));
    QTableView *table = tableOf(overview);
    auto *button = overview->findChild<QPushButton *>("exportNoteNames");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Export note na&mes\u2026"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Export note names"));
    QVERIFY(button->accessibleDescription().contains(QStringLiteral("current row's setup")));
    // The current row decides which setup the second format describes.
    table->setCurrentIndex(table->model()->index(row, 5));
    // The folder's files before the export; afterwards exactly the saved file, if any, must have
    // been added.
    const QStringList before = QDir(m_program.folder()).entryList(QDir::Files);

    bool opened = false;
    QString folderShown;
    QStringList namesShown;
    QStringList filtersShown;
    // The lambda receives the file dialog the overview opens, records what the dialog offered, and
    // then acts as the row's how says.
    AnswerDialog(overview, [&](QFileDialog &dialog) {
        opened = true;
        folderShown = dialog.directory().absolutePath();
        filtersShown = dialog.nameFilters();
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        namesShown << name->text();
        if (how == QLatin1String("cancel")) {
            dialog.reject();
            return;
        }
        // The order of steps matters: one row types the name before changing the format and
        // another after, and namesShown records the name that each format change leaves in the
        // box.
        if (how.startsWith(QLatin1String("type gig.midnam")))
            name->setText(QStringLiteral("gig.midnam"));
        if (how.contains(QLatin1String("reaper"))) {
            // The second format, chosen from the list by key as a person would.
            auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            QTest::keyClick(types, Qt::Key_Down);
            namesShown << name->text();
        }
        if (how.endsWith(QLatin1String("type gig")))
            name->setText(QStringLiteral("gig"));
        static_cast<QDialog &>(dialog).accept();
    });
    // The Alt+M row presses the key from the table; every other row clicks the button.
    if (how == QLatin1String("reaper"))
        QTest::keyClick(table, Qt::Key_M, Qt::AltModifier);
    else
        QTest::mouseClick(button, Qt::LeftButton);

    // The expected status is the full path when a file is written, and otherwise the row's own
    // status, which is empty for a cancel.
    const QString said = saved.isEmpty() ? status : QStringLiteral("NOTE NAMES SAVED: ") + m_program.filePath(saved);
    QTRY_COMPARE(m_program->editor.messages().status(), said);
    QCOMPARE(overview->findChild<QLabel *>("overviewStatus")->text(), said);
    QCOMPARE(opened, how != QLatin1String("none"));
    QStringList after = before;
    if (!saved.isEmpty())
        after << saved;
    after.sort();
    // Comparing the sorted listings shows that no other file appeared and none was removed.
    QCOMPARE(QDir(m_program.folder()).entryList(QDir::Files), after);
    if (!opened)
        return;

    // Offered in the dump's folder under the dump's name, the Reaper map of
    // the current row's setup.
    QCOMPARE(folderShown, QDir(m_program.folder()).absolutePath());
    QCOMPARE(filtersShown,
             (QStringList{QStringLiteral("MIDI Name Document for Ardour and Qtractor (*.midnam)"),
                          QStringLiteral("Reaper note names of setup %1 (*.txt)").arg(row + 1)}));
    // The name box first offers kit.midnam; a format change turns it into kit-setup-n.txt, or into
    // gig.txt when gig.midnam was typed first.
    QStringList expectedNames{QStringLiteral("kit.midnam")};
    if (how.startsWith(QLatin1String("reaper")))
        expectedNames << QStringLiteral("kit-setup-%1.txt").arg(row + 1);
    else if (how.contains(QLatin1String("reaper")))
        expectedNames << saved;
    QCOMPARE(namesShown, expectedNames);
    if (saved.isEmpty())
        return;
    const editor::SetupTable &setups = m_program->program.setupTable();
    // The written bytes must match the library's own generator exactly, chosen by the saved file's
    // extension.
    const std::string expected = saved.endsWith(QLatin1String(".midnam"))
        ? daw::MidiNameDocument(setups, QStringLiteral("kit.txt"))
        : daw::ReaperNoteNames(setups, row);
    QCOMPARE(testsupport::ReadFile(m_program.filePath(saved)), QByteArray::fromStdString(expected));
}

void OverviewTest::accessKeysClashWithNoneInEitherWindow()
{
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    // The access keys of both windows are gathered together, so a letter used once in each window
    // counts as a clash.
    const testsupport::AccessKeys keys = testsupport::AccessKeysOf({&m_program->form, overview});
    QVERIFY2(keys.clash.isEmpty(), qPrintable(keys.clash));
    const QMap<QChar, QString> &taken = keys.taken;
    QCOMPARE(taken.value('W'), QStringLiteral("Compare &with:"));
    QCOMPARE(taken.value('K'), QStringLiteral("Ta&ke setup"));
    QCOMPARE(taken.value('A'), QStringLiteral("Take p&ad"));
    QCOMPARE(taken.value('M'), QStringLiteral("Export note na&mes\u2026"));
    QCOMPARE(taken.value('U'), QStringLiteral("So&unds:"));
    QCOMPARE(taken.value('B'), QStringLiteral("&Browse\u2026"));
    QCOMPARE(taken.value('F'), QStringLiteral("&Fit setup"));
    QCOMPARE(taken.value('G'), QStringLiteral("Hit lo&g"));
    QCOMPARE(taken.value('Y'), QStringLiteral("Learn ke&y"));
}

void OverviewTest::compareWithListsTheFoldersDumpsNewestBackupFirst()
{
    loadFixture(); // kit.txt
    // Timestamped backups are listed newest first, with the -2 copy listed before the plain copy
    // of the same moment; other dumps follow, and notes.txt is not offered.
    writeFile("halvoro-20261213-101500.syx", testsupport::FixtureDumpBytes());
    writeFile("halvoro-20261214-090000.syx", testsupport::FixtureDumpBytes());
    writeFile("halvoro-20261213-101500-2.syx", testsupport::FixtureDumpBytes());
    writeFile("Backup before the gig.syx", testsupport::FixtureDumpBytes());
    writeFile("notes.txt", "Kick left\n");
    m_program->showAndActivate();
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    auto *list = overview->findChild<QComboBox *>("compareWith");
    QVERIFY(list);
    // Nothing comes first and the entry that opens the file dialog comes last.
    QCOMPARE(listed(list),
             (QStringList{"Nothing", "halvoro-20261214-090000.syx", "halvoro-20261213-101500-2.syx",
                          "halvoro-20261213-101500.syx", "Backup before the gig.syx", "kit.txt",
                          QStringLiteral("Other file\u2026")}));
    QCOMPARE(list->currentText(), QStringLiteral("Nothing"));
    QCOMPARE(list->accessibleName(), QStringLiteral("Compare with"));

    // Alt+W goes to the list; a dump received since shows when it opens.
    QVERIFY(QTest::qWaitForWindowActive(overview));
    QTest::keyClick(tableOf(overview), Qt::Key_W, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), list);
    // Written after the overview opened; opening the popup reads the folder again, so the new
    // backup heads the files.
    writeFile("halvoro-20261215-071000.syx", testsupport::FixtureDumpBytes());
    list->showPopup();
    QCOMPARE(list->itemText(1), QStringLiteral("halvoro-20261215-071000.syx"));
    list->hidePopup();
}

void OverviewTest::choosingAFileMarksExactlyItsDifferences_data()
{
    // clang-format off
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("how");  // "list", "other file" (the dialog), "cancelled"
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("differing");

    // The backup differs at setup 3 pads T1 and L2 and at setup 9 pad R4: three pads in two
    // setups.
    QTest::newRow("a backup chosen in the list") << "halvoro-20261213-101500.syx" << "list"
        << "3 PADS IN 2 SETUPS DIFFER FROM halvoro-20261213-101500.syx" << QStringList{"3:T1", "3:L2", "9:R4"};
    QTest::newRow("a dump of another folder") << "elsewhere/old kit.syx" << "other file"
        << "3 PADS IN 2 SETUPS DIFFER FROM old kit.syx" << QStringList{"3:T1", "3:L2", "9:R4"};
    // The dump's own file differs nowhere, yet it still counts as a comparison and stays chosen in
    // the list.
    QTest::newRow("the dump's own file") << "kit.txt" << "list" << "NO PAD DIFFERS FROM kit.txt" << QStringList{};
    // A file that does not read as a dump is refused with no comparison, and the list goes back to
    // Nothing.
    QTest::newRow("a file that is no dump") << "notes.txt" << "other file"
        << "CANNOT COMPARE WITH notes.txt: NOT AN ASCII SYSEX FILE" << QStringList{};
    QTest::newRow("the dialog cancelled") << "" << "cancelled" << "" << QStringList{};
    // clang-format on
}

void OverviewTest::choosingAFileMarksExactlyItsDifferences()
{
    QFETCH(QString, file);
    QFETCH(QString, how);
    QFETCH(QString, line);
    QFETCH(QStringList, differing);

    loadFixture();
    // The same bytes are written in the folder and in a subfolder, so the list rows and the dialog
    // rows expect the same cells.
    const std::string backup = FixtureWith({{2, "T1", 36}, {2, "L2", 36}, {8, "R4", 100}});
    writeFile("halvoro-20261213-101500.syx", backup);
    writeFile("elsewhere/old kit.syx", backup);
    writeFile("notes.txt", "Kick left\n");
    // The held text is kept so the test can show that comparing never changes the editor's dump.
    const std::string held = m_program->editor.dumpText();
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    QTableView *table = tableOf(overview);
    auto *list = overview->findChild<QComboBox *>("compareWith");
    auto *comparisonLine = overview->findChild<QLabel *>("comparisonLine");
    QVERIFY(list && comparisonLine);

    if (how == "list") {
        const int row = list->findText(file);
        QVERIFY(row > 0);
        list->setCurrentIndex(row);
        emit list->activated(row);
    } else {
        // The dialog's answer is queued before Other file is activated; an empty answer cancels
        // the dialog.
        AnswerFileDialog(how == "cancelled" ? QString() : m_program.filePath(file));
        // Other file is the last entry in the list.
        const int other = list->count() - 1;
        list->setCurrentIndex(other);
        emit list->activated(other);
    }

    QCOMPARE(comparisonLine->text(), line);
    QCOMPARE(differingCells(table), differing);
    // Only a line containing " FROM " means a comparison is active, and then the list shows the
    // file's bare name.
    const bool comparing = line.contains(" FROM ");
    QCOMPARE(list->currentText(), comparing ? QFileInfo(file).fileName() : QStringLiteral("Nothing"));
    QCOMPARE(m_program->editor.dumpText(), held);
    QCOMPARE(m_program->editor.messages().status(), QString());

    if (!differing.isEmpty()) {
        // What a differing cell shows and says, beside the note it holds.
        const QModelIndex cell = cellOf(table, 2, "T1");
        // The not-equal sign and the held note 45, with the file's note 36 on the line below.
        QCOMPARE(cell.data().toString(), QStringLiteral("\u2260 45\nwas 36"));
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
        QVERIFY(view && view->tableInterface());
        QCOMPARE(view->tableInterface()->cellAt(2, 0)->text(QAccessible::Name),
                 QStringLiteral("Setup 3, pad T1, 45 / A3 / Low Tom, differs from ") + QFileInfo(file).fileName()
                     + QStringLiteral(": 36 / C3 / Bass Drum 1"));
        QCOMPARE(table->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("\u2260 Setup 3"));
        // Marked by more than its text: the cell paints otherwise than its
        // neighbour that does not differ, with the same text.
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        const QImage shot = table->viewport()->grab().toImage();
        const QRect differs = table->visualRect(cell);
        const QRect same = table->visualRect(cellOf(table, 2, "T2"));
        // Three pixels in, at mid height: the differing cell's ground must differ from that of its
        // neighbour, which does not differ.
        QVERIFY(shot.pixelColor(differs.topLeft() + QPoint(3, differs.height() / 2))
                != shot.pixelColor(same.topLeft() + QPoint(3, same.height() / 2)));
        // The texts a comparison adds fit their column, bold as well.
        QFont bold = table->font();
        bold.setBold(true);
        for (const QString &text : editor::ComparedTable::widestCellLines())
            QVERIFY2(QFontMetrics(bold).horizontalAdvance(text) < table->columnWidth(0), qPrintable(text));
        QVERIFY(overview->frameGeometry().height() <= 700);
    }

    // Nothing: every mark goes.
    list->setCurrentIndex(0);
    emit list->activated(0);
    QCOMPARE(comparisonLine->text(), QString());
    QCOMPARE(differingCells(table), QStringList());
}

void OverviewTest::takeSetupAndTakePadRecordFromTheFileByKey()
{
    loadFixture();
    writeFile("halvoro-20261213-101500.syx", FixtureWith({{2, "T1", 36}, {2, "L2", 36}, {8, "R4", 100}}));
    const QByteArray onDisk = testsupport::ReadFile(m_program.filePath("kit.txt"));
    m_program->showAndActivate();
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowActive(overview));
    QTableView *table = tableOf(overview);
    auto *list = overview->findChild<QComboBox *>("compareWith");
    auto *takeSetup = overview->findChild<QPushButton *>("takeSetup");
    auto *takePad = overview->findChild<QPushButton *>("takePad");
    QVERIFY(list && takeSetup && takePad);
    // Both take buttons stay disabled until a comparison exists and the cursor is on something
    // that differs.
    QVERIFY(!takeSetup->isEnabled() && !takePad->isEnabled());
    const int row = list->findText("halvoro-20261213-101500.syx");
    list->setCurrentIndex(row);
    emit list->activated(row);

    // On setup 1 nothing differs: nothing to take.
    table->setFocus();
    table->setCurrentIndex(cellOf(table, 0, "T1"));
    QVERIFY(!takeSetup->isEnabled() && !takePad->isEnabled());
    // Setup 3, pad T2: the setup differs, the pad does not.
    table->setCurrentIndex(cellOf(table, 2, "T2"));
    QVERIFY(takeSetup->isEnabled() && !takePad->isEnabled());

    // Alt+K presses Take setup from the table; QTRY waits because access keys click after a delay.
    QTest::keyClick(table, Qt::Key_K, Qt::AltModifier);
    const QString took = QStringLiteral("TOOK SETUP 3 FROM halvoro-20261213-101500.syx");
    QTRY_COMPARE(m_program->editor.messages().status(), took);
    QCOMPARE(overview->findChild<QLabel *>("overviewStatus")->text(), took);
    QCOMPARE(m_program->find<QLabel>("Status")->text(), took);
    // Shown in the main window, marked as recorded and not saved, not written.
    QCOMPARE(m_program->editor.chosenSetup(), 2);
    QVERIFY(m_program->find<QPushButton>(SetupButton(2))->isChecked());
    // T1 shows 36, the backup's note for setup 3.
    QCOMPARE(m_program->find<QComboBox>("T1")->currentIndex(), 36);
    QVERIFY(m_program->find<QPushButton>(SetupButton(2))->findChild<QWidget *>("unsavedMark")->isVisible());
    QCOMPARE(cellOf(table, 2, "T1").data().toString(), QStringLiteral("\u2022 36\nBass D1"));
    // The cells of setup 3 stop differing; only R4 of setup 9 is left, so the count line drops to
    // one pad.
    QCOMPARE(differingCells(table), QStringList{"9:R4"});
    QCOMPARE(overview->findChild<QLabel *>("comparisonLine")->text(),
             QStringLiteral("1 PAD IN 1 SETUP DIFFERS FROM halvoro-20261213-101500.syx"));
    // Focus returns to the table, so the next access key still reaches it.
    QCOMPARE(QApplication::focusWidget(), table);
    QVERIFY(!takeSetup->isEnabled());

    // Alt+P on setup 9, R4: that pad alone.
    const std::string before = m_program->editor.dumpText();
    table->setCurrentIndex(cellOf(table, 8, "R4"));
    QVERIFY(takePad->isEnabled());
    QTest::keyClick(table, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(m_program->editor.messages().status(),
                 QStringLiteral("TOOK PAD R4 OF SETUP 9 FROM halvoro-20261213-101500.syx"));
    std::string expected = before;
    // The expected dump rewrites only setup 9's R4, with note 100 held as the hex field 64.
    dump::ReplaceField(expected, dump::FieldPosition(8, dump::PadIndex("R4")), "64");
    QCOMPARE(m_program->editor.dumpText(), expected);
    QCOMPARE(m_program->editor.chosenSetup(), 8);
    QCOMPARE(overview->findChild<QLabel *>("comparisonLine")->text(),
             QStringLiteral("NO PAD DIFFERS FROM halvoro-20261213-101500.syx"));

    // Neither take writes the file on disk.
    QCOMPARE(testsupport::ReadFile(m_program.filePath("kit.txt")), onDisk);
}

void OverviewTest::padsThatPlayNothingAreMarkedSaidAndHatched()
{
    loadFixture();
    // Setup 1 holds 35 to 58: E2 (36) and F1 (38) play, T1 (35) and C1 (37) do not.
    const QString title = chooseMap("kit midimap.xml", {{36, "Kick Left"}, {38, "Snare"}});
    QVERIFY(!title.isEmpty());
    // C1 recorded as 39: unsaved and playing nothing.
    m_program->editor.showSetup(0);
    m_program->editor.setPadSelection(dump::PadIndex("C1"), 39);
    m_program->editor.recordSetup(0);
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QTableView *table = tableOf(overview);

    // The mark is text; the tool tip and the words say what it means.
    const QModelIndex silent = cellOf(table, 0, "T1");
    // Only the first display line is checked: the empty-set sign before the note.
    QCOMPARE(silent.data().toString().section(u'\n', 0, 0), QStringLiteral("\u2205 35"));
    QVERIFY(silent.data(Qt::ToolTipRole).toString().endsWith("no sound in " + title));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    QVERIFY(view && view->tableInterface());
    QCOMPARE(view->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
             QStringLiteral("Setup 1, pad T1, 35 / B2, no sound in ") + title);
    // E2 holds 36, which the map names, so the cell shows the map's name and no mark.
    const QModelIndex plays = cellOf(table, 0, "E2");
    QCOMPARE(plays.data().toString(), QStringLiteral("36\nKick Left"));
    QVERIFY(!view->tableInterface()->cellAt(0, plays.column())->text(QAccessible::Name).contains("no sound"));
    // The legend's second line appears only while a map is chosen.
    QCOMPARE(overview->findChild<QLabel *>("legend")->text().section(u'\n', 1),
             QStringLiteral("\u2205 and hatched: no sound in %1.").arg(title));

    // And a texture, on whatever ground the cell has: a line of pixels above
    // the text crosses the hatch's grey, where a playing cell is plain. The
    // cursor stands elsewhere: a selected cell is drawn as selected.
    table->setCurrentIndex(cellOf(table, 15, "R4"));
    // A short wait so the moved cursor is painted before the screen is grabbed.
    QTest::qWait(50);
    const QImage shot = painted(overview);
    const auto lineAbove = [&](const QModelIndex &cell) {
        const QRect place = placeOf(overview, cell);
        QSet<QRgb> colours;
        // Samples one row of pixels, one below the cell's top, leaving a few pixels out at each
        // side.
        for (int x = place.left() + 4; x < place.right() - 3; ++x)
            colours.insert(shot.pixel(x, place.top() + 1));
        return colours;
    };
    const QRgb hatch = qRgb(0x90, 0x90, 0x90);
    QVERIFY(lineAbove(silent).contains(hatch));
    // The line above a playing cell is a single colour.
    QCOMPARE(lineAbove(plays).size(), 1);
    const QSet<QRgb> unsavedSilent = lineAbove(cellOf(table, 0, "C1"));
    QVERIFY(unsavedSilent.contains(hatch));
    QVERIFY(unsavedSilent.contains(qRgb(0xFF, 0xE3, 0x9B))); // the unsaved ground under it

    // General MIDI again: no mark anywhere.
    QVERIFY(m_program->program.sounds().choose(editor::SoundChoice::kGeneralMidi));
    QCOMPARE(silent.data().toString(), QStringLiteral("35\nAc Bass"));
    // The legend loses its second line, so no newline remains in it.
    QCOMPARE(overview->findChild<QLabel *>("legend")->text().count(u'\n'), 0);
}

void OverviewTest::longSoundNamesAreCutToTheCellAndTheWindowStillFits()
{
    loadFixture();
    // Names as long as a map may hold, on every note of setup 1, some not.
    QList<QPair<int, QString>> sounds;
    // The odd notes from 35 to 57 get long names; the even notes keep General MIDI.
    for (int note = 35; note <= 58; note += 2)
        sounds.append({note, QStringLiteral("Overhead Room Microphone Left %1 Mixed With The Far Ambience").arg(note)});
    const QString title = chooseMap(QStringLiteral("A Kit With A Long Name Recorded In A Large Hall midimap.xml"),
                                    sounds);
    QVERIFY(!title.isEmpty());
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QTableView *table = tableOf(overview);
    auto *cells = qobject_cast<ui::OverviewDelegate *>(table->itemDelegate());
    QVERIFY(cells);

    // Each line of every cell of setup 1 as it is drawn fits its cell; a
    // long name ends in an ellipsis.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int c = 0; c < 24; ++c) {
        const QModelIndex cell = table->model()->index(0, c);
        QStyleOptionViewItem option;
        option.initFrom(table->viewport());
        option.widget = table;
        option.font = table->font();
        option.rect = table->visualRect(cell);
        // initStyleOption gives the text as the delegate will draw it, already cut to fit.
        cells->initStyleOption(&option, cell);
        // Drawn with its line break as a line separator.
        const QStringList lines = option.text.split(QChar::LineSeparator);
        QCOMPARE(lines.size(), 2);
        for (const QString &line : lines)
            QVERIFY2(QFontMetrics(option.font).horizontalAdvance(line) <= option.rect.width() - 2 * margin,
                     qPrintable(line));
        // Odd notes are the ones the map names; only their second line ends in an ellipsis.
        const bool named = cell.data(SetupTable::NoteRole).toInt() % 2 == 1;
        QCOMPARE(lines[1].endsWith(u'\u2026'), named);
        // The tool tip keeps the full name even when the cell shows it cut.
        QVERIFY(cell.data(Qt::ToolTipRole).toString().contains("Mixed With The Far Ambience") == named);
    }
    // The window still fits 1366 x 768 less a frame and a panel.
    QVERIFY2(overview->frameGeometry().width() <= 1366, qPrintable(QString::number(overview->width())));
    QVERIFY2(overview->frameGeometry().height() <= 700, qPrintable(QString::number(overview->height())));
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
}

void OverviewTest::choosingAnotherMapRepaintsTheOpenOverview()
{
    loadFixture();
    ui::Overview *overview = openOverview();
    QVERIFY(overview);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QTableView *table = tableOf(overview);
    const QRect t1 = placeOf(overview, cellOf(table, 0, "T1"));
    const QRect legendPlace = overview->findChild<QLabel *>("legend")->geometry();
    // Waits until the screen holds a picture of the window before keeping it as the General MIDI
    // look.
    QTRY_VERIFY(!painted(overview).isNull());
    const QImage generalMidi = painted(overview);
    const QRect place = overview->geometry();

    // The cells the map names otherwise are painted anew, and the legend;
    // the window keeps its place and size, so nothing else repaints them.
    const QString title = chooseMap("midimap.xml", {{35, "Kick Left"}});
    QVERIFY(!title.isEmpty());
    // QTRY, because the repaint reaches the screen only later.
    QTRY_VERIFY(painted(overview).copy(t1) != generalMidi.copy(t1));
    QTRY_VERIFY(painted(overview).copy(legendPlace) != generalMidi.copy(legendPlace));
    QCOMPARE(cellOf(table, 0, "T1").data().toString(), QStringLiteral("35\nKick Left"));
    // The unchanged geometry shows that no resize caused the repaint.
    QCOMPARE(overview->geometry(), place);

    // General MIDI gives back every pixel of the cells.
    QVERIFY(m_program->program.sounds().choose(editor::SoundChoice::kGeneralMidi));
    // The rectangle from the first cell's top-left to the last cell's bottom-right covers all 16
    // by 24 cells.
    const QRect cells(placeOf(overview, table->model()->index(0, 0)).topLeft(),
                      placeOf(overview, table->model()->index(15, 23)).bottomRight());
    QTRY_COMPARE(painted(overview).copy(cells), generalMidi.copy(cells));
}

void OverviewTest::aFitIsShownInCompareWithAndTakenWithTakeSetup()
{
    loadFixture();
    // A backup that differs only at setup 3's T1; it is listed below the proposal.
    writeFile("halvoro-20261213-101500.syx", FixtureWith({{2, "T1", 36}}));
    // Setup 1 holds 35 (kick) on T1 and 38 (snare) on F1: the map has its
    // kick elsewhere, its snare where General MIDI has it. Setup 2 (40 to
    // 63) has crashes and rides to fit.
    const QString title = chooseMap("midimap.xml", {{60, "Kick"}, {38, "Snare"}, {70, "Crash"}, {72, "Ride"}});
    QVERIFY(!title.isEmpty());
    m_program->showAndActivate();
    auto *fit = m_program->find<QPushButton>("fitSetup");
    QVERIFY(fit);
    QTest::mouseClick(fit, Qt::LeftButton);
    QTRY_COMPARE(OpenWindows<ui::Overview>().size(), 1);
    ui::Overview *overview = OpenWindows<ui::Overview>().first();
    QTableView *table = tableOf(overview);
    auto *list = overview->findChild<QComboBox *>("compareWith");
    auto *takeSetup = overview->findChild<QPushButton *>("takeSetup");
    QVERIFY(list && takeSetup);

    // The proposal is the entry compared with, at the top while it lasts.
    const QString fitName = QStringLiteral("fit to ") + title;
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(list->currentText(), fitName);
    // Nothing and the backup follow the proposal, in that order.
    QCOMPARE(listed(list).mid(1, 2), (QStringList{"Nothing", "halvoro-20261213-101500.syx"}));
    QCOMPARE(listed(list).count(fitName), 1);
    const QStringList fitted = differingCells(table);
    QVERIFY(fitted.contains("1:T1"));
    QVERIFY(!fitted.contains("1:F1"));
    // Every differing cell is in setup 1, the shown setup, so the fit proposes changes for that
    // setup only.
    QCOMPARE(fitted.filter(QRegularExpression("^1:")), fitted);
    // The note the pad would get: "to", not the "was" of a file compared.
    QCOMPARE(cellOf(table, 0, "T1").data().toString().section(u'\n', 1), QStringLiteral("to 60"));
    QVERIFY(overview->findChild<QLabel *>("legend")->text().contains(QStringLiteral("the fit would give it")));
    // The status line names the pads left alone over several lines: the
    // window grows for them rather than cover the table's last rows.
    auto *status = overview->findChild<QLabel *>("overviewStatus");
    QVERIFY(status->text().startsWith(QStringLiteral("FIT TO ") + title));
    // The table keeps at least its minimum height, and the status label sits below it, tall enough
    // for its wrapped text.
    QVERIFY(table->height() >= table->minimumHeight());
    QVERIFY(status->geometry().top() >= table->geometry().bottom());
    QVERIFY(status->height() >= status->heightForWidth(status->width()));
    // Opening the list reads the folder again; the proposal stays on top.
    list->showPopup();
    list->hidePopup();
    QCOMPARE(list->itemText(0), fitName);
    QCOMPARE(list->currentIndex(), 0);

    // Take setup records it, as from a backup; nothing is written.
    const QByteArray onDisk = testsupport::ReadFile(m_program.filePath("kit.txt"));
    // The cursor stands on F1, which does not differ, yet Take setup is enabled and takes the
    // whole setup.
    table->setCurrentIndex(cellOf(table, 0, "F1"));
    QVERIFY(takeSetup->isEnabled());
    QTest::mouseClick(takeSetup, Qt::LeftButton);
    // T1 gets 60, the map's kick, while F1 keeps 38.
    QCOMPARE(m_program->find<QComboBox>("T1")->currentIndex(), 60);
    QCOMPARE(cellOf(table, 0, "T1").data(SetupTable::NoteRole).toInt(), 60);
    QVERIFY(cellOf(table, 0, "T1").data(SetupTable::UnsavedRole).toBool());
    QCOMPARE(cellOf(table, 0, "F1").data(SetupTable::NoteRole).toInt(), 38);
    // Once the setup is taken, no cell differs.
    QCOMPARE(differingCells(table), QStringList());
    QCOMPARE(testsupport::ReadFile(m_program.filePath("kit.txt")), onDisk);

    // Choosing a file ends it, and its entry goes.
    m_program->editor.showSetup(1);
    QTest::mouseClick(fit, Qt::LeftButton);
    // Waits until the open overview's list shows the new proposal.
    QTRY_COMPARE(list->currentText(), fitName);
    const int backup = list->findText("halvoro-20261213-101500.syx");
    list->setCurrentIndex(backup);
    emit list->activated(backup);
    QCOMPARE(list->currentText(), QStringLiteral("halvoro-20261213-101500.syx"));
    QCOMPARE(listed(list).count(fitName), 0);
    QCOMPARE(list->itemText(0), QStringLiteral("Nothing"));
    // And so does Nothing.
    m_program->editor.showSetup(1);
    QTest::mouseClick(fit, Qt::LeftButton);
    QTRY_COMPARE(list->currentText(), fitName);
    // While the fit is on top, Nothing sits at index 1.
    list->setCurrentIndex(1);
    emit list->activated(1);
    QCOMPARE(list->currentText(), QStringLiteral("Nothing"));
    QCOMPARE(listed(list).count(fitName), 0);
    QCOMPARE(differingCells(table), QStringList());
}

QTEST_MAIN(OverviewTest)
#include "overview_test.moc"
