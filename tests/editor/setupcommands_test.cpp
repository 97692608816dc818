// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "tests/support/fixturedump.h"
#include "tests/support/recordingbox.h"

// Std
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using dump::FieldPosition;
using editor::Editor;
using testsupport::FixtureDump;
using testsupport::FixtureNote;

class SetupCommands : public testing::Test
{
protected:
    // Positions (1-based) of all 24 fields of a setup, for diffing.
    static bool IsFieldOf(int setup, std::size_t position)
    {
        // Each field is two hex characters, so a 1-based position belongs to the setup when it
        // equals a field's start or the character after it; the loop at 194 relies on this and
        // reads after[p - 1].
        for (int k = 0; k < dump::kPadCount; ++k) {
            const auto start = static_cast<std::size_t>(FieldPosition(setup, k));
            if (position == start || position == start + 1)
                return true;
        }
        return false;
    }

    void selectAll(int firstEntry)
    {
        // Pad k gets (firstEntry + 3k) mod 128, so the 24 entries differ and stay in 0..127; with
        // firstEntry 7, pad 0 gets 7 and pad 23 gets 76, and with 0x40, pad 23 gets 133 mod 128 =
        // 5.
        for (int k = 0; k < dump::kPadCount; ++k)
            editor.setPadSelection(k, (firstEntry + 3 * k) % 128);
    }

    testsupport::RecordingBox box;
    editor::Messages messages;
    // The members are built in the order they are declared, so the box and messages exist before
    // the editor that takes them by reference; moving the editor above them would hand it
    // unconstructed objects.
    Editor editor{messages, box};
};

// Showing only reads the dump: the text, the status and the box all stay as they were.
TEST_F(SetupCommands, ShowingASetupChoosesItsButtonAndShowsItsNotes)
{
    editor.setDumpText(FixtureDump());
    for (int setup : {0, 6, 15}) {
        editor.showSetup(setup);
        EXPECT_EQ(editor.chosenSetup(), setup);
        for (int k = 0; k < dump::kPadCount; ++k)
            EXPECT_EQ(editor.padSelection(k), FixtureNote(setup, k)) << "setup " << setup << " pad " << k;
    }
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(editor.messages().status().isEmpty());
    EXPECT_EQ(editor.dumpText(), FixtureDump());
}

// Fields are read as hex in either case, so "23" gives entry 35 and "7f" gives 127; values from
// 0x80 up leave the pad without a selection and raise no box.
TEST_F(SetupCommands, ShowingMapsFieldsToEntries)
{
    const struct
    {
        const char *field;
        int entry;
    } cases[] = {{"02", 2},
                 {"7F", 127},
                 {"7f", 127},
                 {"23", 35},
                 {"51", 81},
                 {"52", 82},
                 {"80", Editor::kNoSelection},
                 {"FF", Editor::kNoSelection}};
    for (const auto &c : cases) {
        std::string text = FixtureDump();
        dump::ReplaceField(text, FieldPosition(3, 0), c.field);
        editor.setDumpText(text);
        editor.showSetup(3);
        EXPECT_EQ(editor.padSelection(0), c.entry) << c.field;
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(SetupCommands, BeforeAnyLoadEveryPadShowsNoteZero)
{
    // With no dump set the text is empty, yet every pad still shows entry 0 and no box appears.
    editor.showSetup(0);
    for (int k = 0; k < dump::kPadCount; ++k)
        EXPECT_EQ(editor.padSelection(k), 0);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(SetupCommands, ADumpShiftedByOneRaisesOneBoxPerFieldAndShowsNoteZero)
{
    // The leading blank moves the whole dump one character right, so each field position now lands
    // on a separator blank followed by the first digit; none of the 24 reads as hex.
    editor.setDumpText(" " + FixtureDump());
    editor.showSetup(0);
    ASSERT_EQ(box.shown.size(), 24u);
    // Every field now starts on the blank that was a separator.
    const std::string first = dump::ReadField(" " + FixtureDump(), FieldPosition(0, 0));
    EXPECT_EQ(box.shown.front(), "Error in Hex string! (" + first + ")");
    for (int k = 0; k < dump::kPadCount; ++k)
        EXPECT_EQ(editor.padSelection(k), 0);
}

TEST_F(SetupCommands, RecordingChangesExactlyTheSetupsFieldsAndKeepsTheLength)
{
    // The first, a middle and the last setup are checked so that a field at either end of the dump
    // is covered.
    for (int setup : {0, 4, 15}) {
        const std::string before = FixtureDump();
        editor.setDumpText(before);
        selectAll(7);
        editor.recordSetup(setup);

        // A reference into the editor's text, valid only until the next setDumpText.
        const std::string &after = editor.dumpText();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t p = 1; p <= before.size(); ++p) {
            if (!IsFieldOf(setup, p)) {
                EXPECT_EQ(after[p - 1], before[p - 1]) << "setup " << setup << " position " << p;
            }
        }
        for (int k = 0; k < dump::kPadCount; ++k) {
            const int entry = (7 + 3 * k) % 128;
            char hex[3];
            // Two uppercase digits plus the terminator; recorded fields are written in uppercase,
            // so entry 10 must read "0A" and not "0a".
            std::snprintf(hex, sizeof hex, "%02X", entry);
            EXPECT_EQ(dump::ReadField(after, FieldPosition(setup, k)), hex);
        }
    }
}

TEST_F(SetupCommands, RecordingLeavesTheStatusAndTheShownPads)
{
    editor.setDumpText(FixtureDump());
    editor.showSetup(2);
    editor.setPadSelection(0, 10);
    editor.setPadSelection(23, 127);
    // Recording writes setup 1 but leaves the chosen setup and the pad selections as they were;
    // the status numbers setups from 1.
    editor.recordSetup(0);
    EXPECT_EQ(editor.messages().status(), "RECORDED SETUP  1");
    EXPECT_EQ(editor.chosenSetup(), 2);
    EXPECT_EQ(editor.padSelection(0), 10);
    // Entry 10 is written as "0A" and entry 127 as "7F".
    EXPECT_EQ(dump::ReadField(editor.dumpText(), FieldPosition(0, 0)), "0A");
    EXPECT_EQ(dump::ReadField(editor.dumpText(), FieldPosition(0, 23)), "7F");

    editor.recordSetup(11);
    EXPECT_EQ(editor.messages().status(), "RECORDED SETUP  12");
}

TEST_F(SetupCommands, RecordThenShowGivesTheSameNotes)
{
    editor.setDumpText(FixtureDump());
    selectAll(2);
    editor.setPadSelection(5, editor::NoteEntryIndex("2 / D0 "));
    editor.recordSetup(4);
    // Showing another setup first makes the pads read setup 5 back from the dump instead of
    // keeping the selections still in place.
    editor.showSetup(0);
    editor.showSetup(4);
    for (int k = 0; k < dump::kPadCount; ++k)
        EXPECT_EQ(editor.padSelection(k), k == 5 ? 2 : (2 + 3 * k) % 128) << k;
}

TEST_F(SetupCommands, APadWithNoEntryKeepsItsField)
{
    editor.setDumpText(FixtureDump());
    selectAll(0);
    editor.setPadSelection(9, Editor::kNoSelection);
    editor.recordSetup(1);
    EXPECT_EQ(dump::ReadField(editor.dumpText(), FieldPosition(1, 9)),
              dump::ReadField(FixtureDump(), FieldPosition(1, 9)));
    // Pad 8 under selectAll(0) gets 3 × 8 = 24, written as "18", so only the pad without a
    // selection kept its old field.
    EXPECT_EQ(dump::ReadField(editor.dumpText(), FieldPosition(1, 8)), "18");
}

TEST_F(SetupCommands, RecordingIsRefusedWhenAFieldLiesBeyondTheEnd)
{
    const struct
    {
        const char *name;
        std::string text;
        int setup;
        const char *status;
    } cases[] = {
        {"nothing loaded", "", 0, "CANNOT RECORD SETUP  1: NO DUMP LOADED"},
        {"short dump", FixtureDump().substr(0, 2781), 15, "CANNOT RECORD SETUP  16: DUMP TOO SHORT"},
        {"header only", "F0 69 10 ", 2, "CANNOT RECORD SETUP  3: DUMP TOO SHORT"},
    };
    for (const auto &c : cases) {
        editor.setDumpText(c.text);
        selectAll(1);
        editor.recordSetup(c.setup);
        EXPECT_EQ(editor.dumpText(), c.text) << c.name;
        EXPECT_EQ(editor.messages().status(), c.status) << c.name;
    }
}

// At 2782 characters the last field's first digit is the dump's last character; recording is still
// allowed and writes only the '7' of 0x7E, so the length does not grow.
TEST_F(SetupCommands, ALastFieldOnTheLastCharacterIsOverwrittenByOneCharacter)
{
    const std::string text = FixtureDump().substr(0, 2782);
    editor.setDumpText(text);
    selectAll(0x40);
    editor.setPadSelection(23, 0x7E);
    editor.recordSetup(15);
    ASSERT_EQ(editor.dumpText().size(), 2782u);
    EXPECT_EQ(editor.dumpText().back(), '7');
    EXPECT_EQ(editor.messages().status(), "RECORDED SETUP  16");
}

TEST_F(SetupCommands, IndexesOutsideTheSixteenSetupsDoNothing)
{
    editor.setDumpText(FixtureDump());
    selectAll(0);
    // -1 and 16 lie outside 0..15: neither call writes the dump, sets a status or chooses a setup.
    for (int index : {-1, 16}) {
        editor.recordSetup(index);
        editor.showSetup(index);
    }
    EXPECT_EQ(editor.dumpText(), FixtureDump());
    EXPECT_EQ(editor.chosenSetup(), Editor::kNoSetup);
    EXPECT_TRUE(editor.messages().status().isEmpty());
}

} // namespace
