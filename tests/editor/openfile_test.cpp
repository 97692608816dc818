// Files named from outside the window, on the command line or in a drop: the
// lists move to the file's folder, the name box takes its name and the file is
// loaded with exactly the texts and refusals Load gives.

// lib
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "files/systempath.h"
#include "tests/editor/unprivileged.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/onedrive.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// Std
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::Editor;
using editor::FilePanel;
using testsupport::FixtureDump;
using testsupport::FixtureDumpBytes;
using testsupport::OneDrive;

// What the window shows after opening, in texts a failure prints readably.
struct Outcome
{
    // Everything is held as strings, so a failed EXPECT_EQ prints readable values. The setup
    // starts as kNoSetup.
    std::string folder, namebox, filemessage, status, dump;
    int setup = Editor::kNoSetup;

    bool operator==(const Outcome &other) const
    {
        // Two outcomes are equal only when all six fields match.
        return folder == other.folder && namebox == other.namebox && filemessage == other.filemessage
            && status == other.status && dump == other.dump && setup == other.setup;
    }
};

std::ostream &operator<<(std::ostream &out, const Outcome &o)
{
    // The dump is printed by its length alone, to keep failure output short.
    return out << "folder '" << o.folder << "' name box '" << o.namebox << "' file line '" << o.filemessage
               << "' status '" << o.status << "' setup " << o.setup << " dump of " << o.dump.size() << " characters";
}

// A process started in <root>/Start, with dumps in <root>/Dumps.
class OpenFile : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Start")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Dumps/Sub")));
        write(QStringLiteral("Start/here.txt"), FixtureDump() + "\r\n");
        write(QStringLiteral("Dumps/Kit.txt"), FixtureDump() + "\r\n");
        // The same fixture is also stored as raw bytes in a .syx file, and notes.txt holds text
        // that is no dump.
        write(QStringLiteral("Dumps/Kit.syx"), FixtureDumpBytes());
        write(QStringLiteral("Dumps/notes.txt"), "shopping list\n");
    }

    QString path(const QString &relative) const { return root.path() + QLatin1Char('/') + relative; }

    void write(const QString &relative, const std::string &bytes) const
    {
        ASSERT_TRUE(testsupport::WriteFile(path(relative), bytes));
    }

    static Outcome outcome(const Editor &editor, const FilePanel &panel)
    {
        // A snapshot of the panel's shown folder and the editor's name box, file line, status,
        // dump and setup after the action.
        return Outcome{panel.shownFolder().toStdString(),
                       editor.nameBoxText().toStdString(),
                       editor.messages().fileLine().toStdString(),
                       editor.messages().status().toStdString(),
                       editor.dumpText(),
                       editor.chosenSetup()};
    }

    // What Load gives with the lists in folder and name in the name box.
    Outcome loaded(const QString &folder, const QString &name) const
    {
        // The reference path: a fresh editor and panel on OneDrive() in folder, the name typed,
        // then Load. Nothing is shared with the editor under test.
        testsupport::RecordingBox box;
        editor::Messages messages;
        Editor editor{messages, box};
        FilePanel panel{messages, editor, OneDrive(), folder};
        editor.setNameBoxText(name);
        editor.load();
        return outcome(editor, panel);
    }

    QTemporaryDir root;
};

TEST_F(OpenFile, LoadsAsLoadDoesFromTheFilesFolder)
{
    const QString dumps = path(QStringLiteral("Dumps"));
    const QString start = path(QStringLiteral("Start"));
    const std::string loading = "File Loading " + dumps.toStdString() + '/';
    const struct
    {
        const char *name;
        QStringList arguments;
        QString folder; // shown afterwards
        const char *namebox;
        std::string filemessage;
        const char *status;
    } cases[] = {
        {"text dump", {path("Dumps/Kit.txt")}, dumps, "Kit.txt", "Sysex Loaded And Verified", ""},
        {"binary .syx", {path("Dumps/Kit.syx")}, dumps, "Kit.syx", "Sysex Loaded And Verified", ""},
        {"relative to the process's folder", {"here.txt"}, start, "here.txt", "Sysex Loaded And Verified", ""},
        {"relative, up and across", {"../Dumps/./Kit.txt"}, dumps, "Kit.txt", "Sysex Loaded And Verified", ""},
        {"not a dump", {path("Dumps/notes.txt")}, dumps, "notes.txt", loading + "notes.txt", "NOT AN ASCII SYSEX FILE"},
        {"missing file",
         {path("Dumps/Gone.syx")},
         dumps,
         "Gone.syx",
         loading + "Gone.syx",
         "CANNOT LOAD: FILE NOT FOUND"},
        {"a folder", {path("Dumps/Sub")}, dumps, "Sub", loading + "Sub", "CANNOT LOAD: NAME IS A FOLDER"},
        {"a folder, with a slash",
         {path("Dumps/Sub/")},
         dumps,
         "Sub",
         loading + "Sub",
         "CANNOT LOAD: NAME IS A FOLDER"},
        {"second argument ignored",
         {path("Dumps/Kit.syx"), path("Dumps/notes.txt")},
         dumps,
         "Kit.syx",
         "Sysex Loaded And Verified",
         ""},
    };
    // The panel starts in Start, so relative arguments resolve from there: "../Dumps/./Kit.txt"
    // reaches Dumps. Only the first argument is opened. A missing file or a folder still moves the
    // lists to its parent and puts its last name in the name box, with any trailing '/' dropped.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        testsupport::RecordingBox box;
        editor::Messages messages;
        Editor editor{messages, box};
        FilePanel panel{messages, editor, OneDrive(), start};
        panel.openFiles(row.arguments);

        const Outcome opened = outcome(editor, panel);
        EXPECT_EQ(opened.folder, row.folder.toStdString());
        EXPECT_EQ(opened.namebox, row.namebox);
        EXPECT_EQ(opened.filemessage, row.filemessage);
        EXPECT_EQ(opened.status, row.status);
        // Each outcome must equal what Load gives for the same folder and name.
        EXPECT_EQ(opened, loaded(row.folder, QString::fromUtf8(row.namebox)));
        // Kit.syx is listed only when the lists moved to Dumps. The one case that stays in Start
        // does not list it.
        EXPECT_EQ(panel.files().contains(QStringLiteral("Kit.syx")), row.folder == dumps);
        EXPECT_TRUE(box.shown.empty());
    }
}

TEST_F(OpenFile, AFolderThatCannotBeShownLeavesTheListsAndReportsTheLoad)
{
    const QString start = path(QStringLiteral("Start"));
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor{messages, box};
    FilePanel panel{messages, editor, OneDrive(), start};
    editor.setDumpText(FixtureDump());
    editor.setNameBoxText(QStringLiteral("typed.txt"));

    // Gone does not exist, so the lists stay in Start and the typed name stays in the name box.
    // The load is still reported, with the full path.
    panel.openFile(path(QStringLiteral("Gone/Kit.txt")));

    EXPECT_EQ(panel.shownFolder(), start);
    EXPECT_EQ(editor.fileListFolder(), start);
    EXPECT_EQ(editor.nameBoxText(), QStringLiteral("typed.txt"));
    EXPECT_EQ(editor.messages().fileLine().toStdString(),
              "File Loading " + path(QStringLiteral("Gone/Kit.txt")).toStdString());
    EXPECT_EQ(editor.messages().status().toStdString(), "CANNOT LOAD: FOLDER NOT FOUND");
    EXPECT_EQ(editor.dumpText(), FixtureDump()); // the dump held stays
}

TEST_F(OpenFile, NoArgumentsOpenNothing)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor{messages, box};
    FilePanel panel{messages, editor, OneDrive(), path(QStringLiteral("Start"))};
    panel.openFiles({});
    // An empty argument list changes nothing: every text stays empty and no setup is chosen.
    EXPECT_EQ(outcome(editor, panel),
              (Outcome{path(QStringLiteral("Start")).toStdString(), "", "", "", "", Editor::kNoSetup}));
}

TEST_F(OpenFile, AnUnreadableFileIsRefusedAsLoadRefusesIt)
{
    // Others get read and search rights on the temporary root, so another user can reach the file
    // below.
    ASSERT_TRUE(
        QFile::setPermissions(root.path(), QFile::permissions(root.path()) | QFile::ExeOther | QFile::ReadOther));
    write(QStringLiteral("Dumps/Locked.txt"), FixtureDump());
    // Only the owner may write Locked.txt, and no one may read it.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("Dumps/Locked.txt")), QFile::WriteOwner));

    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor{messages, box};
    FilePanel panel{messages, editor, OneDrive(), path(QStringLiteral("Start"))};
    // The action runs as another user, and the lambda's texts come back joined by '|'. An empty
    // result means no such user could be taken.
    const std::optional<std::string> seen = testsupport::RunUnprivileged([&] {
        panel.openFile(path(QStringLiteral("Dumps/Locked.txt")));
        return editor.nameBoxText().toStdString() + '|' + editor.messages().status().toStdString() + '|'
            + std::to_string(editor.dumpText().size());
    });
    if (!seen)
        GTEST_SKIP() << "running as root and cannot become another user, so every file is readable here";
    // Nothing was loaded before, so the dump stays empty and its size is 0.
    EXPECT_EQ(*seen, "Locked.txt|CANNOT LOAD: PERMISSION DENIED|0");
}

TEST(LocalFilePaths, TakesLocalFilesOnly)
{
    const struct
    {
        const char *name;
        QList<QUrl> urls;
        QStringList expected;
    } cases[] = {
        {"one file", {QUrl::fromLocalFile("/home/Ana/Kit.syx")}, {"/home/Ana/Kit.syx"}},
        {"two files",
         {QUrl::fromLocalFile("/a/One.syx"), QUrl::fromLocalFile("/a/Two.txt")},
         {"/a/One.syx", "/a/Two.txt"}},
        {"escaped blank", {QUrl(QStringLiteral("file:///a/My%20Kit.syx"))}, {"/a/My Kit.syx"}},
        {"UTF-8", {QUrl::fromLocalFile("/a/K\u00e4se.syx")}, {"/a/K\u00e4se.syx"}},
        // As a file manager names kit-\xe9.syx from an old FAT stick.
        {"not UTF-8", {QUrl(QStringLiteral("file:///a/kit-%E9.syx"))}, {files::HeldPath("/a/kit-\xe9.syx")}},
        {"web address", {QUrl(QStringLiteral("https://example.org/Kit.syx"))}, {}},
        {"remote share", {QUrl(QStringLiteral("smb://nas/share/Kit.syx"))}, {}},
        {"a file and a web address",
         {QUrl::fromLocalFile("/a/One.syx"), QUrl(QStringLiteral("https://x/Kit.syx"))},
         {}},
        {"nothing", {}, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Only file: URLs give paths, with percent-escapes decoded. A name that is not UTF-8 comes
        // back as HeldPath of its raw bytes. One non-local URL in the list makes the whole result
        // empty, and an empty list gives an empty result.
        EXPECT_EQ(files::LocalFilePaths(row.urls), row.expected);
    }
}

} // namespace
