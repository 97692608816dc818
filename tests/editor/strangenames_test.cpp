// The file panel and Load and Save on names that are not UTF-8, as an old FAT
// stick holds them: each file listed, shown with "�", opened and written
// under its own bytes, never mixed up with a name that shows alike.

// lib
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "files/systempath.h"
#include "tests/support/fixturedump.h"
#include "tests/support/rawnames.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QFile>
#include <QTemporaryDir>

// Std
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::Editor;
using editor::FilePanel;
using testsupport::RawEntries;
using testsupport::ReadRawFile;
using testsupport::WriteRawFile;

const char kShown[] = "kit-\xef\xbf\xbd.syx"; // "kit-�.syx"

// Another dump than the fixture, as text: loading the wrong one of two names
// that show alike would show.
std::string OtherDumpFile()
{
    std::string other = testsupport::FixtureDump();
    other.replace(other.size() - 6, 2, "7E");
    return other + "\r\n";
}

// Latin-1 names beside a plain one: kit-\xe9.syx holds the fixture as a
// binary .syx, kit-\xe8.syx another dump as text; a subfolder in Latin-1.
class StrangeNames : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WriteRawFile(raw("plain.txt"), testsupport::FixtureDumpFile()));
        ASSERT_TRUE(WriteRawFile(raw("kit-\xe9.syx"), testsupport::FixtureDumpBytes()));
        ASSERT_TRUE(WriteRawFile(raw("kit-\xe8.syx"), OtherDumpFile()));
        ASSERT_TRUE(testsupport::MakeRawFolder(raw("stick-\xe9")));
        ASSERT_TRUE(WriteRawFile(raw("stick-\xe9/inside-\xe9.syx"), testsupport::FixtureDumpBytes()));
        panel = std::make_unique<FilePanel>(messages, editor, drives(), dir.path());
        QObject::connect(&messages, &editor::Messages::fileLineChanged,
                         [this](const QString &line) { fileLines.push_back(line.toStdString()); });
    }

    void TearDown() override { testsupport::RemoveRawEntries(QFile::encodeName(dir.path())); }

    QByteArray raw(const char *name) const { return QFile::encodeName(dir.path()) + '/' + name; }

    static files::DriveChoice drives()
    {
        files::DriveChoice choice;
        choice.drives = {{QStringLiteral("/"), "ext4", "/dev/sda2"}};
        choice.current = 0;
        return choice;
    }

    // The row that holds the file of these bytes.
    int rowOf(const QByteArray &name)
    {
        for (int row = 0; row < panel->files().size(); ++row) {
            panel->pickFile(row);
            if (files::SystemPath(editor.fileName()) == name)
                return row;
        }
        ADD_FAILURE() << "no row for " << name.toStdString();
        return -1;
    }

    // What a load from another editor makes of the file at these bytes.
    std::string loadedFrom(const char *name)
    {
        Editor other{messages, box};
        other.loadFile(files::HeldPath(raw(name)));
        return other.dumpText();
    }

    QTemporaryDir dir;
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor{messages, box};
    std::unique_ptr<FilePanel> panel;
    std::vector<std::string> fileLines;
};

TEST_F(StrangeNames, TwoNamesThatShowAlikeAreTwoRowsEachLoadingItsOwnFile)
{
    EXPECT_EQ(panel->files(), (QStringList{kShown, kShown, "plain.txt"}));
    const std::string folder = dir.path().toStdString();

    for (const auto &[name, form] :
         {std::pair{"kit-\xe9.syx", Editor::DumpForm::Binary}, std::pair{"kit-\xe8.syx", Editor::DumpForm::Text}}) {
        SCOPED_TRACE(name);
        fileLines.clear();
        panel->loadFileRow(rowOf(name));
        EXPECT_EQ(editor.nameBoxText(), kShown);
        EXPECT_EQ(editor.dumpForm(), form);
        EXPECT_EQ(fileLines,
                  (std::vector<std::string>{"File Loading " + folder + "/" + kShown, "Sysex Loaded",
                                            "Sysex Loaded And Verified"}));
        EXPECT_EQ(messages.status().toStdString(), "");
    }
    EXPECT_NE(editor.dumpText(), loadedFrom("kit-\xe9.syx"));
    EXPECT_EQ(editor.dumpText(), loadedFrom("kit-\xe8.syx"));
}

TEST_F(StrangeNames, SaveWritesBackToTheFileLoadedByteForByte)
{
    const QList<QByteArray> entries = RawEntries(QFile::encodeName(dir.path()));
    for (const char *name : {"kit-\xe9.syx", "kit-\xe8.syx"}) {
        SCOPED_TRACE(name);
        const QByteArray before = ReadRawFile(raw(name));
        panel->loadFileRow(rowOf(name));
        editor.save();
        EXPECT_EQ(messages.status().toStdString(), "");
        EXPECT_EQ(ReadRawFile(raw(name)), before);
    }

    panel->loadFileRow(rowOf("kit-\xe9.syx"));
    editor.setPadSelection(0, 99);
    editor.recordSetup(3);
    const std::string recorded = editor.dumpText();
    editor.save();
    EXPECT_EQ(loadedFrom("kit-\xe9.syx"), recorded);
    EXPECT_EQ(ReadRawFile(raw("kit-\xe8.syx")).toStdString(), OtherDumpFile());
    EXPECT_EQ(RawEntries(QFile::encodeName(dir.path())), entries);
}

// The name box shows the name picked, and a name typed names what is typed:
// typing the text that shows, a name holding a real "�", opens neither
// look-alike, unless it is the text of the name picked.
TEST_F(StrangeNames, TheNameBoxShowsThePickedNameAndATypedNameIsWhatIsTyped)
{
    panel->pickFile(rowOf("kit-\xe8.syx"));
    editor.setNameBoxText(QStringLiteral("new.txt"));
    editor.setDumpText(testsupport::FixtureDump());
    editor.save();
    EXPECT_EQ(ReadRawFile(raw("new.txt")).toStdString(), testsupport::FixtureDumpFile());
    EXPECT_EQ(ReadRawFile(raw("kit-\xe8.syx")).toStdString(), OtherDumpFile());

    // Typed back as it showed: the file picked again.
    editor.setNameBoxText(QString::fromUtf8(kShown));
    EXPECT_EQ(files::SystemPath(editor.filePath()), raw("kit-\xe8.syx"));

    panel->pickFile(panel->files().indexOf(QStringLiteral("plain.txt")));
    editor.setNameBoxText(QString::fromUtf8(kShown));
    EXPECT_EQ(files::SystemPath(editor.filePath()), raw("kit-\xef\xbf\xbd.syx"));
    editor.load();
    EXPECT_EQ(messages.status().toStdString(), "CANNOT LOAD: FILE NOT FOUND");
    EXPECT_EQ(messages.fileLine().toStdString(), "File Loading " + dir.path().toStdString() + "/" + kShown);
}

TEST_F(StrangeNames, AFolderNamedInLatin1IsEnteredAndItsFilesLoad)
{
    const QList<files::FolderRow> &rows = panel->folderRows();
    const auto stick = std::find_if(rows.begin(), rows.end(),
                                    [](const files::FolderRow &row) { return row.name == "stick-\xef\xbf\xbd"; });
    ASSERT_NE(stick, rows.end());
    panel->openFolderRow(static_cast<int>(stick - rows.begin()));
    EXPECT_EQ(files::SystemPath(panel->shownFolder()), raw("stick-\xe9"));
    EXPECT_EQ(panel->folderRows()[panel->shownFolderRow()].name, "stick-\xef\xbf\xbd");
    EXPECT_EQ(panel->files(), QStringList{"inside-\xef\xbf\xbd.syx"});

    panel->loadFileRow(0);
    EXPECT_EQ(messages.fileLine().toStdString(), "Sysex Loaded And Verified");
    editor.save();
    EXPECT_EQ(messages.status().toStdString(), "");
    EXPECT_EQ(ReadRawFile(raw("stick-\xe9/inside-\xe9.syx")).toStdString(), testsupport::FixtureDumpBytes());

    panel->openFolderRow(panel->shownFolderRow() - 1);
    EXPECT_EQ(panel->shownFolder(), dir.path());
}

// Named on the command line or dropped: the file's folder is shown, then
// the file loads as from the list.
TEST_F(StrangeNames, ANameFromOutsideShowsItsFolderAndLoads)
{
    panel->openFile(files::HeldPath(raw("stick-\xe9/inside-\xe9.syx")));
    EXPECT_EQ(files::SystemPath(panel->shownFolder()), raw("stick-\xe9"));
    EXPECT_EQ(editor.nameBoxText().toStdString(), "inside-\xef\xbf\xbd.syx");
    EXPECT_EQ(messages.fileLine().toStdString(), "Sysex Loaded And Verified");
    EXPECT_EQ(editor.dumpForm(), Editor::DumpForm::Binary);
}

} // namespace
