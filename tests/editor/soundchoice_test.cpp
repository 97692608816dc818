// The sound maps the drummer adds are remembered in the settings file and
// read again at the next start: a map whose file has gone stays listed with
// its reason and is not chosen; refusals change nothing. While a map is
// chosen, the status line says how many pads of the shown setup play
// nothing in it. Settings in a folder of the test's own, maps as Reaper's
// note-name text in a temporary folder.

// lib
#include "editor/silentpads.h"
#include "editor/soundchoice.h"
#include "editor/soundnames.h"
#include "files/settingsfile.h"
#include "files/systempath.h"
#include "sounds/mapfile.h"
#include "tests/editor/editorinfolder.h"
#include "tests/support/fixturedump.h"
#include "tests/support/rawnames.h"
#include "tests/support/temporarysettings.h"

// Qt
#include <QFile>

// Std
#include <set>
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::SoundChoice;
using editor::SoundNames;
using testsupport::FixtureNote;

// Reaper's note names: "36 Kick" lines, a comment on top.
std::string ReaperMap(const std::set<int> &notes, const std::string &prefix = "Sound")
{
    std::string text = "# test kit\n";
    for (const int note : notes)
        text += std::to_string(note) + ' ' + prefix + ' ' + std::to_string(note) + '\n';
    return text;
}

// Setup 1 of the fixture holds notes 35-58; these name all but the first
// three.
std::set<int> NotesFrom(int first, int last)
{
    std::set<int> notes;
    for (int v = first; v <= last; ++v)
        notes.insert(v);
    return notes;
}

// Counts a signal's emissions, keeping the last names given.
struct NamesSeen
{
    explicit NamesSeen(SoundChoice &choice)
    {
        QObject::connect(&choice, &SoundChoice::namesChanged, [this](const SoundNames &names) {
            ++count;
            last = names;
        });
    }
    int count = 0;
    SoundNames last;
};

class SoundChoiceTest : public EditorInFolder
{
protected:
    void SetUp() override
    {
        EditorInFolder::SetUp();
        testsupport::FreshSettings();
        writeFile("kit.txt", testsupport::FixtureDumpFile());
        writeFile("drums.txt", ReaperMap(NotesFrom(38, 58)));
    }

    std::string settingsBytes() const { return testsupport::ReadFile(files::SettingsFile().path()).toStdString(); }
};

TEST_F(SoundChoiceTest, AddedMapsAndTheChoiceComeBackAtTheNextStart)
{
    // A folder whose name is not UTF-8 (\xE9 alone), as an old stick's.
    const QByteArray rawFolder = QFile::encodeName(dir.path()) + "/caf\xE9";
    ASSERT_TRUE(testsupport::MakeRawFolder(rawFolder));
    ASSERT_TRUE(testsupport::WriteRawFile(rawFolder + "/other.txt", ReaperMap({36, 38}, "Other")));
    const QString rawPath = files::HeldPath(rawFolder + "/other.txt");

    std::vector<SoundChoice::Map> maps;
    std::string title;
    {
        SoundChoice first(messages);
        EXPECT_EQ(first.chosen(), SoundChoice::kGeneralMidi);
        ASSERT_TRUE(first.addMap(rawPath, QString())) << messages.status().toStdString();
        ASSERT_TRUE(first.addMap(path("drums.txt"), QString())) << messages.status().toStdString();
        EXPECT_EQ(first.chosen(), 1);
        maps = first.maps();
        title = first.names().title();
    }
    SoundChoice next(messages);
    ASSERT_EQ(next.maps().size(), 2u);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        EXPECT_EQ(next.maps()[i].path, maps[i].path);
        EXPECT_EQ(next.maps()[i].listName, maps[i].listName);
        EXPECT_EQ(next.maps()[i].title, maps[i].title);
        EXPECT_TRUE(next.maps()[i].readable);
    }
    EXPECT_EQ(next.maps()[0].path, rawPath);
    EXPECT_EQ(next.chosen(), 1);
    EXPECT_EQ(next.names().title(), title);
    EXPECT_EQ(next.names().soundName(40), "Sound 40");
    EXPECT_TRUE(next.names().playsNothing(37));

    // General MIDI chosen is remembered too.
    ASSERT_TRUE(next.choose(SoundChoice::kGeneralMidi));
    EXPECT_EQ(SoundChoice(messages).chosen(), SoundChoice::kGeneralMidi);
    testsupport::RemoveRawEntries(QFile::encodeName(dir.path()));
}

TEST_F(SoundChoiceTest, AMapThatNoLongerReadsStaysListedWithItsReasonAndIsNotChosen)
{
    writeFile("gone.txt", ReaperMap({36}));
    {
        SoundChoice first(messages);
        ASSERT_TRUE(first.addMap(path("drums.txt"), QString()));
        ASSERT_TRUE(first.addMap(path("gone.txt"), QString()));
    }
    // The second list of drums.txt is remembered but the file has no such list.
    files::SettingsFile().setValues({{"sounds/count", "3"},
                                     {"sounds/2/path", path("drums.txt")},
                                     {"sounds/2/list", "Kit 2"},
                                     {"sounds/2/title", "Drums: Kit 2"}});
    ASSERT_TRUE(QFile::remove(path("gone.txt")));
    messages.setStatus(QString());

    SoundChoice next(messages);
    ASSERT_EQ(next.maps().size(), 3u);
    EXPECT_TRUE(next.maps()[0].readable);
    // A file gone is seen at once; a list gone from its file once the maps
    // not chosen are read.
    EXPECT_FALSE(next.maps()[1].readable);
    EXPECT_EQ(next.maps()[1].reason, "FILE NOT FOUND");
    EXPECT_TRUE(next.maps()[2].readable);
    next.readUnchosen();
    EXPECT_FALSE(next.maps()[1].readable);
    EXPECT_EQ(next.maps()[1].reason, "FILE NOT FOUND");
    EXPECT_FALSE(next.maps()[1].title.isEmpty());
    const sounds::MapRead drums = sounds::ReadSoundMapFile(path("drums.txt"));
    const std::string noList = sounds::ChooseList(drums.map, "Kit 2").reason;
    EXPECT_FALSE(noList.empty());
    EXPECT_FALSE(next.maps()[2].readable);
    EXPECT_EQ(next.maps()[2].reason.toStdString(), noList);
    EXPECT_EQ(next.maps()[2].title, "Drums: Kit 2");
    // Chosen last, gone now: General MIDI without a word.
    EXPECT_EQ(next.chosen(), SoundChoice::kGeneralMidi);
    EXPECT_TRUE(next.names().isGeneralMidi());
    EXPECT_EQ(messages.status(), QString());

    // Choosing it tries the file again: refused while gone, chosen once back.
    NamesSeen names(next);
    EXPECT_FALSE(next.choose(1));
    EXPECT_EQ(messages.status(), "SOUNDS NOT CHOSEN: FILE NOT FOUND");
    EXPECT_FALSE(next.choose(2));
    EXPECT_EQ(messages.status().toStdString(), "SOUNDS NOT CHOSEN: " + noList);
    EXPECT_EQ(next.chosen(), SoundChoice::kGeneralMidi);
    EXPECT_EQ(names.count, 0);
    writeFile("gone.txt", ReaperMap({36}));
    EXPECT_TRUE(next.choose(1));
    EXPECT_TRUE(next.maps()[1].readable);
    EXPECT_EQ(next.chosen(), 1);
    EXPECT_EQ(names.count, 1);
}

TEST_F(SoundChoiceTest, RefusalsSayWhyAndChangeNothing)
{
    writeFile("page.xml", "<html><body>not a map</body></html>");
    SoundChoice choice(messages);
    ASSERT_TRUE(choice.addMap(path("drums.txt"), QString()));
    const std::string settings = settingsBytes();
    const std::string held = editor.dumpText();
    const std::string title = choice.names().title();
    NamesSeen names(choice);
    int maps = 0;
    QObject::connect(&choice, &SoundChoice::mapsChanged, [&maps] { ++maps; });

    struct Row
    {
        const char *name;
        QString file;
        QString list;
        std::string reason;
    };
    const sounds::MapRead drums = sounds::ReadSoundMapFile(path("drums.txt"));
    const Row rows[] = {
        {"no such file", path("none.txt"), {}, "FILE NOT FOUND"},
        {"not a map", path("page.xml"), {}, sounds::ReadSoundMapFile(path("page.xml")).reason},
        {"a folder", dir.path(), {}, sounds::ReadSoundMapFile(dir.path()).reason},
        {"no such list", path("drums.txt"), "Kit 9", sounds::ChooseList(drums.map, "Kit 9").reason},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.reason.empty());
        EXPECT_FALSE(choice.addMap(row.file, row.list));
        EXPECT_EQ(messages.status().toStdString(), "SOUNDS NOT ADDED: " + row.reason);
        EXPECT_EQ(choice.maps().size(), 1u);
        EXPECT_EQ(choice.chosen(), 0);
        EXPECT_EQ(choice.names().title(), title);
        EXPECT_EQ(settingsBytes(), settings);
        EXPECT_EQ(editor.dumpText(), held);
    }
    EXPECT_EQ(names.count, 0);
    EXPECT_EQ(maps, 0);
    EXPECT_FALSE(choice.choose(5));
    EXPECT_EQ(choice.chosen(), 0);
}

TEST_F(SoundChoiceTest, TheSameFileAndListAddedAgainIsChosenNotListedTwice)
{
    writeFile("other.txt", ReaperMap({36}));
    SoundChoice choice(messages);
    ASSERT_TRUE(choice.addMap(path("drums.txt"), QString()));
    ASSERT_TRUE(choice.addMap(path("other.txt"), QString()));
    NamesSeen names(choice);
    // Named the other way round, through a folder and back.
    ASSERT_TRUE(choice.addMap(dir.path() + "/./drums.txt", choice.maps()[0].listName));
    EXPECT_EQ(choice.maps().size(), 2u);
    EXPECT_EQ(choice.chosen(), 0);
    ASSERT_EQ(names.count, 1);
    EXPECT_EQ(names.last.title(), choice.names().title());
}

TEST_F(SoundChoiceTest, AFileChangedOnDiskIsReadAgainAtTheNextStartNotHalfWay)
{
    SoundChoice choice(messages);
    ASSERT_TRUE(choice.addMap(path("drums.txt"), QString()));
    writeFile("drums.txt", ReaperMap({30}, "New"));
    ASSERT_TRUE(choice.choose(SoundChoice::kGeneralMidi));
    ASSERT_TRUE(choice.choose(0));
    EXPECT_EQ(choice.names().soundName(40), "Sound 40");
    EXPECT_EQ(choice.names().soundName(30), "");

    SoundChoice next(messages);
    EXPECT_EQ(next.names().soundName(40), "");
    EXPECT_EQ(next.names().soundName(30), "New 30");
}

TEST_F(SoundChoiceTest, ForgettingTheChosenMapGivesGeneralMidiBack)
{
    writeFile("other.txt", ReaperMap({36}));
    SoundChoice choice(messages);
    ASSERT_TRUE(choice.addMap(path("drums.txt"), QString()));
    ASSERT_TRUE(choice.addMap(path("other.txt"), QString()));
    ASSERT_TRUE(choice.choose(0));
    NamesSeen names(choice);
    choice.forget(1);
    EXPECT_EQ(choice.chosen(), 0);
    EXPECT_EQ(names.count, 0);
    choice.forget(0);
    EXPECT_EQ(choice.chosen(), SoundChoice::kGeneralMidi);
    EXPECT_EQ(names.count, 1);
    EXPECT_TRUE(SoundChoice(messages).maps().empty());
}

TEST(SilentPadsLineTest, CountsThePadsOfTheShownSetupThatPlayNothing)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor{messages, box};
    editor.setDumpText(testsupport::FixtureDump());
    EXPECT_EQ(editor::SilentPadsLine(editor, SoundNames()), QString());
    editor.showSetup(0);
    ASSERT_EQ(FixtureNote(0, 0), 35);

    struct Row
    {
        int first; // the map names first-58; setup 1 holds 35-58
        const char *line;
    };
    const Row rows[] = {
        {35, "EVERY PAD OF SETUP  1 PLAYS IN Test: Kit"},
        {36, "1 PAD OF SETUP  1 PLAYS NOTHING IN Test: Kit"},
        {38, "3 PADS OF SETUP  1 PLAY NOTHING IN Test: Kit"},
        {59, "24 PADS OF SETUP  1 PLAY NOTHING IN Test: Kit"},
    };
    for (const Row &row : rows) {
        sounds::NoteList list;
        list.title = "Test: Kit";
        for (int v = row.first; v <= 58; ++v)
            list.sounds[static_cast<std::size_t>(v)] = "Sound";
        EXPECT_EQ(editor::SilentPadsLine(editor, SoundNames(list)).toStdString(), row.line);
    }
    // The notes the pads show count, recorded or not; a pad without one does not.
    sounds::NoteList list;
    list.title = "Test: Kit";
    for (int v = 35; v <= 58; ++v)
        list.sounds[static_cast<std::size_t>(v)] = "Sound";
    editor.setPadSelection(0, 100);
    editor.setPadSelection(1, editor::Editor::kNoSelection);
    EXPECT_EQ(editor::SilentPadsLine(editor, SoundNames(list)).toStdString(),
              "1 PAD OF SETUP  1 PLAYS NOTHING IN Test: Kit");
    EXPECT_EQ(editor::SilentPadsLine(editor, SoundNames()), QString());
}

TEST_F(SoundChoiceTest, SilentPadsSpeakUnderAMapAndNeverUnderGeneralMidi)
{
    SoundChoice choice(messages);
    editor::SilentPads silent(messages, editor, choice);
    load("kit.txt");
    EXPECT_EQ(messages.status(), QString());
    editor.showSetup(1);
    EXPECT_EQ(messages.status(), QString());

    editor.showSetup(0);
    ASSERT_TRUE(choice.addMap(path("drums.txt"), QString()));
    const QString title = QString::fromStdString(choice.names().title());
    EXPECT_EQ(messages.status(), "3 PADS OF SETUP  1 PLAY NOTHING IN " + title);
    // Setup 2 holds 40-63.
    editor.showSetup(1);
    EXPECT_EQ(messages.status(), "5 PADS OF SETUP  2 PLAY NOTHING IN " + title);
    // A load shows setup 1 again.
    load("kit.txt");
    EXPECT_EQ(messages.status(), "3 PADS OF SETUP  1 PLAY NOTHING IN " + title);

    ASSERT_TRUE(choice.choose(SoundChoice::kGeneralMidi));
    EXPECT_EQ(messages.status(), "SOUND NAMES: General MIDI");
    messages.setStatus(QString());
    editor.showSetup(2);
    EXPECT_EQ(messages.status(), QString());
}

} // namespace
