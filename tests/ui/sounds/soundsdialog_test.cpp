// lib
#include "editor/messages.h"
#include "editor/soundchoice.h"
#include "sounds/mapfile.h"
#include "tests/support/accesskeys.h"
#include "tests/support/answerfiledialog.h"
#include "tests/support/fixturefile.h"
#include "tests/support/programinfolder.h"
#include "tests/support/temporarysettings.h"
#include "ui/sounds/soundsdialog.h"
#include "ui/widgets/messageline.h"

// Qt
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Std
#include <memory>

namespace {

using testsupport::AnswerFileDialog;

// The installed patch folder that ArdourFile reads from. The tests that need its files fail
// through ardourCopy when it is absent.
const QString kArdourFolder = QStringLiteral("/usr/share/ardour7/patchfiles");

// Real files of Ardour's: one drum list, two lists, none (a synthesiser's
// patches alone).
const QString kOneList = QStringLiteral("Korg_Volca_Beats.midnam");
const QString kTwoLists = QStringLiteral("MFB_Tanzbar.midnam");
const QString kNoList = QStringLiteral("Access_Virus_A.midnam");

// A DrumGizmo kit's map: one list, named after the file.
const char *const kDrumGizmoMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<midimap>
  <map note="36" instr="KDrumL"/>
  <map note="38" instr="Snare"/>
  <map note="42" instr="HihatClosed"/>
</midimap>
)";

// Reads one file from the installed folder. If the file can't be opened, it returns an empty
// array, which ardourCopy treats as the file being missing.
QByteArray ArdourFile(const QString &name)
{
    QFile file(QDir(kArdourFolder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of the rows the list shows, in order.
QStringList Shown(const QListWidget *list)
{
    QStringList texts;
    // Hidden rows are skipped, so the result is what the filter leaves visible, including the
    // single placeholder row the dialog shows instead of lists.
    for (int row = 0; row < list->count(); ++row)
        if (!list->item(row)->isHidden())
            texts << list->item(row)->text();
    return texts;
}

// The titles of the lists of these files, as the reader gives them, sorted
// or in the files' order.
QStringList TitlesOf(const QString &folder, const QStringList &names, bool sorted)
{
    QStringList titles;
    for (const QString &name : names) {
        // Titles come from sounds::ReadSoundMapFile itself, so the expected rows don't rest on
        // strings written into the test. A file that names no list adds nothing.
        const sounds::MapRead read = sounds::ReadSoundMapFile(QDir(folder).filePath(name));
        for (const sounds::NoteList &list : read.map.lists)
            titles << QString::fromStdString(list.title);
    }
    // Sorted matches a folder's listing. Unsorted keeps each file's own order, as shown over a
    // single file.
    if (sorted)
        titles.sort();
    return titles;
}

// The control Tab goes to next.
QWidget *NextTabStop(QWidget *control)
{
    QWidget *next = control->nextInFocusChain();
    // Walks the focus chain and skips widgets that take no Tab focus or are hidden in the window.
    // If it comes all the way round, it returns control itself.
    while (next != control && !((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(control->window())))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

class SoundsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsTheNoteListsOfAFolderOfArdourFiles();
    void saysSoWhereNoArdourFolderIs();
    void filterAndKeysPickAListAndOkChoosesIt();
    void aFileOfSeveralListsShowsThemToPickOne();
    void aFileOfOneListIsAddedAtOnce();
    void aRefusedFileChangesNothing_data();
    void aRefusedFileChangesNothing();
    void cancelAndEscapeChangeNothing();
    void everyControlHasWordsAndItsOwnAccessKey();
    void listsAllOfArdoursFilesWithoutFreezingTheWindow();

private:
    // A folder of the test's own holding these of Ardour's files, and a
    // broken one.
    QString ardourCopy()
    {
        // The copies go under the program's own folder, so what the dialog lists is only these
        // files and not the whole installed set.
        const QString folder = m_program.filePath(QStringLiteral("patchfiles"));
        QDir().mkpath(folder);
        for (const QString &name : {kOneList, kTwoLists, kNoList}) {
            const QByteArray bytes = ArdourFile(name);
            // An empty read means the file couldn't be opened. The failure names the package to
            // install.
            if (bytes.isEmpty())
                QTest::qFail(qPrintable("Ardour's " + name + " is missing: install ardour-data"), __FILE__, __LINE__);
            testsupport::WriteFile(QDir(folder).filePath(name), bytes.toStdString());
        }
        // Broken.midnam is the first 900 bytes of the two-list file, a truncated document that
        // must add no list to the ones offered.
        testsupport::WriteFile(QDir(folder).filePath(QStringLiteral("Broken.midnam")),
                               ArdourFile(kTwoLists).left(900).toStdString());
        return folder;
    }

    // The dialog over the main window, offering the folders' lists, and
    // waited for until they are offered.
    ui::SoundsDialog *openDialog(const std::vector<QString> &folders)
    {
        // Parented to the main form and deleted when closed (WA_DeleteOnClose), which is why some
        // tests hold it in a QPointer.
        auto *dialog = new ui::SoundsDialog(choice(), folders, &m_program->form);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The spy is made before show(), so an ardourListed sent while showing is still counted.
        QSignalSpy listed(dialog, &ui::SoundsDialog::ardourListed);
        dialog->show();
        // On a 10 s timeout it returns nullptr, so the caller's QVERIFY(dialog) fails instead of
        // the test testing a dialog that is still listing.
        if (!listed.wait(10000))
            return nullptr;
        return dialog;
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_program.filePath(name);
        testsupport::WriteFile(path, bytes.toStdString());
        return path;
    }

    // The sound choice of the running program: the dialog is built over it, and the tests check it
    // for what was added or left alone.
    editor::SoundChoice &choice() { return m_program->program.sounds(); }

    // Found by object name. It is null if no such child exists, which QVERIFY(list) checks where
    // it matters.
    static QListWidget *listOf(QWidget *dialog) { return dialog->findChild<QListWidget *>("mapLists"); }

    // Started in init and stopped in cleanup around every test function.
    testsupport::ProgramInFolder m_program;
};

void SoundsDialogTest::init()
{
    // No map remembered from the test before.
    testsupport::FreshSettings();
    // Settings are made fresh before the start, so the program begins with no map: chosen() is
    // kGeneralMidi and maps() is empty, as the cancel test expects.
    QVERIFY(m_program.start());
}

void SoundsDialogTest::cleanup()
{
    m_program.stop();
}

void SoundsDialogTest::listsTheNoteListsOfAFolderOfArdourFiles()
{
    const QString folder = ardourCopy();
    // Built here rather than through openDialog, so its state before the listing finishes can be
    // checked.
    auto *dialog = new ui::SoundsDialog(choice(), {folder}, &m_program->form);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy listed(dialog, &ui::SoundsDialog::ardourListed);
    QListWidget *list = listOf(dialog);
    QVERIFY(list);
    auto *ok = dialog->findChild<QPushButton *>("mapOk");

    // Until the files are read, the list says so, and nothing can be picked.
    QVERIFY(dialog->isListing());
    QCOMPARE(Shown(list), QStringList{QStringLiteral("Looking for Ardour's devices\u2026")});
    QVERIFY(!ok->isEnabled());

    // The wait follows the first checks, so those checks saw the dialog while it was still
    // listing.
    QVERIFY(listed.wait(10000));
    QVERIFY(!dialog->isListing());
    // Every list naming notes, by title, sorted; the synthesiser's file and
    // the broken one offer none.
    const QStringList titles = TitlesOf(folder, {kOneList, kTwoLists}, true);
    // Three titles: one from kOneList and two from kTwoLists. kNoList and Broken.midnam offer
    // none.
    QCOMPARE(titles.size(), 3);
    QCOMPARE(Shown(list), titles);
    // After listing, the first sorted title is current, so OK can be used at once.
    QCOMPARE(list->currentItem()->text(), titles[0]);
    QVERIFY(ok->isEnabled());
    // The file each is in, for lists of the same title from two folders.
    const QList<QListWidgetItem *> custom = list->findItems(QStringLiteral("Custom Drums Notes"), Qt::MatchEndsWith);
    QCOMPARE(custom.size(), 1);
    QVERIFY(custom[0]->toolTip().contains(QDir(folder).filePath(kTwoLists)));
    // The accessible description gives the count of named notes and the file's name, here 17 notes
    // for the two-list file.
    QCOMPARE(custom[0]->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("17 notes named in MFB_Tanzbar.midnam"));
    dialog->close();
}

void SoundsDialogTest::saysSoWhereNoArdourFolderIs()
{
    // An empty folder list still ends in ardourListed, so openDialog returns a dialog that shows
    // the no-folder row.
    ui::SoundsDialog *dialog = openDialog({});
    QVERIFY(dialog);
    QCOMPARE(Shown(listOf(dialog)), QStringList{QStringLiteral("No Ardour patch folder on this computer")});
    QVERIFY(!dialog->findChild<QPushButton *>("mapOk")->isEnabled());
    // Enter picks nothing and leaves the dialog open.
    QTest::keyClick(listOf(dialog), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    // kGeneralMidi is the choice with no map, as left by init.
    QCOMPARE(choice().chosen(), editor::SoundChoice::kGeneralMidi);
    // A file can still be read.
    QVERIFY(dialog->findChild<QPushButton *>("mapFromFile")->isEnabled());
    dialog->close();
}

void SoundsDialogTest::filterAndKeysPickAListAndOkChoosesIt()
{
    const QString folder = ardourCopy();
    // The main window is activated first, so the modal dialog can become the active window and the
    // focus checks below hold.
    m_program->showAndActivate();
    QPointer<ui::SoundsDialog> dialog = openDialog({folder});
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *filter = dialog->findChild<QLineEdit *>("mapFilter");
    QListWidget *list = listOf(dialog);
    QCOMPARE(QApplication::focusWidget(), filter);

    // Every word, in any case, anywhere in the title.
    QTest::keyClicks(filter, "tanz drums");
    const QStringList tanzbar = TitlesOf(folder, {kTwoLists}, true);
    QCOMPARE(Shown(list), tanzbar);
    // With " XYZ" added, nothing matches, so one placeholder row quotes the whole filter text and
    // OK is disabled.
    QTest::keyClicks(filter, " XYZ");
    QCOMPARE(Shown(list), QStringList{QStringLiteral("No list's title holds \u201ctanz drums XYZ\u201d")});
    QVERIFY(!dialog->findChild<QPushButton *>("mapOk")->isEnabled());
    filter->clear();
    // Upper case matches as lower case did, and the first match becomes current again.
    QTest::keyClicks(filter, "TANZ");
    QCOMPARE(list->currentItem()->text(), tanzbar[0]);

    // Down moves in the list without leaving the box; Enter adds the list.
    QTest::keyClick(filter, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), filter);
    QCOMPARE(list->currentItem()->text(), tanzbar[1]);
    QTest::keyClick(filter, Qt::Key_Return);
    // Closing with WA_DeleteOnClose deletes the dialog through the event loop, so QTRY waits until
    // the QPointer becomes null.
    QTRY_VERIFY(dialog.isNull());

    // chosen() turns from kGeneralMidi to 0, and the one map added records the list's plain name,
    // the file's path, and the shown title of its names.
    QCOMPARE(choice().chosen(), 0);
    QCOMPARE(choice().maps().size(), std::size_t{1});
    QCOMPARE(choice().maps()[0].listName, QStringLiteral("Factory Drums Notes"));
    QCOMPARE(choice().maps()[0].path, QDir(folder).filePath(kTwoLists));
    QCOMPARE(QString::fromStdString(choice().names().title()), tanzbar[1]);
}

void SoundsDialogTest::aFileOfSeveralListsShowsThemToPickOne()
{
    // The name has a space and an ampersand, to check how the caption escapes the '&'.
    const QString path = writeFile(QStringLiteral("kits/tanzbar & co.midnam"), ArdourFile(kTwoLists));
    ui::SoundsDialog *dialog = openDialog({});
    QVERIFY(dialog);
    // Counts namesChanged from here on, so it can show that nothing is added until OK.
    QSignalSpy names(&choice(), &editor::SoundChoice::namesChanged);

    // The first time in the home folder, through Qt's own dialog, every
    // kind of map at once first.
    QString startedIn;
    QStringList filters;
    // Set up before the click. Its callback gets the file dialog, and the test records the folder
    // it opens in and its filters, and checks that it is Qt's own dialog rather than the
    // platform's.
    AnswerFileDialog(path, [&](QFileDialog &files) {
        startedIn = files.directory().path();
        filters = files.nameFilters();
        QVERIFY(files.testOption(QFileDialog::DontUseNativeDialog));
    });
    QTest::mouseClick(dialog->findChild<QPushButton *>("mapFromFile"), Qt::LeftButton);
    QCOMPARE(startedIn, QDir::homePath());
    // The first filter joins every pattern. The next four each give one kind of map.
    QCOMPARE(filters.value(0), QStringLiteral("Sound maps (*.midnam drumkit.xml *.xml *.txt)"));
    QCOMPARE(filters.mid(1, 4),
             (QStringList{"MIDI Name Documents (*.midnam)", "Hydrogen kits (drumkit.xml)",
                          "DrumGizmo MIDI maps (*.xml)", "Reaper note names (*.txt)"}));

    // Nothing is added yet: the file's lists are shown, under its name.
    QVERIFY(dialog->isVisible());
    // Opening a file of several lists adds nothing yet: no namesChanged has been sent.
    QCOMPARE(names.count(), 0);
    QListWidget *list = listOf(dialog);
    // In the file's order.
    const QStringList titles = TitlesOf(m_program.filePath(QStringLiteral("kits")), {"tanzbar & co.midnam"}, false);
    QCOMPARE(titles.size(), 2);
    QVERIFY(titles[0].endsWith(QStringLiteral("Factory Drums Notes")));
    QCOMPARE(Shown(list), titles);
    // In a label's text, '&' marks the access key, so the file's '&' is doubled to '&&'. The
    // accessible name below keeps it single.
    QCOMPARE(dialog->findChild<QLabel *>("mapListsCaption")->text(), QStringLiteral("&Lists in tanzbar && co.midnam:"));
    QCOMPARE(list->accessibleName(), QStringLiteral("Lists in tanzbar & co.midnam"));
    QCOMPARE(dialog->focusWidget(), list);

    // Back to Ardour's devices and to the file again: the next file dialog
    // starts in the file's folder.
    auto *back = dialog->findChild<QPushButton *>("mapBack");
    QVERIFY(back->isVisible());
    // Back returns to the device listing, which with no folders is the no-folder row, and hides
    // itself.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(Shown(list), QStringList{QStringLiteral("No Ardour patch folder on this computer")});
    QVERIFY(!back->isVisible());
    // The second file dialog opens in the folder of the file read last, "kits", instead of the
    // home folder.
    AnswerFileDialog(path, [&](QFileDialog &files) { startedIn = files.directory().path(); });
    QTest::mouseClick(dialog->findChild<QPushButton *>("mapFromFile"), Qt::LeftButton);
    QCOMPARE(startedIn, m_program.filePath(QStringLiteral("kits")));

    // Picks the Custom list by its exact title, leaving the Factory list first in the file
    // unpicked.
    list->setCurrentItem(list->findItems(titles[1], Qt::MatchExactly).value(0));
    QTest::mouseClick(dialog->findChild<QPushButton *>("mapOk"), Qt::LeftButton);
    // The dialog is deleted only later through the event loop, so its result can still be read
    // here.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(names.count(), 1);
    QCOMPARE(choice().maps().size(), std::size_t{1});
    QCOMPARE(choice().maps()[0].listName, QStringLiteral("Custom Drums Notes"));
    QCOMPARE(QString::fromStdString(choice().names().title()), titles[1]);
}

void SoundsDialogTest::aFileOfOneListIsAddedAtOnce()
{
    // A file of one list needs no pick: takeFile adds it and accepts the dialog at once.
    const QString path = writeFile(QStringLiteral("midimap.xml"), kDrumGizmoMap);
    QPointer<ui::SoundsDialog> dialog = openDialog({});
    QVERIFY(dialog);
    dialog->takeFile(path);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(choice().chosen(), 0);
    QCOMPARE(choice().maps()[0].path, path);
    // Note 36 takes the name given in kDrumGizmoMap.
    QCOMPARE(choice().names().soundName(36), std::string("KDrumL"));
}

void SoundsDialogTest::aRefusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // none: the path is a folder, or nothing

    // Well-formed XML, but not a map.
    QTest::newRow("not a map") << "page.xml" << QByteArray("<html><body>drums</body></html>");
    QTest::newRow("truncated") << "cut.midnam" << ArdourFile(kTwoLists).left(900);
    QTest::newRow("names no note") << QString(kNoList) << ArdourFile(kNoList);
    // Note 130 lies outside MIDI's 0-127 note range.
    QTest::newRow("note outside 0-127") << "midimap.xml"
                                        << QByteArray(R"(<midimap><map note="130" instr="K"/></midimap>)");
    // An internal entity is declared and used, so the document is refused even though the entity
    // is small.
    QTest::newRow("entity declared") << "bomb.xml"
                                     << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE midimap [<!ENTITY a \"aaaa\">]>"
                                                   "<midimap><map note=\"36\" instr=\"&a;\"/></midimap>");
    // Empty bytes write no file, so the path names nothing.
    QTest::newRow("missing") << "gone.midnam" << QByteArray();
    // These marker bytes make a folder at the path instead of a file.
    QTest::newRow("a folder") << "folder.xml" << QByteArray("folder");
}

void SoundsDialogTest::aRefusedFileChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    // A map chosen before, which stays.
    QVERIFY(choice().addMap(writeFile(QStringLiteral("before.xml"), kDrumGizmoMap), QString()));
    const std::vector<editor::SoundChoice::Map> before = choice().maps();
    // The spies start after that map was added, so they count only what the refused file causes.
    QSignalSpy names(&choice(), &editor::SoundChoice::namesChanged);
    QSignalSpy maps(&choice(), &editor::SoundChoice::mapsChanged);

    QString path = m_program.filePath(name);
    if (bytes == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (!bytes.isEmpty())
        path = writeFile(name, bytes);

    const QString folder = ardourCopy();
    // Opened over a folder, so the lists offered before takeFile can be compared with those after.
    ui::SoundsDialog *dialog = openDialog({folder});
    QVERIFY(dialog);
    const QStringList offered = Shown(listOf(dialog));
    dialog->takeFile(path);

    // Said in the dialog, with the reason the status line gives.
    QVERIFY(dialog->isVisible());
    // A refused file keeps the dialog open and leaves its result Rejected.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    const QString status = m_program->messages.status();
    QVERIFY2(status.startsWith(QStringLiteral("SOUNDS NOT ADDED: ")), qPrintable(status));
    // The reason is what follows the first ": ". For "SOUNDS NOT ADDED: x" it is "x".
    const QString reason = status.mid(status.indexOf(QStringLiteral(": ")) + 2);
    QVERIFY(!reason.isEmpty());
    auto *line = dialog->findChild<ui::MessageLine *>("mapLine");
    // The dialog's line gives the file's name and the same reason as the status line. Its spoken
    // text says exactly what is shown.
    QCOMPARE(line->text(), QStringLiteral("CANNOT ADD %1: %2").arg(name, reason));
    QCOMPARE(line->spokenText(), line->text());

    // Nothing changed: the map chosen, the maps, the lists offered.
    QCOMPARE(names.count(), 0);
    QCOMPARE(maps.count(), 0);
    // chosen() stays 0, the map added before the refused file.
    QCOMPARE(choice().chosen(), 0);
    QCOMPARE(choice().maps().size(), before.size());
    QCOMPARE(choice().maps()[0].path, before[0].path);
    QCOMPARE(Shown(listOf(dialog)), offered);
    dialog->close();
}

void SoundsDialogTest::cancelAndEscapeChangeNothing()
{
    const QString folder = ardourCopy();
    m_program->showAndActivate();
    // Each way gets a new dialog. The second round also checks that the first left nothing behind.
    for (const char *how : {"Cancel", "Escape"}) {
        QPointer<ui::SoundsDialog> dialog = openDialog({folder});
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // A row is made current, so a list that was picked but not confirmed must still not be
        // added.
        listOf(dialog)->setCurrentRow(2);
        if (QByteArray(how) == "Cancel")
            QTest::mouseClick(dialog->findChild<QPushButton *>("mapCancel"), Qt::LeftButton);
        else
            QTest::keyClick(listOf(dialog), Qt::Key_Escape);
        QTRY_VERIFY2(dialog.isNull(), how);
        // Nothing was added: still kGeneralMidi and no maps.
        QCOMPARE(choice().chosen(), editor::SoundChoice::kGeneralMidi);
        QVERIFY(choice().maps().empty());
    }
}

void SoundsDialogTest::everyControlHasWordsAndItsOwnAccessKey()
{
    ui::SoundsDialog *dialog = openDialog({ardourCopy()});
    QVERIFY(dialog);
    QCOMPARE(dialog->accessibleName(), QStringLiteral("Add a sound map"));
    QVERIFY(dialog->isModal());

    // The controls in reading order. Tab order is checked against this order below.
    const QList<QWidget *> controls = {dialog->findChild<QLineEdit *>("mapFilter"),
                                       listOf(dialog),
                                       dialog->findChild<QPushButton *>("mapFromFile"),
                                       dialog->findChild<QPushButton *>("mapBack"),
                                       dialog->findChild<QPushButton *>("mapOk"),
                                       dialog->findChild<QPushButton *>("mapCancel")};
    for (QWidget *control : controls) {
        QVERIFY(control);
        // The object name is printed on failure, to show which control lacks words.
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(control->objectName()));
    }
    QCOMPARE(listOf(dialog)->accessibleName(), QStringLiteral("Ardour's devices"));
    QCOMPARE(dialog->findChild<QWidget *>("mapLine")->accessibleName(), QStringLiteral("Sound map line"));

    // Tab goes round in the order the controls are read.
    QCOMPARE(NextTabStop(controls[0]), controls[1]);
    QCOMPARE(NextTabStop(controls[1]), controls[2]);
    // Back to Ardour's devices is shown only over a file's lists.
    QCOMPARE(NextTabStop(controls[2]), controls[4]);
    QCOMPARE(NextTabStop(controls[4]), controls[5]);

    // keys.clash names any access key that two controls share. At least four controls must have a
    // key.
    const testsupport::AccessKeys keys = testsupport::AccessKeysOf({dialog});
    QVERIFY2(keys.clash.isEmpty(), qPrintable(keys.clash));
    QVERIFY(keys.taken.size() >= 4);
    dialog->close();
}

void SoundsDialogTest::listsAllOfArdoursFilesWithoutFreezingTheWindow()
{
    // The real installed folders, not a copy, so the timing covers every file there.
    const std::vector<QString> folders = sounds::ArdourPatchFolders();
    if (folders.empty())
        QSKIP("no Ardour patch folder: install ardour-data");

    // A timer of the window's thread ticks all along: the longest gap between
    // ticks is how long the window stood still.
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticks;
    // A 5 ms tick. Any gap well past that means the window's thread was busy and the window stood
    // still.
    ticks.setInterval(5);
    connect(&ticks, &QTimer::timeout, this, [&] {
        // Each tick records the time since the one before. The first tick is measured from
        // clock.start(), since lastTick begins at 0.
        longestGap = qMax(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    clock.start();
    ticks.start();
    auto *dialog = new ui::SoundsDialog(choice(), folders, &m_program->form);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy listed(dialog, &ui::SoundsDialog::ardourListed);
    // How long the constructor took, before show() and the listing.
    const qint64 built = clock.elapsed();
    dialog->show();
    QVERIFY(listed.wait(20000));
    const qint64 took = clock.elapsed();
    ticks.stop();
    qInfo("listed %d lists in %lld ms (dialog built in %lld ms); the window stood still at most %lld ms",
          listOf(dialog)->count(), took, built, longestGap);

    QVERIFY(listOf(dialog)->count() > 40);
    // The window may never stand still for 250 ms or more while the files are read.
    QVERIFY2(longestGap < 250, qPrintable(QString::number(longestGap)));
#ifndef VELKARO_ADDRESS_SANITIZER
    // The 1.5 s limit on the whole listing is skipped in the build that defines the
    // address-sanitizer macro.
    QVERIFY2(took <= 1500, qPrintable(QString::number(took)));
#endif
    dialog->close();
}

QTEST_MAIN(SoundsDialogTest)
#include "soundsdialog_test.moc"
