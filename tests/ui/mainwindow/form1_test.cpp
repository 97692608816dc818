// lib
#include "dump/dumptext.h"
#include "dump/numbertohex.h"
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/notelist.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/onedrive.h"
#include "tests/support/openwindows.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "tests/support/rawnames.h"
#include "tests/support/readfile.h"
#include "tests/support/recordingbox.h"
#include "transfer/miditransfer.h"
#include "ui/help/formhelp.h"
#include "ui/mainwindow/form1.h"
#include "ui/widgets/padselector.h"

// Qt
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using testsupport::FixtureDump;
using testsupport::FixtureDumpFile;
using testsupport::FixtureNote;
using testsupport::OpenWindows;
using testsupport::Program;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The index should be in view; the folder test scrolls to its row before calling this.
void ClickRow(QAbstractItemView *view, const QModelIndex &index, bool twice)
{
    const QPoint centre = view->visualRect(index).center();
    // A double-click is a click, then the second press that makes it double.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
}

// Returns the first exact match, or an invalid index when no row has that name. Names can repeat,
// so the Latin-1 test picks rows by number instead.
QModelIndex FileRow(QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    return items.isEmpty() ? QModelIndex() : list->model()->index(list->row(items.first()), 0);
}

// The pad must be a valid index into kPadOrder. Its first two characters are the selector's object
// name.
QString PadName(int pad)
{
    return QString::fromLatin1(dump::kPadOrder[static_cast<std::size_t>(pad)].data(), 2);
}

} // namespace

// Each test runs against the program started in init() inside m_program's folder. Tests that need
// files there before startup build their own Program on that folder instead.
class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void picturesAndLabelsLieUnderTheControls();
    void controlsCarryTheirCaptionsAndTips_data();
    void controlsCarryTheirCaptionsAndTips();
    void padSelectorsListTheNoteTextsAndStartEmpty();
    void padFontFitsWhenAnEmptyListFirstOpens();
    void windowHasItsCaptionAndSmallIcon();
    void keyboardOrderStartsAtQuit();
    void accessKeysPressTheirButtons();
    void doubleClickLoadsLikeClickThenLoad();
    void tabbingIntoTheFileListKeepsTheName();
    void namesNotInUtf8ShowLoadAndSave();
    void openingAFolderRowShowsItsFiles_data();
    void openingAFolderRowShowsItsFiles();
    void theFolderColumnFitsItsWidestRow();
    void choosingADriveMovesBothLists();
    void typingANameAndSavingWritesANewFile();
    void choosingASetupShowsItsNotesAndRecordWritesThem();
    void recordButtonIsGreenOnlyWhilePressed();
    void loadingChoosesSetupOneAndShowsItOnce();
    void aBadFieldRaisesOneBoxPerField();
    void colourButtonsFillTheBody_data();
    void colourButtonsFillTheBody();
    void helpOpensOneWindowHoweverOftenPressed();
    void helpWindowHoldsTheInstructions_data();
    void helpWindowHoldsTheInstructions();
    void quitClosesEveryWindow();

private:
    testsupport::ProgramInFolder m_program;
};

void Form1Test::init()
{
    QVERIFY(m_program.start());
}

void Form1Test::cleanup()
{
    // QTemporaryDir cannot remove a name that is not UTF-8.
    testsupport::RemoveRawEntries(QFile::encodeName(m_program.folder()));
    m_program.stop();
    // Help windows have no parent (see the help test), so stopping the program leaves them behind.
    // Deleting them here keeps the next test's count of help windows at zero.
    for (ui::formhelp *help : OpenWindows<ui::formhelp>())
        delete help;
}

void Form1Test::controlsSitWhereTheLayoutPutsThem_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");

    // Setup buttons lie 24 px apart: (376 − 16) / 15 = 24 from the first button to the sixteenth.
    QTest::newRow("first setup button") << "Option1(0)" << QRect(8, 16, 57, 25);
    QTest::newRow("last setup button") << "Option1(15)" << QRect(8, 376, 57, 25);
    QTest::newRow("last record button") << "Command9(15)" << QRect(64, 376, 25, 25);
    QTest::newRow("pad T1") << "T1" << QRect(336, 64, 153, 21);
    QTest::newRow("pad R4") << "R4" << QRect(288, 424, 153, 21);
    QTest::newRow("instrument") << "Image3" << QRect(128, 8, 445, 537);
    // The body fill is 4 px narrower than the instrument picture drawn over it, at the same
    // origin.
    QTest::newRow("body fill") << "Halvorocolor" << QRect(128, 8, 441, 537);
    QTest::newRow("logo") << "Image2" << QRect(112, 32, 130, 175);
    QTest::newRow("status line") << "Status" << QRect(264, 472, 209, 41);
    QTest::newRow("colour 5, bottom row") << "Command5" << QRect(40, 544, 17, 17);
    QTest::newRow("colour 8") << "Command8" << QRect(56, 544, 17, 17);
    QTest::newRow("folder list") << "DirDirectoryList" << QRect(584, 416, 153, 66);
    QTest::newRow("file list") << "filFileList" << QRect(584, 488, 153, 58);
    QTest::newRow("name box") << "Namebox" << QRect(584, 552, 153, 19);
    QTest::newRow("quit") << "Quit" << QRect(512, 544, 65, 25);
    QTest::newRow("overview, in the strip below") << "Overview" << QRect(656, 580, 83, 25);
    // clang-format on
}

void Form1Test::controlsSitWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);

    QWidget *control = m_program->find<QWidget>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), pixels);
    // This is the window's size at start, and every geometry above is measured against it.
    QCOMPARE(m_program->form.size(), QSize(747, 674));

    // A bigger window moves nothing.
    m_program->form.resize(900, 700);
    QCOMPARE(control->geometry(), pixels);
}

void Form1Test::picturesAndLabelsLieUnderTheControls()
{
    // A parent's children are kept from the bottom of the stack to its top.
    QList<QWidget *> stack;
    // Hidden labels that only name a drop-down list for screen readers
    // paint nothing and are left out.
    for (QObject *child : m_program->form.children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isHidden())
            stack.append(widget);
    // These seven lie at the bottom of the stack, in this order, under every control.
    const QStringList underneath = {"Halvorocolor", "Image3", "Label1", "Label2", "Image2", "filemessage", "Status"};
    for (qsizetype i = 0; i < underneath.size(); ++i)
        QCOMPARE(stack[i]->objectName(), underneath[i]);
    // ... the controls, then the MIDI strip and the sounds row under it,
    // which hold their own, and Overview to the strip's right.
    QCOMPARE(stack.size(), underneath.size() + 16 + 16 + 24 + 8 + 4 + 4 + 3);
    QCOMPARE(stack[stack.size() - 3]->objectName(), QStringLiteral("MidiStrip"));
    QCOMPARE(stack[stack.size() - 2]->objectName(), QStringLiteral("SoundsRow"));
    QCOMPARE(stack.last()->objectName(), QStringLiteral("Overview"));

    // Where a selector lies over the picture, the selector gets the click.
    QWidget *t1 = m_program->find<QWidget>("T1");
    // childAt returns the topmost widget at a point, so T1 must lie above Image3 where the two
    // overlap.
    QCOMPARE(m_program->form.childAt(t1->geometry().center()), t1);
}

void Form1Test::controlsCarryTheirCaptionsAndTips_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    // What a screen reader hears as the name.
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("setup 1") << "Option1(0)" << "Setup 1" << "" << "Setup 1";
    QTest::newRow("setup 16") << "Option1(15)" << "Setup 16" << "" << "Setup 16";
    // Record buttons have no text. Their accessible name counts setups from 1, so index 2 is
    // "setup 3".
    QTest::newRow("record 3") << "Command9(2)" << "" << "Press To Record To This Setup" << "Record into setup 3";
    QTest::newRow("colour 1") << "Command1" << "" << "" << "Red";
    // The & marks the access key (Alt+L) and is left out of the accessible name.
    QTest::newRow("load") << "cmdLoad" << "&Load" << "" << "Load";
    QTest::newRow("save") << "Save" << "&Save" << "" << "Save";
    QTest::newRow("help") << "Help" << "&Help" << "" << "Help";
    QTest::newRow("quit") << "Quit" << "&Quit" << "" << "Quit";
    QTest::newRow("overview") << "Overview" << "&Overview" << "" << "Overview";
    // Pad selectors have no caption; the tooltip is the pad's bare name, and the accessible name
    // adds "Pad".
    QTest::newRow("pad E2") << "E2" << "" << "E2" << "Pad E2";
    QTest::newRow("pad L5") << "L5" << "" << "L5" << "Pad L5";
    QTest::newRow("drum colour label") << "Label1" << "Drum Color:" << "" << "Drum Color:";
    QTest::newRow("beta label") << "Label2" << "Beta 1" << "" << "Beta 1";
    QTest::newRow("status line") << "Status" << "" << "" << "Status line";
    // On Linux a drop-down list speaks its entry; a hidden label names it.
    QTest::newRow("drive list") << "drvDriver" << "" << "" << "/";
    // clang-format on
}

void Form1Test::controlsCarryTheirCaptionsAndTips()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, accessibleName);

    QWidget *control = m_program->find<QWidget>(name);
    QVERIFY(control);
    // Only buttons and labels have a caption checked. Other controls are compared by tooltip and
    // accessible name alone.
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        // No button may be auto-default or default, so none is pressed for the user by Enter in
        // another control.
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        QVERIFY(label->wordWrap());
        QVERIFY(label->autoFillBackground());
    }
    QCOMPARE(control->toolTip(), toolTip);
    QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), accessibleName);
    QVERIFY(control->isEnabled());
    // The caption is checked in every data row, so a control that renames the window would show up
    // here too.
    QCOMPARE(m_program->form.windowTitle(), QStringLiteral("VELKARO: Halvoro Editor"));
}

void Form1Test::padSelectorsListTheNoteTextsAndStartEmpty()
{
    const QList<QComboBox *> selectors = {m_program->find<QComboBox>("T1"), m_program->find<QComboBox>("R4"),
                                          m_program->find<QComboBox>("F2")};
    for (QComboBox *selector : selectors) {
        QVERIFY(selector);
        QVERIFY(!selector->isEditable());
        // There are 128 entries, one per MIDI note from 0 to 127, so an entry's index is its note
        // number.
        QCOMPARE(selector->count(), 128);
        // Before any load, no entry is shown.
        QCOMPARE(selector->currentIndex(), -1);
        // Texts are padded to a common shape, hence the trailing space after "D0".
        QCOMPARE(selector->itemText(2), QStringLiteral("2 / D0 "));
        QCOMPARE(selector->itemText(127), QStringLiteral("127 / G010"));
        // All selectors share one model, so every selector lists the same texts.
        QCOMPARE(selector->model(), selectors.first()->model());
    }
    // At start no setup button is checked; the loop covers every push button on the form.
    for (QPushButton *setup : m_program->form.findChildren<QPushButton *>())
        QVERIFY(!setup->isChecked());
    // Once a box shows a note it shows every text whole, whatever font
    // stands in.
    auto *t1 = static_cast<ui::PadSelector *>(selectors.first());
    // Showing a note is what makes the selector fit its font to its texts.
    t1->setCurrentIndex(38);
    const QFontMetrics metrics(t1->font());
    // textWidth is the room the selector gives a text; each of the 128 entries must fit within it
    // in the fitted font.
    for (int entry = 0; entry < t1->count(); ++entry)
        QVERIFY2(metrics.horizontalAdvance(t1->itemText(entry)) <= t1->textWidth(), qPrintable(t1->itemText(entry)));
    // And so do the other boxes, which may show a note next.
    QCOMPARE(selectors.last()->font(), t1->font());
}

// Regression test: the fitted font waits for the first note shown, so a list
// opened before any load must fit it too, or a note chosen there is cut off.
void Form1Test::padFontFitsWhenAnEmptyListFirstOpens()
{
    auto *r4 = m_program->find<ui::PadSelector>("R4");
    QVERIFY(r4);
    m_program->showAndActivate();
    // Opening and closing the list before any note is shown must already fit the font.
    r4->showPopup();
    r4->hidePopup();
    const QFontMetrics metrics(r4->font());
    for (int entry = 0; entry < r4->count(); ++entry)
        QVERIFY2(metrics.horizontalAdvance(r4->itemText(entry)) <= r4->textWidth(), qPrintable(r4->itemText(entry)));
}

void Form1Test::windowHasItsCaptionAndSmallIcon()
{
    QCOMPARE(m_program->form.windowTitle(), QStringLiteral("VELKARO: Halvoro Editor"));
    // The icon must offer a 16 by 16 size.
    QVERIFY(m_program->form.windowIcon().availableSizes().contains(QSize(16, 16)));
    // The window can be maximized, even though its controls stay fixed.
    QVERIFY(m_program->form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

void Form1Test::choosingADriveMovesBothLists()
{
    QVERIFY(QDir(m_program.folder()).mkpath("stick"));
    QVERIFY(WriteFile(m_program.filePath("stick/on-stick.txt"), FixtureDumpFile()));
    QVERIFY(WriteFile(m_program.filePath("here.txt"), FixtureDumpFile()));
    files::DriveChoice drives = testsupport::OneDrive();
    // The second drive is a mounted FAT volume whose root is the "stick" folder.
    drives.drives.append(files::MountedVolume{m_program.filePath("stick"), "vfat", "/dev/sdb1"});

    // This Program gets the two-drive list, separate from m_program, which was built before the
    // stick existed.
    Program program(m_program.folder(), drives);
    ui::Form1 &form = program.form;
    editor::Editor &editor = program.editor;
    editor::FilePanel &panel = program.panel;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    auto *drive = form.findChild<QComboBox *>("drvDriver");
    auto *folders = form.findChild<QTreeWidget *>("DirDirectoryList");
    auto *files = form.findChild<QListWidget *>("filFileList");
    // The drive list offers two drives, and the first one is the test folder, which holds only
    // here.txt.
    QCOMPARE(drive->count(), 2);
    QCOMPARE(drive->currentIndex(), 0);
    QCOMPARE(files->item(0)->text(), QStringLiteral("here.txt"));

    drive->setFocus();
    // Stepping down with the keyboard is enough to switch drives: both the folder list and the
    // file list move to the stick.
    QTest::keyClick(drive, Qt::Key_Down);
    QCOMPARE(drive->currentIndex(), 1);
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("on-stick.txt"));
    QCOMPARE(folders->currentItem()->toolTip(0), m_program.filePath("stick"));
    QCOMPARE(editor.fileListFolder(), m_program.filePath("stick"));

    // Opening the list reads the drives again and stays on the chosen one.
    QSignalSpy reread(&panel, &editor::FilePanel::drivesChanged);
    drive->showPopup();
    QCOMPARE(reread.count(), 1);
    QCOMPARE(drive->count(), panel.driveNames().size());
    // After the re-read, the shown entry and the panel's current drive still agree, and they still
    // point at the stick.
    QCOMPARE(drive->currentText(), panel.driveNames().value(panel.currentDrive()));
    QCOMPARE(panel.drives().value(panel.currentDrive()).rootPath, m_program.filePath("stick"));
    drive->hidePopup();
}

void Form1Test::typingANameAndSavingWritesANewFile()
{
    QVERIFY(WriteFile(m_program.filePath("setups.txt"), FixtureDumpFile()));
    Program program(m_program.folder());
    program.showAndActivate();
    auto *files = program.find<QListWidget>("filFileList");
    // A double-click loads the file, leaving its name in the name box.
    ClickRow(files, FileRow(files, "setups.txt"), true);
    QVERIFY(program.editor.dumpText() == FixtureDump());

    auto *namebox = program.find<QLineEdit>("Namebox");
    // The whole name is selected first so that typing replaces it rather than adding to it.
    namebox->selectAll();
    QTest::keyClicks(namebox, "edited.txt");
    QCOMPARE(program.editor.nameBoxText(), QStringLiteral("edited.txt"));
    QTest::mouseClick(program.find<QPushButton>("Save"), Qt::LeftButton);

    // The saved file is the dump followed by CRLF.
    QCOMPARE(ReadFile(m_program.filePath("edited.txt")), QByteArray::fromStdString(FixtureDump() + "\r\n"));
    // The file written shows at once beside the one loaded.
    QCOMPARE(files->count(), 2);
    QVERIFY(FileRow(files, "edited.txt").isValid());
}

void Form1Test::keyboardOrderStartsAtQuit()
{
    // Focus starts on Quit. The list ends on Quit again because Tab wraps around after Overview.
    QStringList expected = {"Quit", "drvDriver", "DirDirectoryList", "filFileList", "cmdLoad", "Save", "Help"};
    for (int i = 0; i < 16; ++i)
        expected << QStringLiteral("Option1(%1)").arg(i);
    for (int n = 1; n <= 8; ++n)
        expected << QStringLiteral("Command%1").arg(n);
    expected << "Namebox";
    // The pads follow this order, not the kPadOrder used elsewhere.
    expected << QString("T1 F2 F1 T2 T3 T4 F3 E1 E2 E3 E4 L1 L2 L3 L4 L5 C1 C2 C3 C4 R1 R2 R3 R4").split(' ');
    for (int i = 0; i < 16; ++i)
        expected << QStringLiteral("Command9(%1)").arg(i);
    expected << "MidiInputPorts"
             << "Receive"
             << "MidiOutputPorts"
             << "Send"
             << "Listen"
             << "PlayToPorts"
             << "PlayChannel"
             << "HitLog"
             << "Learn"
             << "soundsList"
             << "addSounds"
             << "fitSetup"
             << "Overview";
    expected << "Quit";

    m_program->showAndActivate();
    QStringList visited;
    // There is one Tab per expected name. Each step records where the focus is before pressing
    // Tab, so the last entry shows the wrap back to Quit.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        visited << (focus ? focus->objectName() : QStringLiteral("(none)"));
        // With no focus widget, the Tab goes to the form itself.
        QTest::keyClick(focus ? focus : &m_program->form, Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
}

void Form1Test::accessKeysPressTheirButtons()
{
    QVERIFY(WriteFile(m_program.filePath("setups.txt"), FixtureDumpFile()));
    m_program->showAndActivate();
    // Alt+L loads whatever name the box holds.
    m_program->editor.setNameBoxText("setups.txt");

    // An access key presses its button visibly, so the click comes a moment later.
    QTest::keyClick(&m_program->form, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(m_program->editor.messages().fileLine(), QStringLiteral("Sysex Loaded And Verified"));

    m_program->editor.setNameBoxText("copy.txt");
    QTest::keyClick(&m_program->form, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(m_program.filePath("copy.txt")));

    QTest::keyClick(&m_program->form, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(OpenWindows<ui::formhelp>().size(), 1);

    // The help window opened by Alt+H may hold the activation, so the form is activated again
    // before Alt+Q.
    m_program->showAndActivate();
    QTest::keyClick(&m_program->form, Qt::Key_Q, Qt::AltModifier);
    QTRY_VERIFY(!m_program->form.isVisible());
}

void Form1Test::doubleClickLoadsLikeClickThenLoad()
{
    // This dump differs in its first field, and its file sorts before setups.txt. A click on the
    // wrong row would therefore load a different dump.
    std::string other = FixtureDump();
    dump::ReplaceField(other, dump::FieldPosition(0, 0), "7F");
    QVERIFY(WriteFile(m_program.filePath("a-first.txt"), dump::DumpFileContents(other)));
    QVERIFY(WriteFile(m_program.filePath("setups.txt"), FixtureDumpFile()));

    struct Outcome
    {
        std::string dump;
        QString filemessage, namebox, t1;
        bool setupOneDown = false;
    };
    // Captures what a user sees after a load: the dump, the file message, the name box, T1's text
    // and whether setup 1 is chosen.
    auto outcome = [](Program &program) {
        return Outcome{program.editor.dumpText(), program.find<QLabel>("filemessage")->text(),
                       program.find<QLineEdit>("Namebox")->text(), program.find<QComboBox>("T1")->currentText(),
                       program.find<QPushButton>("Option1(0)")->isChecked()};
    };

    // A separate program for each route, so neither load can affect the other.
    Program clicked(m_program.folder());
    clicked.showAndActivate();
    auto *files = clicked.find<QListWidget>("filFileList");
    QCOMPARE(files->count(), 2);
    ClickRow(files, FileRow(files, "setups.txt"), false);
    QCOMPARE(clicked.find<QLineEdit>("Namebox")->text(), QStringLiteral("setups.txt"));
    // A single click only names the file; nothing is loaded until Load is pressed.
    QVERIFY(clicked.editor.dumpText().empty());
    QTest::mouseClick(clicked.find<QPushButton>("cmdLoad"), Qt::LeftButton);
    const Outcome viaLoad = outcome(clicked);

    Program doubled(m_program.folder());
    doubled.showAndActivate();
    files = doubled.find<QListWidget>("filFileList");
    ClickRow(files, FileRow(files, "setups.txt"), true);
    const Outcome viaDoubleClick = outcome(doubled);

    QVERIFY(viaLoad.dump == FixtureDump());
    QVERIFY(viaDoubleClick.dump == viaLoad.dump);
    QCOMPARE(viaLoad.filemessage, QStringLiteral("Sysex Loaded And Verified"));
    QCOMPARE(viaDoubleClick.filemessage, viaLoad.filemessage);
    QCOMPARE(viaDoubleClick.namebox, viaLoad.namebox);
    QCOMPARE(viaDoubleClick.t1, viaLoad.t1);
    // Both routes leave setup 1 chosen after the load.
    QVERIFY(viaLoad.setupOneDown);
    QVERIFY(viaDoubleClick.setupOneDown);
}

void Form1Test::tabbingIntoTheFileListKeepsTheName()
{
    QVERIFY(WriteFile(m_program.filePath("a-first.txt"), FixtureDumpFile()));
    QVERIFY(WriteFile(m_program.filePath("b-second.txt"), FixtureDumpFile()));
    Program program(m_program.folder());
    program.editor.setNameBoxText("mine.txt");
    program.showAndActivate();

    auto *files = program.find<QListWidget>("filFileList");
    // Three Tabs from Quit go through the drive list and the folder list and land on the file
    // list, following the keyboard order.
    for (int tab = 0; tab < 3; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), files);
    // Entering the list by keyboard must not replace the typed name with the first file's name.
    QCOMPARE(program.find<QLineEdit>("Namebox")->text(), QStringLiteral("mine.txt"));

    // Choosing with the keys names the file, as a click does.
    QTest::keyClick(files, Qt::Key_Down);
    QTest::keyClick(files, Qt::Key_Down);
    QCOMPARE(program.find<QLineEdit>("Namebox")->text(), QStringLiteral("b-second.txt"));
}

// Names from an old FAT stick, in Latin-1: two show alike as "kit-�.syx",
// each row loads its own file, and Save writes back to the very file.
void Form1Test::namesNotInUtf8ShowLoadAndSave()
{
    const QByteArray folder = QFile::encodeName(m_program.folder());
    std::string other = FixtureDump();
    dump::ReplaceField(other, dump::FieldPosition(0, dump::PadIndex("T1")), "7F");
    // The \xe8 file holds a dump whose T1 in setup 1 is 7F; the \xe9 file holds the fixture dump.
    QVERIFY(testsupport::WriteRawFile(folder + "/kit-\xe8.syx", dump::DumpFileContents(other)));
    QVERIFY(testsupport::WriteRawFile(folder + "/kit-\xe9.syx", testsupport::FixtureDumpBytes()));
    QVERIFY(testsupport::MakeRawFolder(folder + "/stick-\xe9"));
    // A snapshot of the raw names, so the end of the test can show that Save created no new entry.
    const QList<QByteArray> entries = testsupport::RawEntries(folder);
    // Neither byte is valid UTF-8, so both names show U+FFFD in its place.
    const QString shown = QStringLiteral("kit-\uFFFD.syx");

    Program program(m_program.folder());
    program.showAndActivate();
    auto *files = program.find<QListWidget>("filFileList");
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(0)->text(), shown);
    QCOMPARE(files->item(1)->text(), shown);
    const QList<QTreeWidgetItem *> stick =
        program.find<QTreeWidget>("DirDirectoryList")->findItems("stick-\uFFFD", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(stick.size(), 1);
    // The tooltip shows the decoded path, with U+FFFD in it.
    QCOMPARE(stick.first()->toolTip(0), m_program.folder() + "/stick-\uFFFD");

    // In byte order: \xe8, the dump whose T1 differs, then \xe9.
    QStringList t1;
    // Rows are picked by number because the two names are identical on screen.
    for (int row : {0, 1}) {
        ClickRow(files, files->model()->index(row, 0), true);
        QCOMPARE(program.find<QLineEdit>("Namebox")->text(), shown);
        QCOMPARE(program.find<QLabel>("filemessage")->text(), QStringLiteral("Sysex Loaded And Verified"));
        t1 << program.find<QComboBox>("T1")->currentText();
    }
    // Row 0 loaded the \xe8 file, so T1 shows entry 0x7F.
    QCOMPARE(t1[0], QString::fromStdString(editor::NoteEntries()[0x7F]));
    QCOMPARE(t1[1], QString::fromStdString(editor::NoteEntries()[FixtureNote(0, dump::PadIndex("T1"))]));

    // Save goes to the last file loaded, the \xe9 one, through its raw name.
    QTest::mouseClick(program.find<QPushButton>("Save"), Qt::LeftButton);
    // An empty status line means the save raised no error.
    QCOMPARE(program.find<QLabel>("Status")->text(), QString());
    QCOMPARE(testsupport::ReadRawFile(folder + "/kit-\xe9.syx").toStdString(), testsupport::FixtureDumpBytes());
    QCOMPARE(testsupport::ReadRawFile(folder + "/kit-\xe8.syx").toStdString(), dump::DumpFileContents(other));
    // The folder holds the same raw names as before, so Save wrote back to the existing file and
    // not to a decoded copy.
    QCOMPARE(testsupport::RawEntries(folder), entries);
}

void Form1Test::openingAFolderRowShowsItsFiles_data()
{
    // clang-format off
    QTest::addColumn<bool>("byKey");
    QTest::newRow("double-click") << false;
    QTest::newRow("enter") << true;
    // clang-format on
}

void Form1Test::openingAFolderRowShowsItsFiles()
{
    QFETCH(bool, byKey);
    QVERIFY(QDir(m_program.folder()).mkpath("inner"));
    QVERIFY(WriteFile(m_program.filePath("inner/deep.txt"), FixtureDumpFile()));
    QVERIFY(WriteFile(m_program.filePath("top.txt"), FixtureDumpFile()));

    Program program(m_program.folder());
    program.showAndActivate();
    auto *folders = program.find<QTreeWidget>("DirDirectoryList");
    auto *files = program.find<QListWidget>("filFileList");
    QCOMPARE(files->count(), 1);
    const QList<QTreeWidgetItem *> inner = folders->findItems("inner", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(inner.size(), 1);
    // One level below the shown folder.
    QVERIFY(inner.first()->parent());
    QCOMPARE(inner.first()->parent(), folders->currentItem());

    if (byKey) {
        folders->setFocus();
        // Making the row current first means Enter opens that row.
        folders->setCurrentItem(inner.first());
        QTest::keyClick(folders, Qt::Key_Return);
    } else {
        // The row is scrolled into view so that its rectangle gives a point to click.
        folders->scrollToItem(inner.first());
        ClickRow(folders, folders->indexFromItem(inner.first()), true);
    }
    // The file list is replaced, so top.txt is gone and only inner's file remains.
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("deep.txt"));
    QCOMPARE(program.editor.fileListFolder(), m_program.filePath("inner"));
    QCOMPARE(folders->currentItem()->text(0), QStringLiteral("inner"));
}

void Form1Test::theFolderColumnFitsItsWidestRow()
{
    const QString longName = QStringLiteral("kits recorded at the spring rehearsal");
    QVERIFY(QDir(m_program.folder()).mkpath(longName));
    QVERIFY(QDir(m_program.folder()).mkpath("short"));

    Program program(m_program.folder());
    program.showAndActivate();
    auto *folders = program.find<QTreeWidget>("DirDirectoryList");
    const QList<QTreeWidgetItem *> longRow = folders->findItems(longName, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(longRow.size(), 1);
    // The long name is whole in its row; the list scrolls sideways to it.
    QVERIFY(folders->visualItemRect(longRow.first()).width() >= folders->fontMetrics().horizontalAdvance(longName));
    QVERIFY(folders->horizontalScrollBar()->maximum() > 0);
    const int wide = folders->header()->sectionSize(0);

    // In another folder the column fits the rows shown there, not the last ones.
    const QList<QTreeWidgetItem *> shortRow = folders->findItems("short", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(shortRow.size(), 1);
    // Each row's UserRole data holds the int that openFolderRow takes.
    program.panel.openFolderRow(shortRow.first()->data(0, Qt::UserRole).toInt());
    QCOMPARE(program.editor.fileListFolder(), m_program.filePath("short"));
    // In the short folder the column is narrower than it was before.
    QVERIFY(folders->header()->sectionSize(0) < wide);
    // Every row stays in sight after the move.
    for (QTreeWidgetItemIterator it(folders); *it; ++it)
        QVERIFY2((*it)->childCount() == 0 || (*it)->isExpanded(), qPrintable((*it)->text(0)));
}

void Form1Test::choosingASetupShowsItsNotesAndRecordWritesThem()
{
    Program &program = *m_program;
    program.editor.setDumpText(FixtureDump());
    program.showAndActivate();

    // Index 5 is setup 6.
    QTest::mouseClick(program.find<QPushButton>("Option1(5)"), Qt::LeftButton);
    QVERIFY(program.find<QPushButton>("Option1(5)")->isChecked());
    for (int pad = 0; pad < dump::kPadCount; ++pad) {
        auto *selector = program.find<QComboBox>(PadName(pad));
        QCOMPARE(selector->currentIndex(), FixtureNote(5, pad));
        QCOMPARE(selector->currentText(), QString::fromStdString(editor::NoteEntries()[FixtureNote(5, pad)]));
    }

    // The user steps two selectors on by one note each.
    auto *t1 = program.find<QComboBox>("T1");
    auto *r4 = program.find<QComboBox>("R4");
    // Each expected value is one entry past the note shown. Down on a closed box moves the
    // selection by one, and the entry index is the note.
    const int t1Entry = t1->currentIndex() + 1;
    const int r4Entry = r4->currentIndex() + 1;
    for (QComboBox *selector : {t1, r4}) {
        selector->setFocus();
        QTest::keyClick(selector, Qt::Key_Down);
    }

    // Index 9 records into setup 10, which the status prints with two spaces.
    QTest::mouseClick(program.find<QPushButton>("Command9(9)"), Qt::LeftButton);
    QCOMPARE(program.find<QLabel>("Status")->text(), QStringLiteral("RECORDED SETUP  10"));
    const std::string &text = program.editor.dumpText();
    for (int pad = 0; pad < dump::kPadCount; ++pad) {
        int expected = FixtureNote(5, pad);
        if (PadName(pad) == "T1")
            expected = t1Entry;
        if (PadName(pad) == "R4")
            expected = r4Entry;
        // Every pad's field in setup 9 must equal the shown note written as hex by NumberToHex,
        // including the two stepped pads.
        QCOMPARE(dump::ReadField(text, dump::FieldPosition(9, pad)),
                 dump::NumberToHex(static_cast<std::int16_t>(expected)));
    }
    // Recording neither changes the shown setup nor any other setup.
    QVERIFY(program.find<QPushButton>("Option1(5)")->isChecked());
    // Setup 5's first field is compared with the fixture; the dump in memory must be unchanged
    // there.
    QCOMPARE(dump::ReadField(text, dump::FieldPosition(5, 0)),
             dump::ReadField(FixtureDump(), dump::FieldPosition(5, 0)));

    QTest::mouseClick(program.find<QPushButton>("Option1(9)"), Qt::LeftButton);
    QVERIFY(!program.find<QPushButton>("Option1(5)")->isChecked());
    // Showing setup 10 now gives back the edited notes, proving they were written into it.
    QCOMPARE(t1->currentIndex(), t1Entry);
    QCOMPARE(r4->currentIndex(), r4Entry);
    // No message box appeared at any point.
    QVERIFY(program.box.shown.empty());
}

void Form1Test::recordButtonIsGreenOnlyWhilePressed()
{
    m_program->showAndActivate();
    auto *record = m_program->find<QPushButton>("Command9(4)");
    auto middle = [record] {
        // The middle pixel of a 20 by 20 rendering is taken as the button's colour.
        const QImage picture = record->icon().pixmap(QSize(20, 20)).toImage();
        return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    };
    auto redMost = [](QColor c) { return c.red() > c.green() && c.red() > c.blue(); };
    auto greenMost = [](QColor c) { return c.green() > c.red() && c.green() > c.blue(); };

    // The icon is red at rest, green while the button is held, and red again after release.
    QVERIFY(redMost(middle()));
    QTest::mousePress(record, Qt::LeftButton);
    QVERIFY(greenMost(middle()));
    QTest::mouseRelease(record, Qt::LeftButton);
    QVERIFY(redMost(middle()));
}

void Form1Test::loadingChoosesSetupOneAndShowsItOnce()
{
    // A bad field counts the showings: each one raises its box again.
    std::string text = FixtureDump();
    // Setup 1's pad 3 gets a bad hex field, so every showing of setup 1 raises one box and the box
    // count equals the number of showings.
    dump::ReplaceField(text, dump::FieldPosition(0, 3), "Q5");
    QVERIFY(WriteFile(m_program.filePath("setups.txt"), dump::DumpFileContents(text)));
    Program program(m_program.folder());
    program.showAndActivate();

    QTest::mouseClick(program.find<QPushButton>("Option1(7)"), Qt::LeftButton);
    // Setup 8 has no bad field, so choosing it raises no box.
    QVERIFY(program.box.shown.empty());
    program.editor.setNameBoxText("setups.txt");
    QTest::mouseClick(program.find<QPushButton>("cmdLoad"), Qt::LeftButton);

    QVERIFY(program.find<QPushButton>("Option1(0)")->isChecked());
    QVERIFY(!program.find<QPushButton>("Option1(7)")->isChecked());
    // The chosen button stands out in bold; the one left behind does not.
    QVERIFY(program.find<QPushButton>("Option1(0)")->font().bold());
    QVERIFY(!program.find<QPushButton>("Option1(7)")->font().bold());
    // One box means setup 1 was shown only once during the load.
    QCOMPARE(program.box.shown.size(), std::size_t{1});
    // T1 still shows its note from setup 1, even though another pad's field is bad.
    QCOMPARE(program.find<QComboBox>("T1")->currentIndex(), FixtureNote(0, 0));
}

void Form1Test::aBadFieldRaisesOneBoxPerField()
{
    std::string text = FixtureDump();
    // Setup 3 gets two bad fields: one with a non-hex letter and one with a space.
    dump::ReplaceField(text, dump::FieldPosition(2, 1), "G1");
    dump::ReplaceField(text, dump::FieldPosition(2, 20), "3 ");
    Program &program = *m_program;
    program.editor.setDumpText(text);
    program.showAndActivate();

    QTest::mouseClick(program.find<QPushButton>("Option1(2)"), Qt::LeftButton);
    // There is one message per bad field, in pad order, each quoting the bad text.
    const std::vector<std::string> expected = {"Error in Hex string! (G1)", "Error in Hex string! (3 )"};
    QVERIFY(program.box.shown == expected);
    // A bad field shows note 0.
    QCOMPARE(program.find<QComboBox>(PadName(1))->currentIndex(), 0);

    QTest::mouseClick(program.find<QPushButton>("Option1(3)"), Qt::LeftButton);
    // Setup 4 has no bad field, so the count stays at two.
    QCOMPARE(program.box.shown.size(), std::size_t{2});
}

void Form1Test::colourButtonsFillTheBody_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("colour");

    // Each button's colour is given as RGB. The same value must show both on the button's face and
    // in the body after a click.
    QTest::newRow("Command1") << "Command1" << QColor(255, 0, 0);
    QTest::newRow("Command2") << "Command2" << QColor(64, 64, 64);
    QTest::newRow("Command3") << "Command3" << QColor(224, 224, 224);
    QTest::newRow("Command4") << "Command4" << QColor(255, 255, 128);
    QTest::newRow("Command5") << "Command5" << QColor(255, 192, 128);
    QTest::newRow("Command6") << "Command6" << QColor(128, 64, 64);
    QTest::newRow("Command7") << "Command7" << QColor(192, 64, 0);
    QTest::newRow("Command8") << "Command8" << QColor(0, 0, 192);
    // clang-format on
}

void Form1Test::colourButtonsFillTheBody()
{
    QFETCH(QString, button);
    QFETCH(QColor, colour);
    Program &program = *m_program;
    program.showAndActivate();

    // A point of the body: transparent in the picture, covered by no control.
    auto *image3 = program.find<QLabel>("Image3");
    auto *fill = program.find<QWidget>("Halvorocolor");
    const QImage picture = image3->pixmap().toImage();
    // On a high-DPI screen the picture has more pixels than the label, so label points are scaled
    // by this ratio.
    const qreal ratio = picture.devicePixelRatio();
    QPoint body(-1, -1);
    // The scan steps 3 px at a time and stops at the first pixel that is transparent in the
    // picture and where Image3 is the topmost widget. At such a point the body fill shows through.
    for (int y = 0; y < image3->height() && body.x() < 0; y += 3) {
        for (int x = 0; x < fill->width(); x += 3) {
            const QPoint onForm = image3->geometry().topLeft() + QPoint(x, y);
            if (qAlpha(picture.pixel(QPoint(x, y) * ratio)) == 0 && program.form.childAt(onForm) == image3) {
                body = onForm;
                break;
            }
        }
    }
    QVERIFY2(body.x() >= 0, "the instrument picture has no transparent body");

    auto shownAt = [&program](QPoint point) {
        const QImage shot = program.form.grab().toImage();
        return shot.pixelColor(point * shot.devicePixelRatio());
    };
    // Before any click the body shows 192, 0, 0.
    QCOMPARE(shownAt(body), QColor(192, 0, 0));

    // The button's own face shows the colour it gives.
    auto *face = program.find<QPushButton>(button);
    const QImage faceShot = face->grab().toImage();
    QCOMPARE(faceShot.pixelColor(face->rect().center() * faceShot.devicePixelRatio()), colour);

    QTest::mouseClick(face, Qt::LeftButton);
    QCOMPARE(shownAt(body), colour);
}

void Form1Test::helpOpensOneWindowHoweverOftenPressed()
{
    Program &program = *m_program;
    program.showAndActivate();
    QVERIFY(OpenWindows<ui::formhelp>().isEmpty());

    auto *help = program.find<QPushButton>("Help");
    // Three presses must still leave a single help window.
    for (int press = 0; press < 3; ++press)
        QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(OpenWindows<ui::formhelp>().size(), 1);
    QPointer<ui::formhelp> window = OpenWindows<ui::formhelp>().first();
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // The help window is a top-level window with no parent and is not modal, so the main window
    // keeps working while it is open.
    QVERIFY(!window->parentWidget());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("VELKARO help"));
    QCOMPARE(window->size(), QSize(608, 381));
    // The main window stays usable while help is open.
    QTest::mouseClick(program.find<QPushButton>("Command8"), Qt::LeftButton);
    QCOMPARE(program.colours.bodyColour(), editor::ColourValue{0xC00000});

    // Closing destroys it; the next press makes a new one.
    window->close();
    // The window can be destroyed after close() returns, so the test waits for the guarded pointer
    // to clear.
    QTRY_VERIFY(window.isNull());
    QVERIFY(OpenWindows<ui::formhelp>().isEmpty());
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(OpenWindows<ui::formhelp>().size(), 1);

    // Regression test: Escape closed the overview but not the help window.
    window = OpenWindows<ui::formhelp>().first();
    window->activateWindow();
    // The window must be active so that Escape reaches it and not the main window.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
}

void Form1Test::helpWindowHoldsTheInstructions_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QString>("text");

    // Each row gives a help label's geometry, its font size in points and its text.
    QTest::newRow("title") << "help" << QRect(8, 8, 257, 33) << 24.0 << "VELKARO beta1";
    QTest::newRow("credit") << "Label1" << QRect(8, 48, 185, 17) << 8.25 << "By Velkaro Contributors (velkaro)";
    QTest::newRow("recording") << "Label3" << QRect(8, 128, 513, 41) << 8.25
                               << "Hitting a red \"Record\" button immediately saves the setup on screen to the "
                                  "setup number of the record button you press.  There is no undo.";
    QTest::newRow("saving") << "Label4" << QRect(8, 184, 513, 33) << 8.25
                            << "Saving SYSEX: Saves to the file name in the filebox - if not changed, i will "
                               "overwrite your original.  ALWAYS HAVE A BACKUP.";
    QTest::newRow("warning") << "Label6" << QRect(24, 280, 465, 49) << 8.25
                             << "ALWAYS HAVE A BACKUP.  HALVORO AND/OR VELKARO CONTRIBUTORS ARE NOT "
                                "RESPONSIBLE FOR LOST DATA.";
    // clang-format on
}

void Form1Test::helpWindowHoldsTheInstructions()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QFETCH(qreal, points);
    QFETCH(QString, text);

    // Help_Click is called directly, with no button press.
    m_program->form.Help_Click();
    QCOMPARE(OpenWindows<ui::formhelp>().size(), 1);
    auto *label = OpenWindows<ui::formhelp>().first()->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(), pixels);
    QCOMPARE(label->font().pointSizeF(), points);
    QCOMPARE(label->text(), text);
    QVERIFY(label->wordWrap());
}

void Form1Test::quitClosesEveryWindow()
{
    Program &program = *m_program;
    program.showAndActivate();
    program.form.Help_Click();
    QPointer<ui::formhelp> help = OpenWindows<ui::formhelp>().first();
    // There is a dump and a new name, but nothing saved, so any write on quitting would create the
    // file.
    program.editor.setDumpText(FixtureDump());
    program.editor.setNameBoxText("never-written.txt");

    QTest::mouseClick(program.find<QPushButton>("Quit"), Qt::LeftButton);
    // Quit closes the help window too, even though it has no parent.
    QTRY_VERIFY(help.isNull());
    QVERIFY(!program.form.isVisible());
    // Nothing is saved on the way out.
    QVERIFY(!QFile::exists(m_program.filePath("never-written.txt")));
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
