// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Std
#include <string>
#include <vector>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::Editor;
using editor::FilePanel;
using files::DriveChoice;
using files::FolderRow;
using files::MountedVolume;

// Copies each QString to a std::string in list order, so that EXPECT_EQ on the vectors prints
// every item of a list that does not match.
std::vector<std::string> Texts(const QStringList &list)
{
    std::vector<std::string> texts;
    for (const QString &text : list)
        texts.push_back(text.toStdString());
    return texts;
}

// One row as "depth name path", so a failure shows the whole list readably.
std::vector<std::string> Rows(const QList<FolderRow> &rows)
{
    // Depth comes first in each text, so a row that is nested wrongly fails even when its name and
    // path are right.
    std::vector<std::string> texts;
    for (const FolderRow &row : rows)
        texts.push_back(std::to_string(row.depth) + ' ' + row.name.toStdString() + ' ' + row.path.toStdString());
    return texts;
}

// This panel is built from messages and editor alone, so it reads the machine's real drives and
// starts in QDir::currentPath(). The test checks only what holds on any machine: the chosen index
// is in range, there is one name per drive, the chosen root holds the current folder, and the
// panel and the editor's file list both show that folder.
TEST(DriveList, TheRealListHoldsAndChoosesTheCurrentFolder)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor{messages, box};
    FilePanel panel{messages, editor};
    const QString here = QDir::currentPath();

    ASSERT_GE(panel.currentDrive(), 0);
    ASSERT_LT(panel.currentDrive(), panel.drives().size());
    EXPECT_EQ(panel.driveNames().size(), panel.drives().size());
    const QString root = panel.drives()[panel.currentDrive()].rootPath;
    EXPECT_TRUE(files::PathIsOn(here, root)) << root.toStdString() << " does not hold " << here.toStdString();
    // VolumeHolding must give the same index the panel chose, so the panel's choice agrees with
    // that lookup.
    EXPECT_EQ(files::VolumeHolding(panel.drives(), here), panel.currentDrive());
    EXPECT_EQ(panel.shownFolder(), here);
    EXPECT_EQ(editor.fileListFolder(), here);
}

// A tree in a temporary folder; the panel stands in dir/work, as if that were
// the process's current folder, on a machine with "/" and a stick in dir/stick.
class Panel : public testing::Test
{
protected:
    // Builds mixed-case names, a hidden folder and file, a name with a blank, and a second drive's
    // folder at dir/stick. A failed ASSERT here ends SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *folder : {"work/alpha", "work/Beta", "work/gamma/deep", "work/.hidden", "stick/music"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        for (const char *file : {"work/b.txt", "work/A.syx", "work/B.txt", "work/c.TXT", "work/.secret.txt",
                                 "work/dump 1.txt", "work/alpha/inside.txt", "stick/on-stick.txt"})
            writeFile(QString::fromLatin1(file), "x");
        // dump.txt is the only file here that holds a loadable dump, with a CRLF ending; every
        // other file holds just "x".
        writeFile(QStringLiteral("work/dump.txt"), testsupport::FixtureDump() + "\r\n");
    }

    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

    // An ASSERT inside a void helper returns only from the helper. The failure is still recorded,
    // but the caller goes on.
    void writeFile(const QString &name, const std::string &bytes) const
    {
        ASSERT_TRUE(testsupport::WriteFile(path(name), bytes));
    }

    // Two drives: "/" and path(secondRoot), with "/" chosen. Passing a name that has no folder
    // behind it, as "gone" does, gives a drive that cannot be opened.
    DriveChoice drives(const QString &secondRoot = QStringLiteral("stick")) const
    {
        DriveChoice choice;
        choice.drives = {{QStringLiteral("/"), "ext4", "/dev/sda2"}, {path(secondRoot), "vfat", "/dev/sdb1"}};
        choice.current = 0;
        return choice;
    }

    // The chain from "/" down to folder, as folder rows.
    static std::vector<std::string> Chain(const QString &folder)
    {
        // Example: Chain("/tmp/x") gives "0 / /", "1 tmp /tmp", "2 x /tmp/x". Each part's depth is
        // its count of parts so far, so the shown folder is the last row, at index size()-1.
        std::vector<std::string> rows{"0 / /"};
        QString sofar;
        int depth = 0;
        for (const QString &part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            sofar += QLatin1Char('/') + part;
            rows.push_back(std::to_string(++depth) + ' ' + part.toStdString() + ' ' + sofar.toStdString());
        }
        return rows;
    }

    // A linear search by path. When nothing matches it records a non-fatal failure and returns -1,
    // so the test goes on.
    int rowOf(const FilePanel &panel, const QString &folder) const
    {
        for (int i = 0; i < panel.folderRows().size(); ++i) {
            if (panel.folderRows()[i].path == folder)
                return i;
        }
        ADD_FAILURE() << "no row for " << folder.toStdString();
        return -1;
    }

    // Counts the panel's change signals, to prove a refused move changed nothing.
    struct Signals
    {
        // Connects at construction, so only signals emitted after that point are counted. The
        // lambdas capture this, so the object must stay alive while the panel can emit.
        explicit Signals(FilePanel &panel)
        {
            QObject::connect(&panel, &FilePanel::folderRowsChanged, [this] { ++folderRows; });
            QObject::connect(&panel, &FilePanel::filesChanged, [this] { ++files; });
            // Every index passed is recorded, so both the order of drive changes and their number
            // can be checked.
            QObject::connect(&panel, &FilePanel::currentDriveChanged, [this](int index) { drives.push_back(index); });
        }
        int folderRows = 0;
        int files = 0;
        std::vector<int> drives;
    };

    QTemporaryDir dir;
    testsupport::RecordingBox box;
    editor::Messages messages;
    // The editor is declared after messages and box, the members it is built from.
    Editor editor{messages, box};
};

// The rows run from the chain of ancestors down to work. Next come work's non-hidden subfolders,
// one level deeper, in the order alpha, Beta, gamma; .hidden is left out.
TEST_F(Panel, FolderRowsRunFromTheRootToTheShownFolderThenItsVisibleSubfolders)
{
    const QString work = path(QStringLiteral("work"));
    FilePanel panel{messages, editor, drives(), work};

    std::vector<std::string> expected = Chain(work);
    // The chain has one row per level, including "/", so its size is the depth of work's children,
    // and size-1 is the index of work's own row.
    const int depth = static_cast<int>(expected.size());
    for (const char *name : {"alpha", "Beta", "gamma"})
        expected.push_back(std::to_string(depth) + ' ' + name + ' ' + (work + '/' + name).toStdString());
    EXPECT_EQ(Rows(panel.folderRows()), expected);
    EXPECT_EQ(panel.shownFolderRow(), depth - 1);
    EXPECT_EQ(panel.shownFolder(), work);
    EXPECT_EQ(editor.fileListFolder(), work);

    // Down into a subfolder, then back up to an ancestor in the chain.
    Signals seen{panel};
    // Opening gamma rebuilds the rows. The chain now ends at gamma, and its only child, deep,
    // follows.
    panel.openFolderRow(rowOf(panel, work + QStringLiteral("/gamma")));
    EXPECT_EQ(panel.shownFolder(), work + QStringLiteral("/gamma"));
    expected = Chain(work + QStringLiteral("/gamma"));
    expected.push_back(std::to_string(depth + 1) + " deep " + (work + QStringLiteral("/gamma/deep")).toStdString());
    EXPECT_EQ(Rows(panel.folderRows()), expected);
    EXPECT_EQ(editor.fileListFolder(), work + QStringLiteral("/gamma"));
    // gamma holds only the folder deep, so its file list is empty.
    EXPECT_TRUE(panel.files().isEmpty());
    // One signal of each kind shows that the move rebuilt the rows and the files exactly once.
    EXPECT_EQ(seen.folderRows, 1);
    EXPECT_EQ(seen.files, 1);

    // Row 0 is always "/". What the real root holds differs between machines, so only the depth
    // and path shape of its first child are checked.
    panel.openFolderRow(0);
    EXPECT_EQ(panel.shownFolder(), "/");
    EXPECT_EQ(panel.shownFolderRow(), 0);
    EXPECT_EQ(editor.fileListFolder(), "/");
    ASSERT_GT(panel.folderRows().size(), 1);
    EXPECT_EQ(panel.folderRows()[1].depth, 1);
    EXPECT_EQ(panel.folderRows()[1].path, "/" + panel.folderRows()[1].name);
}

TEST_F(Panel, FilesAreTheVisibleFilesSortedAndReadAgainOnlyOnTheFolderListChange)
{
    FilePanel panel{messages, editor, drives(), path(QStringLiteral("work"))};
    // Names differing only in case keep one order whatever the folder's.
    const std::vector<std::string> listed{"A.syx", "B.txt", "b.txt", "c.TXT", "dump 1.txt", "dump.txt"};
    // The order ignores case, with ties broken capital first: B.txt comes before b.txt. "dump
    // 1.txt" comes before "dump.txt" because a blank sorts before '.'. The hidden .secret.txt is
    // left out.
    EXPECT_EQ(Texts(panel.files()), listed);

    writeFile(QStringLiteral("work/a-new.txt"), "x");
    // Opening the row that is already shown does not read the folder again, so the new file stays
    // out of the list.
    panel.openFolderRow(panel.shownFolderRow());
    EXPECT_EQ(Texts(panel.files()), listed);

    Signals seen{panel};
    // readFiles reads the folder again, emits filesChanged once, and "a-new.txt" comes first
    // because '-' sorts before '.' in "a.syx".
    panel.readFiles();
    EXPECT_EQ(Texts(panel.files()),
              (std::vector<std::string>{"a-new.txt", "A.syx", "B.txt", "b.txt", "c.TXT", "dump 1.txt", "dump.txt"}));
    EXPECT_EQ(seen.files, 1);
}

// Regression test: a dump saved under a new name, a chart or note names
// exported stayed out of the list until another folder was chosen.
TEST_F(Panel, WhatTheProgramWritesShowsAtOnce)
{
    FilePanel panel{messages, editor, drives(), path(QStringLiteral("work"))};
    const std::vector<std::string> listed{"A.syx", "B.txt", "b.txt", "c.TXT", "dump 1.txt", "dump.txt"};
    ASSERT_EQ(Texts(panel.files()), listed);

    editor.setDumpText(testsupport::FixtureDump());
    editor.setNameBoxText(QStringLiteral("saved.txt"));
    // The panel learns of the save only through the editor; no readFiles call is made here.
    ASSERT_TRUE(editor.save().done());
    std::vector<std::string> expected = listed;
    expected.push_back("saved.txt");
    EXPECT_EQ(Texts(panel.files()), expected);

    writeFile(QStringLiteral("work/saved-chart.csv"), "x");
    // The test wrote this file itself, so only this report can bring it into the list.
    editor.reportFilesWritten();
    // It goes before saved.txt because "saved-" sorts before "saved.", since '-' comes before '.'.
    expected.insert(expected.end() - 1, "saved-chart.csv");
    EXPECT_EQ(Texts(panel.files()), expected);
}

TEST_F(Panel, ClickPutsTheFileNameInTheNameBoxAndABadRowDoesNothing)
{
    FilePanel panel{messages, editor, drives(), path(QStringLiteral("work"))};
    // Row 4 of the sorted list is "dump 1.txt". filePath then joins the editor's file-list folder
    // and the name box.
    panel.pickFile(4);
    EXPECT_EQ(editor.nameBoxText(), "dump 1.txt");
    EXPECT_EQ(editor.filePath(), path(QStringLiteral("work/dump 1.txt")));

    // -1, 6 (one past the last of six files) and 1000 are all out of range. Neither picking nor
    // loading such a row changes the name box, writes a message or loads a dump.
    for (int row : {-1, 6, 1000}) {
        panel.pickFile(row);
        panel.loadFileRow(row);
        EXPECT_EQ(editor.nameBoxText(), "dump 1.txt") << "row " << row;
    }
    EXPECT_TRUE(editor.messages().fileLine().isEmpty());
    EXPECT_TRUE(editor.dumpText().empty());
}

TEST_F(Panel, DoubleClickLoadsTheSameFileAsClickThenLoad)
{
    const QString work = path(QStringLiteral("work"));
    FilePanel clicked{messages, editor, drives(), work};
    const int row = static_cast<int>(clicked.files().indexOf(QStringLiteral("dump.txt")));
    ASSERT_GE(row, 0);
    clicked.pickFile(row);
    editor.load();

    // A second editor and panel keep the double-click path apart from click-then-Load. Only the
    // box is shared, and it must stay empty.
    editor::Messages otherMessages;
    Editor other{otherMessages, box};
    FilePanel doubleClicked{otherMessages, other, drives(), work};
    doubleClicked.loadFileRow(row);

    EXPECT_EQ(other.dumpText(), testsupport::FixtureDump());
    EXPECT_EQ(other.dumpText(), editor.dumpText());
    EXPECT_EQ(other.nameBoxText(), editor.nameBoxText());
    EXPECT_EQ(other.messages().fileLine(), "Sysex Loaded And Verified");
    EXPECT_EQ(other.messages().fileLine(), editor.messages().fileLine());
    EXPECT_EQ(other.messages().status(), editor.messages().status());
    // A verified load chooses setup index 0 on both paths.
    EXPECT_EQ(other.chosenSetup(), 0);
    EXPECT_EQ(other.chosenSetup(), editor.chosenSetup());
    for (int k = 0; k < dump::kPadCount; ++k)
        EXPECT_EQ(other.padSelection(k), editor.padSelection(k)) << "pad " << k;
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(Panel, AFolderThatHasGoneIsReportedAndThePanelStays)
{
    const QString work = path(QStringLiteral("work"));
    FilePanel panel{messages, editor, drives(), work};
    const int row = rowOf(panel, work + QStringLiteral("/alpha"));
    // The folder is removed after the rows were read, so the panel still lists a row for it.
    ASSERT_TRUE(QDir(work + QStringLiteral("/alpha")).removeRecursively());
    const auto rows = Rows(panel.folderRows());
    const QStringList files = panel.files();

    Signals seen{panel};
    // The refusal names the row in the status line. It emits no signal and leaves the folder,
    // rows, files, editor folder and drive as they were.
    panel.openFolderRow(row);
    EXPECT_EQ(editor.messages().status(), "CANNOT OPEN FOLDER: alpha");
    EXPECT_EQ(panel.shownFolder(), work);
    EXPECT_EQ(Rows(panel.folderRows()), rows);
    EXPECT_EQ(panel.files(), files);
    EXPECT_EQ(editor.fileListFolder(), work);
    EXPECT_EQ(panel.currentDrive(), 0);
    EXPECT_EQ(seen.folderRows, 0);
    EXPECT_EQ(seen.files, 0);
    EXPECT_TRUE(seen.drives.empty());

    // A row that is now a file is no folder either.
    writeFile(QStringLiteral("work/alpha"), "x");
    panel.openFolderRow(row);
    EXPECT_EQ(panel.shownFolder(), work);
    EXPECT_EQ(seen.folderRows, 0);
}

TEST_F(Panel, ChoosingADriveGoesToItsRootOrToTheCurrentFolderWhenThatLiesOnIt)
{
    const QString work = path(QStringLiteral("work"));
    FilePanel panel{messages, editor, drives(), work};
    // "/" is listed bare, while the stick's entry adds its type in brackets.
    ASSERT_EQ(Texts(panel.driveNames()), (std::vector<std::string>{"/", path("stick").toStdString() + " (vfat)"}));
    Signals seen{panel};

    // work does not lie on the stick, so choosing it shows the stick's root, whose last row is its
    // subfolder music.
    panel.chooseDrive(1);
    EXPECT_EQ(panel.currentDrive(), 1);
    EXPECT_EQ(panel.shownFolder(), path(QStringLiteral("stick")));
    EXPECT_EQ(editor.fileListFolder(), path(QStringLiteral("stick")));
    EXPECT_EQ(Texts(panel.files()), (std::vector<std::string>{"on-stick.txt"}));
    EXPECT_EQ(panel.folderRows().back().name, "music");

    // work lies on "/", so choosing drive 0 returns to work rather than to "/".
    panel.chooseDrive(0);
    EXPECT_EQ(panel.currentDrive(), 0);
    EXPECT_EQ(panel.shownFolder(), work);
    EXPECT_EQ(editor.fileListFolder(), work);
    EXPECT_EQ(panel.files().size(), 6);
    // currentDriveChanged fires once per real change, with the new index.
    EXPECT_EQ(seen.drives, (std::vector<int>{1, 0}));
    EXPECT_TRUE(editor.messages().status().isEmpty());

    // The drive already chosen: nothing moves.
    panel.openFolderRow(rowOf(panel, work + QStringLiteral("/Beta")));
    // Choosing the drive already chosen does not move, even though the shown folder Beta differs
    // from work.
    panel.chooseDrive(0);
    EXPECT_EQ(panel.shownFolder(), work + QStringLiteral("/Beta"));
}

TEST_F(Panel, ADriveHoldingTheCurrentFolderLeadsBackToIt)
{
    const QString music = path(QStringLiteral("stick/music"));
    DriveChoice onStick = drives();
    onStick.current = 1;
    FilePanel panel{messages, editor, onStick, music};

    // music lies under "/" too, yet choosing drive 0 shows "/". Only the stick, the drive holding
    // music, leads back to it.
    panel.chooseDrive(0);
    EXPECT_EQ(panel.shownFolder(), "/");
    panel.chooseDrive(1);
    EXPECT_EQ(panel.shownFolder(), music);
}

TEST_F(Panel, TheDriveListFollowsTheFolderOntoAnotherDrive)
{
    const QString work = path(QStringLiteral("work"));
    FilePanel panel{messages, editor, drives(), work};
    Signals seen{panel};

    // dir is an ancestor row in work's chain. Opening it makes stick one of its child rows.
    panel.openFolderRow(rowOf(panel, dir.path()));
    panel.openFolderRow(rowOf(panel, path(QStringLiteral("stick"))));
    // Reaching the stick's root by folder rows moves the drive choice to 1. Going into music stays
    // on 1, and going back up to dir returns to 0, each change signalled once.
    EXPECT_EQ(panel.currentDrive(), 1);
    panel.openFolderRow(rowOf(panel, path(QStringLiteral("stick/music"))));
    EXPECT_EQ(panel.currentDrive(), 1);
    panel.openFolderRow(rowOf(panel, dir.path()));
    EXPECT_EQ(panel.currentDrive(), 0);
    EXPECT_EQ(seen.drives, (std::vector<int>{1, 0}));
}

TEST_F(Panel, ADriveThatCannotBeOpenedIsReportedAndEverythingStays)
{
    const QString work = path(QStringLiteral("work"));
    FilePanel panel{messages, editor, drives(QStringLiteral("gone")), work};
    const auto rows = Rows(panel.folderRows());
    Signals seen{panel};

    // The root path(gone) was never created, so it cannot be opened. The status names its full
    // path, and no rows or files are rebuilt.
    panel.chooseDrive(1);
    EXPECT_EQ(editor.messages().status(), "CANNOT OPEN DRIVE: " + path(QStringLiteral("gone")));
    EXPECT_EQ(panel.currentDrive(), 0);
    // Puts the drive list back on the drive it stood on.
    EXPECT_EQ(seen.drives, (std::vector<int>{0}));
    EXPECT_EQ(panel.shownFolder(), work);
    EXPECT_EQ(Rows(panel.folderRows()), rows);
    EXPECT_EQ(editor.fileListFolder(), work);
    EXPECT_EQ(seen.folderRows, 0);
    EXPECT_EQ(seen.files, 0);
}

TEST_F(Panel, ReadingTheDrivesAgainKeepsTheChosenOneEvenIfItIsNotMounted)
{
    FilePanel panel{messages, editor, drives(), path(QStringLiteral("work"))};
    panel.chooseDrive(1);
    int changes = 0;
    QObject::connect(&panel, &FilePanel::drivesChanged, [&] { ++changes; });

    // The stick is no real mount, yet after the real drives are read again it stays in the list,
    // chosen and named with its type. The shown folder is kept, and drivesChanged fires once.
    panel.refreshDrives();
    EXPECT_EQ(changes, 1);
    ASSERT_GE(panel.currentDrive(), 0);
    EXPECT_EQ(panel.drives()[panel.currentDrive()].rootPath, path(QStringLiteral("stick")));
    EXPECT_EQ(panel.driveNames()[panel.currentDrive()], path(QStringLiteral("stick")) + " (vfat)");
    EXPECT_EQ(panel.driveNames().size(), panel.drives().size());
    EXPECT_EQ(panel.shownFolder(), path(QStringLiteral("stick")));
}

TEST_F(Panel, ABadDriveOrFolderIndexDoesNothing)
{
    FilePanel panel{messages, editor, drives(), path(QStringLiteral("work"))};
    Signals seen{panel};
    // Only drives 0 and 1 exist, and folder rows run from 0 to size-1. Every index here is out of
    // range: -1, size+2 and size+99 for rows. None of them moves the panel, emits a signal or sets
    // a status.
    for (int index : {-1, 2, 99}) {
        panel.chooseDrive(index);
        panel.openFolderRow(index < 0 ? index : static_cast<int>(panel.folderRows().size()) + index);
    }
    EXPECT_EQ(panel.shownFolder(), path(QStringLiteral("work")));
    EXPECT_EQ(seen.folderRows, 0);
    EXPECT_TRUE(seen.drives.empty());
    EXPECT_TRUE(editor.messages().status().isEmpty());
}

} // namespace
