// A setup fitted to a sampler's map is shown as a comparison with a dump held
// in memory: the pads that would change, the line that names the pads left
// alone, Take setup and Take pad recording it as they record a backup's, and
// the proposal never reaching a setup other than the one fitted when the dump
// changes under it. The setup table and the overview's cells mark a note the
// map plays nothing on, in text.

// lib
#include "dump/dumptext.h"
#include "dump/numbertohex.h"
#include "editor/comparedtable.h"
#include "editor/comparison.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "editor/soundchoice.h"
#include "editor/soundfit.h"
#include "editor/soundnames.h"
#include "tests/editor/editorinfolder.h"
#include "tests/support/fixturedump.h"
#include "tests/support/temporarysettings.h"

// Std
#include <functional>
#include <map>
#include <set>
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::Comparison;
using editor::SetupTable;
using editor::SoundNames;
using testsupport::FixtureDump;
using testsupport::FixtureNote;

// A sampler that plays a kick on 36, a snare on 61 and a crash on 62.
SoundNames TestKit()
{
    sounds::NoteList list;
    list.name = "Kit";
    list.title = "Test: Kit";
    list.sounds[36] = "Kick";
    list.sounds[61] = "Snare";
    list.sounds[62] = "Crash";
    return SoundNames(list);
}

std::string Field(int note)
{
    return note < 0 ? std::string("FF") : dump::NumberToHex(static_cast<std::int16_t>(note));
}

// The fixture with setup 1's pads all on the kick the kit plays (36), but
// for the pads given.
std::string SetupOneWith(const std::map<std::string, int> &pads)
{
    std::string text = FixtureDump();
    for (int k = 0; k < dump::kPadCount; ++k) {
        const auto given = pads.find(std::string(dump::kPadOrder[static_cast<std::size_t>(k)]));
        dump::ReplaceField(text, dump::FieldPosition(0, k), Field(given == pads.end() ? 36 : given->second));
    }
    return dump::DumpFileContents(text);
}

// Three pads to change (Acoustic Bass Drum, Acoustic Snare, Crash 1), a
// china the kit lacks, a note of no drum and a field of no note.
const std::map<std::string, int> kMixedSetup = {
    {"T1", 35}, {"F1", 38}, {"C1", 49}, {"R1", 52}, {"T3", 100}, {"L5", -1},
};

class SoundFitTest : public EditorInFolder
{
protected:
    void SetUp() override
    {
        EditorInFolder::SetUp();
        testsupport::FreshSettings();
        writeFile("kit.txt", SetupOneWith(kMixedSetup));
        load("kit.txt");
        ASSERT_EQ(editor.messages().fileLine(), "Sysex Loaded And Verified");
        ASSERT_EQ(editor.chosenSetup(), 0);
        table.setSoundNames(kit);
    }

    std::set<std::string> differing() const
    {
        std::set<std::string> found;
        for (int s = 0; s < dump::kSetupCount; ++s)
            for (int k = 0; k < dump::kPadCount; ++k)
                if (comparison.pad(s, k) == Comparison::Pad::Differs)
                    found.insert(std::to_string(s + 1) + ":"
                                 + std::string(dump::kPadOrder[static_cast<std::size_t>(k)]));
        return found;
    }

    int heldNote(int setup, const char *pad) const
    {
        return SetupTable::noteOfField(
            dump::ReadField(editor.dumpText(), dump::FieldPosition(setup, dump::PadIndex(pad))));
    }

    QModelIndex cell(const QAbstractItemModel &model, int setup, const char *pad) const
    {
        for (int c = 0; c < dump::kPadCount; ++c)
            if (SetupTable::padName(c) == QLatin1String(pad))
                return model.index(setup, c);
        return {};
    }

    const SoundNames kit = TestKit();
    SetupTable table{editor};
    Comparison comparison{messages, editor};
    editor::ComparedTable compared{table, comparison};
};

TEST_F(SoundFitTest, ProposesTheMapsNotesAndNamesThePadsLeftAlone)
{
    const std::string held = editor.dumpText();
    ASSERT_TRUE(editor::ProposeFit(messages, editor, comparison, kit));

    EXPECT_EQ(messages.status().toStdString(),
              "FIT TO Test: Kit: 3 PADS OF SETUP  1 WOULD CHANGE; LEFT AS THEY ARE: "
              "T3 (NO DRUM), R1 (NO CHINA), L5 (NO DRUM)");
    EXPECT_TRUE(comparison.comparingText());
    EXPECT_TRUE(comparison.path().isEmpty());
    EXPECT_EQ(comparison.fileName(), "fit to Test: Kit");
    EXPECT_EQ(comparison.line(), "3 PADS IN 1 SETUP DIFFER FROM fit to Test: Kit");
    EXPECT_EQ(differing(), (std::set<std::string>{"1:T1", "1:F1", "1:C1"}));
    EXPECT_EQ(comparison.otherNote(0, dump::PadIndex("T1")), 36);
    EXPECT_EQ(comparison.otherNote(0, dump::PadIndex("F1")), 61);
    EXPECT_EQ(comparison.otherNote(0, dump::PadIndex("C1")), 62);
    // The overview names the proposed note by the map.
    EXPECT_EQ(cell(compared, 0, "F1").data(Qt::AccessibleTextRole).toString().toStdString(),
              "Setup 1, pad F1, " + kit.entryWords(38)
                  + ", no sound in Test: Kit, differs from fit to Test: Kit: " + kit.entryWords(61));
    EXPECT_NE(kit.entryWords(61).find("Snare"), std::string::npos);
    // Nothing changed in the dump, nothing unsaved.
    EXPECT_EQ(editor.dumpText(), held);
    EXPECT_FALSE(table.hasUnsaved());
}

TEST_F(SoundFitTest, TakeSetupAndTakePadRecordTheProposalAndNothingIsSavedBeforeSave)
{
    const std::string onDisk = readFile("kit.txt");
    ASSERT_TRUE(editor::ProposeFit(messages, editor, comparison, kit));
    comparison.takePad(0, dump::PadIndex("F1"));
    EXPECT_EQ(messages.status(), "TOOK PAD F1 OF SETUP 1 FROM fit to Test: Kit");
    EXPECT_EQ(heldNote(0, "F1"), 61);
    EXPECT_EQ(heldNote(0, "T1"), 35);
    EXPECT_EQ(differing(), (std::set<std::string>{"1:T1", "1:C1"}));

    comparison.takeSetup(0);
    EXPECT_EQ(messages.status(), "TOOK SETUP 1 FROM fit to Test: Kit");
    EXPECT_EQ(heldNote(0, "T1"), 36);
    EXPECT_EQ(heldNote(0, "C1"), 62);
    // Pads left alone keep their fields, a field of no note included.
    EXPECT_EQ(heldNote(0, "R1"), 52);
    EXPECT_EQ(heldNote(0, "T3"), 100);
    EXPECT_EQ(dump::ReadField(editor.dumpText(), dump::FieldPosition(0, dump::PadIndex("L5"))), "FF");
    EXPECT_TRUE(differing().empty());
    EXPECT_EQ(editor.padSelection(dump::PadIndex("T1")), 36);
    EXPECT_TRUE(table.isSetupUnsaved(0));
    EXPECT_EQ(readFile("kit.txt"), onDisk);

    save("kit.txt");
    EXPECT_EQ(readFile("kit.txt"), dump::DumpFileContents(editor.dumpText()));
}

TEST_F(SoundFitTest, ARecordingOfAnotherSetupIsNeverTakenBackByTheProposal)
{
    ASSERT_TRUE(editor::ProposeFit(messages, editor, comparison, kit));
    // Setup 3 recorded by hand while the proposal is shown.
    editor.showSetup(2);
    editor.setPadSelection(dump::PadIndex("T2"), 99);
    editor.recordSetup(2);
    ASSERT_EQ(heldNote(2, "T2"), 99);

    EXPECT_FALSE(comparison.setupDiffers(2));
    EXPECT_EQ(differing(), (std::set<std::string>{"1:T1", "1:F1", "1:C1"}));
    comparison.takeSetup(2);
    comparison.takePad(2, dump::PadIndex("T2"));
    EXPECT_EQ(heldNote(2, "T2"), 99);
    // The fitted setup is still proposed and taken as fitted.
    comparison.takeSetup(0);
    EXPECT_EQ(heldNote(0, "T1"), 36);
    EXPECT_EQ(heldNote(2, "T2"), 99);
}

TEST_F(SoundFitTest, ANewDumpOrOtherNamesEndTheProposal)
{
    struct Row
    {
        const char *name;
        std::function<void(editor::SoundChoice &)> change;
    };
    const Row rows[] = {
        {"another dump loaded",
         [this](editor::SoundChoice &) {
             writeFile("other.txt", SetupOneWith({{"T1", 35}}));
             load("other.txt");
         }},
        {"the same dump loaded again", [this](editor::SoundChoice &) { load("kit.txt"); }},
        {"General MIDI chosen", [](editor::SoundChoice &choice) { choice.choose(editor::SoundChoice::kGeneralMidi); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        editor::SoundChoice choice(messages);
        editor::EndFitOnOtherNames(comparison, choice);
        ASSERT_TRUE(editor::ProposeFit(messages, editor, comparison, kit));
        row.change(choice);
        EXPECT_FALSE(comparison.comparing());
        EXPECT_TRUE(differing().empty());
        const std::string held = editor.dumpText();
        comparison.takeSetup(0);
        EXPECT_EQ(messages.status(), "CANNOT TAKE SETUP 1: NOTHING COMPARED");
        EXPECT_EQ(editor.dumpText(), held);
        load("kit.txt");
    }
}

TEST_F(SoundFitTest, RefusalsSayWhyAndLeaveTheComparisonAndTheDump)
{
    writeFile("backup.txt", SetupOneWith({{"T1", 36}}));
    struct Row
    {
        const char *name;
        std::string dump; // loaded before the fit; empty: the one held
        SoundNames names;
        const char *status;
    };
    const Row rows[] = {
        {"General MIDI", {}, SoundNames(), "CANNOT FIT: CHOOSE A SAMPLER'S SOUNDS FIRST"},
        {"nothing to change", SetupOneWith({{"R1", 52}}), TestKit(),
         "NOTHING TO FIT: NO PAD OF SETUP  1 WOULD CHANGE; LEFT AS THEY ARE: R1 (NO CHINA)"},
        {"not a Halvoro dump", "F0 41 10 42 12 F7\r\n", TestKit(), "CANNOT FIT: NOT A HALVORO SYSEX"},
        {"too short for the setup", "F0 69 10 2A 01 F7\r\n", TestKit(), "CANNOT FIT: DUMP TOO SHORT"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.dump.empty()) {
            writeFile("row.txt", row.dump);
            load("row.txt");
            editor.showSetup(0);
        }
        ASSERT_TRUE(comparison.compareWith(path("backup.txt")));
        const std::string held = editor.dumpText();
        EXPECT_FALSE(editor::ProposeFit(messages, editor, comparison, row.names));
        EXPECT_EQ(messages.status().toStdString(), row.status);
        EXPECT_EQ(comparison.path(), path("backup.txt"));
        EXPECT_EQ(comparison.fileName(), "backup.txt");
        EXPECT_EQ(editor.dumpText(), held);
        load("kit.txt");
    }

    // No dump at all: nothing held, nothing shown.
    editor::Messages fresh;
    testsupport::RecordingBox otherBox;
    editor::Editor empty{fresh, otherBox};
    Comparison nothing{fresh, empty};
    EXPECT_FALSE(editor::ProposeFit(fresh, empty, nothing, kit));
    EXPECT_EQ(fresh.status(), "CANNOT FIT: NO DUMP LOADED");
    EXPECT_FALSE(nothing.comparing());
}

TEST_F(SoundFitTest, ACellWhoseNoteTheMapPlaysNothingOnIsMarkedInTextTipAndWords)
{
    // Setup 1: T1 35 (no sound), E2 36 (Kick). Recorded pad C1 48: no sound.
    editor.setPadSelection(dump::PadIndex("C1"), 48);
    editor.recordSetup(0);
    const std::string plain35 = kit.entryWords(35);
    const std::string plain48 = kit.entryWords(48);
    const std::string kick = kit.entryWords(36);
    struct Row
    {
        const char *pad;
        std::string display;
        std::string tip;
        std::string words;
        bool noSound;
    };
    const Row rows[] = {
        {"T1", "\u2205 35\n" + editor::PlainNoteName(35), plain35 + "\nno sound in Test: Kit",
         "Setup 1, pad T1, " + plain35 + ", no sound in Test: Kit", true},
        {"E2", "36\nKick", kick, "Setup 1, pad E2, " + kick, false},
        {"C1", "\u2022 \u2205 48\n" + editor::PlainNoteName(48),
         plain48 + "\nno sound in Test: Kit\nRecorded, not saved",
         "Setup 1, pad C1, " + plain48 + ", changed, not saved, no sound in Test: Kit", true},
        {"L5", "", "No note: the field holds FF", "Setup 1, pad L5, no note", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pad);
        const QModelIndex index = cell(table, 0, row.pad);
        EXPECT_EQ(index.data(Qt::DisplayRole).toString().toStdString(), row.display);
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString().toStdString(), row.tip);
        EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString().toStdString(), row.words);
        EXPECT_EQ(index.data(SetupTable::NoSoundRole).toBool(), row.noSound);
    }

    // The overview keeps the mark beside the sign of a difference, and its
    // widest line makes room for both.
    writeFile("other.txt", SetupOneWith({{"T1", 36}}));
    ASSERT_TRUE(comparison.compareWith(path("other.txt")));
    EXPECT_EQ(cell(compared, 0, "T1").data().toString().toStdString(), "\u2260 \u2205 35\nwas 36");
    // The overview's own roles stand beside the table's, none in another's place.
    EXPECT_TRUE(cell(compared, 0, "T1").data(SetupTable::NoSoundRole).toBool());
    EXPECT_TRUE(cell(compared, 0, "T1").data(editor::ComparedTable::DiffersRole).toBool());
    EXPECT_FALSE(cell(compared, 0, "E2").data(SetupTable::NoSoundRole).toBool());
    const QString widest = editor::ComparedTable::widestCellLines().first();
    EXPECT_TRUE(widest.contains(QStringLiteral("\u2022")) && widest.contains(QStringLiteral("\u2260"))
                && widest.contains(QStringLiteral("\u2205")))
        << widest.toStdString();

    // General MIDI again: no mark anywhere, today's texts.
    table.setSoundNames(SoundNames());
    for (int c = 0; c < dump::kPadCount; ++c) {
        EXPECT_FALSE(table.index(0, c).data(SetupTable::NoSoundRole).toBool());
        EXPECT_FALSE(table.index(0, c).data().toString().contains(QStringLiteral("\u2205")));
        EXPECT_FALSE(compared.index(0, c).data(SetupTable::NoSoundRole).toBool());
    }
    EXPECT_EQ(cell(compared, 0, "T1").data().toString().toStdString(), "\u2260 35\nwas 36");
    EXPECT_EQ(cell(table, 0, "T1").data(Qt::AccessibleTextRole).toString().toStdString(),
              "Setup 1, pad T1, " + editor::NoteEntryWords(35));
}

} // namespace
