// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "tests/editor/editorinfolder.h"
#include "tests/support/fixturedump.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Std
#include <functional>
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::Editor;
using testsupport::FixtureDump;
using testsupport::FixtureNote;

// The editor, folder and the file helpers (writeFile, load, readFile, writeAndLoad, path) come
// from EditorInFolder.
class LoadSave : public EditorInFolder
{
protected:
    // Puts the fixture's setup 1 on the pads, as a good earlier load would.
    void loadFixture()
    {
        writeFile(QStringLiteral("good.txt"), FixtureDump() + "\r\n");
        load(QStringLiteral("good.txt"));
        ASSERT_EQ(editor.messages().fileLine(), "Sysex Loaded And Verified");
    }

    // setup is the zero-based index given to showSetup. Each pad must hold that setup's note in
    // the fixture.
    void expectFixtureSetupShown(int setup) const
    {
        for (int k = 0; k < dump::kPadCount; ++k)
            EXPECT_EQ(editor.padSelection(k), FixtureNote(setup, k)) << "pad " << k;
    }
};

TEST_F(LoadSave, FilePathJoinsFolderSeparatorAndName)
{
    // The folder and name are joined with '/' as they stand: "/" gives "//dump.txt", and the
    // blanks around a name are kept.
    editor.setFileListFolder(QStringLiteral("/"));
    editor.setNameBoxText(QStringLiteral("dump.txt"));
    EXPECT_EQ(editor.filePath(), "//dump.txt");
    editor.setFileListFolder(QStringLiteral("/home/drums"));
    editor.setNameBoxText(QStringLiteral(" my dump "));
    EXPECT_EQ(editor.filePath(), "/home/drums/ my dump ");
}

struct GoodFile
{
    const char *name;
    std::string bytes;
};

TEST_F(LoadSave, AValidDumpLoadsVerifiedAndShowsSetupOne)
{
    // The same dump with an LF or CRLF ending, a leading byte-order mark, no line end, a leading
    // blank line, or a non-ASCII UTF-8 file name must load to the same dump text.
    const GoodFile files[] = {
        {"lf.txt", FixtureDump() + "\n"},
        {"crlf.txt", FixtureDump() + "\r\n"},
        {"bom.txt", "\xEF\xBB\xBF" + FixtureDump() + "\r\n"},
        {"no-line-end.txt", FixtureDump()},
        {"amidi.txt", "\n" + FixtureDump() + "\n"},
        {"d\xC3\xBCmp \xC3\xA9t\xC3\xA9.txt", FixtureDump() + "\r\n"},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        // A fresh editor for each file keeps state from carrying over. The shared box is checked
        // once at the end.
        editor::Messages freshMessages;
        Editor fresh{freshMessages, box};
        writeAndLoad(fresh, QString::fromUtf8(file.name), file.bytes);

        EXPECT_EQ(fresh.messages().fileLine(), "Sysex Loaded And Verified");
        EXPECT_EQ(fresh.messages().status(), "");
        EXPECT_EQ(fresh.dumpText(), FixtureDump());
        EXPECT_EQ(fresh.chosenSetup(), 0);
        for (int k = 0; k < dump::kPadCount; ++k)
            EXPECT_EQ(fresh.padSelection(k), FixtureNote(0, k)) << "pad " << k;
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(LoadSave, ASecondGoodLoadShowsTheNewDumpEvenWithSetupOneAlreadyChosen)
{
    loadFixture();
    std::string other = FixtureDump();
    // Setup 0, pad 0 is set to "01". After the load, pad 0 shows 1, and the 99 set by hand on pad
    // 5 gives way to the file's value. So a load shows setup 0 again even when it is already
    // chosen.
    dump::ReplaceField(other, dump::FieldPosition(0, 0), "01");
    writeFile(QStringLiteral("other.txt"), other);
    editor.setPadSelection(5, 99);
    load(QStringLiteral("other.txt"));
    EXPECT_EQ(editor.chosenSetup(), 0);
    EXPECT_EQ(editor.padSelection(0), 1);
    EXPECT_EQ(editor.padSelection(5), FixtureNote(0, 5));
}

TEST_F(LoadSave, AFileFailingAMarkerKeepsItsTextButNotThePadsOrTheButton)
{
    const struct
    {
        const char *name;
        std::string bytes;
        std::string text;
        const char *filemessage; // empty: still "File Loading <path>"
        const char *status;
    } cases[] = {
        {"lower.txt", "f0 69 10\r\n", "f0 69 10", nullptr, "NOT AN ASCII SYSEX FILE"},
        {"roland.txt", "F0 41 10 F7 \r\n", "F0 41 10 F7 ", "Sysex Loaded", "NOT A HALVORO SYSEX"},
        {"empty.txt", "", "", nullptr, "NOT AN ASCII SYSEX FILE"},
        {"binary.bin", std::string("\x00\x01\xFE\xFF", 4), std::string("\x00\x01\xFE\xFF", 4), nullptr,
         "NOT AN ASCII SYSEX FILE"},
    };
    // Each editor starts with the fixture loaded and setup 4 shown. A failing file replaces the
    // dump text with its own, minus the line end but with a trailing blank kept. The chosen setup
    // and pads stay on setup 4.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editor::Messages freshMessages;
        Editor fresh{freshMessages, box};
        fresh.setDumpText(FixtureDump());
        fresh.showSetup(4);
        const QString name = QString::fromLatin1(c.name);
        writeAndLoad(fresh, name, c.bytes);

        EXPECT_EQ(fresh.dumpText(), c.text);
        EXPECT_EQ(fresh.messages().status(), c.status);
        EXPECT_EQ(fresh.messages().fileLine(),
                  c.filemessage ? QString::fromLatin1(c.filemessage) : "File Loading " + path(name));
        EXPECT_EQ(fresh.chosenSetup(), 4);
        for (int k = 0; k < dump::kPadCount; ++k)
            EXPECT_EQ(fresh.padSelection(k), FixtureNote(4, k)) << "pad " << k;
    }
}

TEST_F(LoadSave, AFileThatCannotBeReadKeepsEverything)
{
    // "folder" exists so that loading it by name gives the folder refusal.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct
    {
        const char *name;
        const char *status;
    } cases[] = {
        {"", "CANNOT LOAD: NO FILE NAME GIVEN"},
        {"missing.txt", "CANNOT LOAD: FILE NOT FOUND"},
        {"nowhere/x.txt", "CANNOT LOAD: FOLDER NOT FOUND"},
        {"folder", "CANNOT LOAD: NAME IS A FOLDER"},
    };
    loadFixture();
    editor.showSetup(2);
    // Each refusal still names the attempted path in the file line, with "" giving the folder and
    // a trailing '/'. The dump, setup 2 and its pads are kept.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load(QString::fromLatin1(c.name));
        EXPECT_EQ(editor.messages().status(), c.status);
        EXPECT_EQ(editor.messages().fileLine(), "File Loading " + path(QString::fromLatin1(c.name)));
        EXPECT_EQ(editor.dumpText(), FixtureDump());
        EXPECT_EQ(editor.chosenSetup(), 2);
        expectFixtureSetupShown(2);
    }
}

TEST_F(LoadSave, SavingWritesTheTextReadPlusCrLf)
{
    // Only the dump text is saved: the byte-order mark, leading blanks and the line after it are
    // dropped, and CRLF is added.
    writeFile(QStringLiteral("in.txt"), "\xEF\xBB\xBF  " + FixtureDump() + "\nsecond line\n");
    load(QStringLiteral("in.txt"));
    editor.setNameBoxText(QStringLiteral("out.txt"));
    editor.save();
    EXPECT_EQ(readFile(QStringLiteral("out.txt")), FixtureDump() + "\r\n");
    EXPECT_EQ(editor.messages().status(), "");
}

TEST_F(LoadSave, LoadRecordSaveLoadGivesTheRecordedNotes)
{
    loadFixture();
    for (int k = 0; k < dump::kPadCount; ++k)
        editor.setPadSelection(k, 100 + k);
    // recordSetup stores the pads in setup index 9. The name box still says good.txt from
    // loadFixture, so save rewrites that file.
    editor.recordSetup(9);
    editor.save();

    editor::Messages againMessages;
    Editor again{againMessages, box};
    again.setFileListFolder(dir.path());
    again.setNameBoxText(QStringLiteral("good.txt"));
    again.load();
    again.showSetup(9);
    for (int k = 0; k < dump::kPadCount; ++k)
        EXPECT_EQ(again.padSelection(k), 100 + k);
    // Setup 8 was not recorded, so it keeps the fixture's notes.
    again.showSetup(8);
    for (int k = 0; k < dump::kPadCount; ++k)
        EXPECT_EQ(again.padSelection(k), FixtureNote(8, k));
}

TEST_F(LoadSave, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    loadFixture();
    const struct
    {
        const char *name;
        const char *status;
    } cases[] = {
        {"nowhere/x.txt", "SAVE FAILED: FOLDER NOT FOUND"},
        {"folder", "SAVE FAILED: NAME IS A FOLDER"},
        {"", "SAVE FAILED: NO FILE NAME GIVEN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editor.setNameBoxText(QString::fromLatin1(c.name));
        editor.save();
        EXPECT_EQ(editor.messages().status(), c.status);
    }
    EXPECT_EQ(readFile(QStringLiteral("good.txt")), FixtureDump() + "\r\n");
    // QDir::Hidden is included so that a dot-named leftover would also fail the comparison.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("folder"), QStringLiteral("good.txt")}));
    EXPECT_TRUE(QDir(path(QStringLiteral("folder"))).isEmpty());
}

TEST_F(LoadSave, SavingBeforeAnyLoadIsRefused)
{
    // A file already there is not touched: saving needs a dump loaded first.
    writeFile(QStringLiteral("mine.txt"), FixtureDump() + "\r\n");
    editor.setNameBoxText(QStringLiteral("mine.txt"));
    editor.save();
    EXPECT_EQ(editor.messages().status(), "NOTHING TO SAVE: NO DUMP LOADED");
    EXPECT_EQ(readFile(QStringLiteral("mine.txt")), FixtureDump() + "\r\n");

    // An empty file loaded leaves nothing to save either.
    writeFile(QStringLiteral("empty.txt"), "");
    // An empty file is refused on load and leaves no dump, so the save after it is refused as
    // well.
    load(QStringLiteral("empty.txt"));
    editor.setNameBoxText(QStringLiteral("mine.txt"));
    editor.save();
    EXPECT_EQ(editor.messages().status(), "NOTHING TO SAVE: NO DUMP LOADED");
    EXPECT_EQ(readFile(QStringLiteral("mine.txt")), FixtureDump() + "\r\n");
}

// Whoever acts on a load or a save asks its outcome; the status line shows
// its words, and a save that is done leaves the line as it was.
TEST_F(LoadSave, LoadAndSaveReturnWhatTheyCameTo)
{
    writeFile(QStringLiteral("good.txt"), FixtureDump() + "\r\n");
    writeFile(QStringLiteral("lower.txt"), "f0 69 10\r\n");
    writeFile(QStringLiteral("roland.txt"), "F0 41 10 F7 \r\n");
    // The status is set to this before each command. A done save leaves it alone, a done load
    // clears it, and every failure replaces it with its words.
    const QString before = QStringLiteral("RECORDED SETUP  3");
    const struct
    {
        const char *what;
        std::function<editor::Outcome(Editor &)> command;
        bool done;
        const char *words;
        QString status; // the line afterwards
    } cases[] = {
        {"a Halvoro dump loaded", [](Editor &e) { return e.loadFile(e.fileListFolder() + "/good.txt"); }, true, "", ""},
        {"a file not there", [](Editor &e) { return e.loadFile(e.fileListFolder() + "/missing.txt"); }, false,
         "CANNOT LOAD: FILE NOT FOUND", "CANNOT LOAD: FILE NOT FOUND"},
        {"a file that holds no SysEx", [](Editor &e) { return e.loadFile(e.fileListFolder() + "/lower.txt"); }, false,
         "NOT AN ASCII SYSEX FILE", "NOT AN ASCII SYSEX FILE"},
        {"another maker's SysEx", [](Editor &e) { return e.loadFile(e.fileListFolder() + "/roland.txt"); }, false,
         "NOT A HALVORO SYSEX", "NOT A HALVORO SYSEX"},
        {"the dump saved",
         [](Editor &e) {
             e.setDumpText(FixtureDump());
             e.setNameBoxText(QStringLiteral("saved.txt"));
             return e.save();
         },
         true, "", before},
        {"nothing to save", [](Editor &e) { return e.save(); }, false, "NOTHING TO SAVE: NO DUMP LOADED",
         "NOTHING TO SAVE: NO DUMP LOADED"},
        {"a binary dump that is no hex",
         [](Editor &e) {
             // In the binary form the dump text must be hex. "ZZ" is not, so the save is refused
             // and bad.syx must not be written.
             e.setDumpText("F0 ZZ F7", Editor::DumpForm::Binary);
             e.setNameBoxText(QStringLiteral("bad.syx"));
             return e.save();
         },
         false, "SAVE FAILED: DUMP IS NOT VALID HEX", "SAVE FAILED: DUMP IS NOT VALID HEX"},
        {"saved into a folder not there",
         [](Editor &e) {
             e.setDumpText(FixtureDump());
             e.setNameBoxText(QStringLiteral("nowhere/x.txt"));
             return e.save();
         },
         false, "SAVE FAILED: FOLDER NOT FOUND", "SAVE FAILED: FOLDER NOT FOUND"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        editor::Messages freshMessages;
        Editor fresh{freshMessages, box};
        // Relative names from the name box, such as "saved.txt", resolve to the temporary folder.
        fresh.setFileListFolder(dir.path());
        freshMessages.setStatus(before);

        const editor::Outcome outcome = c.command(fresh);

        EXPECT_EQ(outcome.done(), c.done);
        EXPECT_EQ(outcome.words(), c.words);
        EXPECT_EQ(freshMessages.status(), c.status);
    }
    // Only "the dump saved" case writes saved.txt.
    EXPECT_EQ(readFile(QStringLiteral("saved.txt")), FixtureDump() + "\r\n");
    EXPECT_EQ(readFile(QStringLiteral("bad.syx")), "<missing>");
}

} // namespace
