// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "tests/editor/editorinfolder.h"
#include "tests/support/fixturedump.h"

// Std
#include <set>
#include <string>
#include <vector>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::SetupTable;
using testsupport::FixtureDump;
using testsupport::FixtureNote;

// The base class is constructed before this class's members, so the editor already exists when the
// table is built on it.
class SetupTableTest : public EditorInFolder
{
protected:
    // Every cell that carries an unsaved mark, as "setup:pad" (1-based setup).
    std::set<std::string> unsavedCells() const
    {
        std::set<std::string> found;
        for (int s = 0; s < dump::kSetupCount; ++s)
            for (int c = 0; c < dump::kPadCount; ++c)
                if (table.isUnsaved(s, c) || table.index(s, c).data(SetupTable::UnsavedRole).toBool())
                    found.insert(std::to_string(s + 1) + ":" + SetupTable::padName(c).toStdString());
        return found;
    }

    std::set<int> unsavedSetups() const
    {
        std::set<int> found;
        for (int s = 0; s < dump::kSetupCount; ++s)
            if (table.isSetupUnsaved(s))
                found.insert(s + 1);
        return found;
    }

    // Columns do not follow the pad index order, so a pad is looked up by its name; -1 means no
    // column carries that name.
    static int columnOf(const char *pad)
    {
        for (int c = 0; c < dump::kPadCount; ++c)
            if (SetupTable::padName(c) == QLatin1String(pad))
                return c;
        return -1;
    }

    // Shows a setup, puts other notes on some pads and records it back.
    void recordWithChanges(int setup, const std::vector<std::pair<const char *, int>> &changes)
    {
        // Showing first puts the setup's own notes on every pad, so only the listed pads differ
        // from the file when the setup is recorded back.
        editor.showSetup(setup);
        for (const auto &[pad, entry] : changes)
            editor.setPadSelection(dump::PadIndex(pad), entry);
        editor.recordSetup(setup);
    }

    SetupTable table{editor};
};

TEST_F(SetupTableTest, ColumnsRunByFamilyAndCoverEveryPadOnce)
{
    QStringList names;
    std::set<int> pads;
    for (int c = 0; c < table.columnCount(); ++c) {
        names << SetupTable::padName(c);
        // The set of pads reached through padOfColumn must hold all 24, so the columns are a
        // reordering of the pads with no repeats, and kPadOrder must give the same name for each.
        pads.insert(SetupTable::padOfColumn(c));
        EXPECT_EQ(table.headerData(c, Qt::Horizontal).toString(), SetupTable::padName(c));
        EXPECT_EQ(dump::kPadOrder[static_cast<std::size_t>(SetupTable::padOfColumn(c))],
                  SetupTable::padName(c).toStdString());
    }
    EXPECT_EQ(names.join(' '), "T1 T2 T3 T4 E1 E2 E3 E4 C1 C2 C3 C4 F1 F2 F3 L1 L2 L3 L4 L5 R1 R2 R3 R4");
    EXPECT_EQ(pads.size(), 24u);
    QStringList starts;
    for (int c = 0; c < table.columnCount(); ++c)
        if (SetupTable::startsFamily(c))
            starts << SetupTable::padName(c);
    EXPECT_EQ(starts.join(' '), "T1 E1 C1 F1 L1 R1");
}

TEST_F(SetupTableTest, AFixtureDumpGivesAll384Cells)
{
    editor.setDumpText(FixtureDump());
    ASSERT_EQ(table.rowCount(), 16);
    ASSERT_EQ(table.columnCount(), 24);
    int checked = 0;
    // 16 setups × 24 columns = 384 cells, each checked under every role against the note lists; a
    // freshly set dump leaves no marks.
    for (int s = 0; s < dump::kSetupCount; ++s) {
        EXPECT_EQ(table.headerData(s, Qt::Vertical).toString(), QStringLiteral("Setup %1").arg(s + 1));
        for (int c = 0; c < dump::kPadCount; ++c) {
            const int expected = FixtureNote(s, SetupTable::padOfColumn(c));
            const QModelIndex cell = table.index(s, c);
            const QString entry = QString::fromStdString(editor::NoteEntries()[static_cast<std::size_t>(expected)]);
            const QString words = QString::fromStdString(editor::NoteEntryWords(expected));
            const QString shortName = QString::fromStdString(editor::ShortNoteName(expected));
            EXPECT_EQ(table.note(s, c), expected) << "setup " << s << " column " << c;
            EXPECT_EQ(cell.data(SetupTable::NoteRole).toInt(), expected);
            EXPECT_EQ(cell.data(SetupTable::EntryTextRole).toString(), entry);
            EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), words);
            // The display is the note number, a line break and the short name.
            EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QString::number(expected) + '\n' + shortName);
            EXPECT_EQ(cell.data(Qt::AccessibleTextRole).toString(),
                      QStringLiteral("Setup %1, pad %2, %3").arg(s + 1).arg(SetupTable::padName(c), words));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 384);
    EXPECT_TRUE(unsavedCells().empty());
}

// A cell writes the octave plainly and speaks the entry without its blank;
// only the entry text role keeps the entry exactly, for the chart's CSV.
TEST_F(SetupTableTest, ACellShowsPlainOctavesAndSpeaksWithoutTheEntrysBlank)
{
    const struct
    {
        const char *field;
        const char *display;
        const char *words;
        const char *entry;
    } cases[] = {
        {"02", "2\nD0", "2 / D0", "2 / D0 "},
        {"24", "36\nBass D1", "36 / C3 / Bass Drum 1", "36 / C3 / Bass Drum 1"},
        {"6E", "110\nD9", "110 / D9", "110 / D9 "},
        {"77", "119\nB9", "119 / B09", "119 / B09"},
        {"78", "120\nC10", "120 / C010", "120 / C010"},
        {"7A", "122\nD10", "122 / D010", "122 / D010 "},
        {"7f", "127\nG10", "127 / G010", "127 / G010"},
    };
    for (const auto &c : cases) {
        std::string text = FixtureDump();
        // The field is replaced through T1's pad index but read through T1's column, since the two
        // numberings differ.
        dump::ReplaceField(text, dump::FieldPosition(0, dump::PadIndex("T1")), c.field);
        editor.setDumpText(text);
        const QModelIndex cell = table.index(0, columnOf("T1"));
        EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), c.display) << c.field;
        EXPECT_EQ(cell.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Setup 1, pad T1, ") + c.words)
            << c.field;
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), c.words) << c.field;
        EXPECT_EQ(cell.data(SetupTable::EntryTextRole).toString(), c.entry) << c.field;
    }

    // Recorded and not saved: the blank does not end up before the comma.
    editor.showSetup(0);
    editor.setPadSelection(dump::PadIndex("T1"), 14);
    editor.recordSetup(0);
    // The marks follow the words straight away, so 14 reads "14 / D1, changed, not saved" with no
    // blank before the comma.
    EXPECT_EQ(table.index(0, columnOf("T1")).data(Qt::AccessibleTextRole).toString(),
              "Setup 1, pad T1, 14 / D1, changed, not saved");
}

// Fields that name no note show nothing, and never raise the hex box.
TEST_F(SetupTableTest, AFieldWithoutANoteShowsNone)
{
    const struct
    {
        const char *field;
        int note;
    } cases[] = {
        {"7F", 127},
        {"00", 0},
        {"0a", 10},
        {"80", SetupTable::kNoNote},
        {"9A", SetupTable::kNoNote},
        {"FF", SetupTable::kNoNote},
        {"G1", SetupTable::kNoNote},
        {"1 ", SetupTable::kNoNote},
    };
    // Lowercase hex such as "0a" reads as 10; 0x80 and above, non-hex digits and a digit followed
    // by a blank all give kNoNote, and the tooltip quotes the field as it stands.
    for (const auto &c : cases) {
        std::string text = FixtureDump();
        dump::ReplaceField(text, dump::FieldPosition(2, dump::PadIndex("R2")), c.field);
        editor.setDumpText(text);
        const QModelIndex cell = table.index(2, columnOf("R2"));
        EXPECT_EQ(table.note(2, columnOf("R2")), c.note) << c.field;
        if (c.note == SetupTable::kNoNote) {
            EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), "") << c.field;
            EXPECT_EQ(cell.data(SetupTable::EntryTextRole).toString(), "") << c.field;
            EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("No note: the field holds ") + c.field);
            EXPECT_EQ(cell.data(Qt::AccessibleTextRole).toString(), "Setup 3, pad R2, no note");
        }
    }
    EXPECT_TRUE(box.shown.empty());

    // A dump that ends inside setup 1: its pads past the end have no note.
    editor.setDumpText(FixtureDump().substr(0, static_cast<std::size_t>(dump::FieldPosition(0, dump::PadIndex("L1")))));
    EXPECT_EQ(table.note(0, columnOf("T3")), FixtureNote(0, dump::PadIndex("T3")));
    EXPECT_EQ(table.note(0, columnOf("L1")), SetupTable::kNoNote); // one digit left of it
    EXPECT_EQ(table.note(0, columnOf("R4")), SetupTable::kNoNote);
    EXPECT_EQ(table.note(15, columnOf("T1")), SetupTable::kNoNote);
    EXPECT_EQ(table.index(15, 0).data(Qt::ToolTipRole).toString(), "No note: the dump ends before this pad");
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(SetupTableTest, RecordingMarksExactlyThatSetupsChangedPads)
{
    editor.setDumpText(FixtureDump());
    int markSignals = 0;
    std::vector<std::pair<int, int>> changedRows;
    // One unsavedSetupsChanged per recording that changes the marks, and one dataChanged covering
    // row 4 alone.
    QObject::connect(&table, &SetupTable::unsavedSetupsChanged, [&] { ++markSignals; });
    QObject::connect(&table, &SetupTable::dataChanged, [&](const QModelIndex &from, const QModelIndex &to) {
        changedRows.emplace_back(from.row(), to.row());
    });

    // Two pads get other notes; a third is chosen again with the note it has.
    recordWithChanges(4, {{"T2", 60}, {"R4", 0}, {"C1", FixtureNote(4, dump::PadIndex("C1"))}});

    EXPECT_EQ(unsavedCells(), (std::set<std::string>{"5:R4", "5:T2"}));
    EXPECT_EQ(unsavedSetups(), std::set<int>{5});
    EXPECT_TRUE(table.hasUnsaved());
    EXPECT_EQ(markSignals, 1);
    EXPECT_EQ(changedRows, (std::vector<std::pair<int, int>>{{4, 4}}));
    EXPECT_EQ(table.note(4, columnOf("T2")), 60);
    const QModelIndex t2 = table.index(4, columnOf("T2"));
    // A marked cell and its row header start with a bullet and a blank.
    EXPECT_EQ(t2.data(Qt::DisplayRole).toString(), QStringLiteral("\u2022 60\nHiBongo"));
    EXPECT_EQ(t2.data(Qt::AccessibleTextRole).toString(), "Setup 5, pad T2, 60 / C5 / Hi Bongo, changed, not saved");
    EXPECT_EQ(t2.data(Qt::ToolTipRole).toString(), "60 / C5 / Hi Bongo\nRecorded, not saved");
    EXPECT_EQ(table.headerData(4, Qt::Vertical).toString(), QStringLiteral("\u2022 Setup 5"));
    EXPECT_EQ(table.headerData(4, Qt::Vertical, Qt::AccessibleTextRole).toString(), "Setup 5, changed, not saved");

    // Setup 5's notes recorded into setup 7, which held other notes on every pad.
    editor.recordSetup(6);
    EXPECT_EQ(unsavedSetups(), (std::set<int>{5, 7}));
    EXPECT_EQ(unsavedCells().size(), 2u + 24u);
    EXPECT_EQ(markSignals, 2);

    // Recording setup 5's own notes back takes its marks away: it no longer
    // differs from the file.
    recordWithChanges(4, {{"T2", FixtureNote(4, dump::PadIndex("T2"))}, {"R4", FixtureNote(4, dump::PadIndex("R4"))}});
    EXPECT_EQ(unsavedSetups(), std::set<int>{7});
    EXPECT_EQ(markSignals, 3);

    // A recording that is refused changes nothing.
    editor.setDumpText(FixtureDump().substr(0, 400));
    markSignals = 0;
    editor.recordSetup(15);
    EXPECT_TRUE(unsavedCells().empty());
    EXPECT_EQ(markSignals, 0);
}

// Saving, loading and a dump arriving from outside all make what the editor
// holds the file's text; a load or save that fails keeps the marks.
TEST_F(SetupTableTest, SaveLoadAndReceiveClearTheMarksFailuresKeepThem)
{
    enum class Act { Save, Load, Replace, Show };
    const struct
    {
        const char *name;
        bool clears;
        Act act;
        const char *file;
    } cases[] = {
        {"save", true, Act::Save, "saved.txt"},
        {"save as .syx", true, Act::Save, "saved.syx"},
        {"load", true, Act::Load, "other.txt"},
        {"load of a file that fails its check", true, Act::Load, "notours.txt"},
        {"dump put in place from outside", true, Act::Replace, ""},
        {"load of a missing file", false, Act::Load, "missing.txt"},
        {"save into a missing folder", false, Act::Save, "nowhere/saved.txt"},
        {"showing a setup", false, Act::Show, ""},
    };
    // Each file ends in CRLF; start.txt must load with the verified line before the case goes on.
    writeFile("start.txt", FixtureDump() + "\r\n");
    writeFile("other.txt", FixtureDump() + "\r\n");
    writeFile("notours.txt", "F0 70 01 02\r\n");
    for (const auto &c : cases) {
        // Every case starts from a fresh load plus one recording, so setup 3 (row 2) carries a
        // mark before the act.
        load("start.txt");
        ASSERT_EQ(editor.messages().fileLine(), "Sysex Loaded And Verified");
        recordWithChanges(2, {{"F1", 90}});
        ASSERT_EQ(unsavedSetups(), std::set<int>{3}) << c.name;
        int markSignals = 0;
        // Connected after the recording, so only the act's own signal is counted; the lambda holds
        // a reference to this loop's counter, hence the disconnect at 587.
        const auto connection = QObject::connect(&table, &SetupTable::unsavedSetupsChanged, [&] { ++markSignals; });

        switch (c.act) {
        case Act::Save:
            save(c.file);
            break;
        case Act::Load:
            load(c.file);
            break;
        case Act::Replace:
            editor.setDumpText(FixtureDump());
            break;
        case Act::Show:
            editor.showSetup(9);
            break;
        }
        EXPECT_EQ(unsavedCells().empty(), c.clears) << c.name;
        EXPECT_EQ(table.hasUnsaved(), !c.clears) << c.name;
        EXPECT_EQ(markSignals, c.clears ? 1 : 0) << c.name;
        // The row header keeps its bullet exactly when the marks remain.
        EXPECT_EQ(table.headerData(2, Qt::Vertical).toString().startsWith(QChar(0x2022)), !c.clears) << c.name;
        QObject::disconnect(connection);
    }
    // After a save the table still shows what was recorded.
    load("start.txt");
    recordWithChanges(2, {{"F1", 90}});
    save("saved.txt");
    // A save clears the marks but the table keeps reading the recorded note from the editor's
    // text.
    EXPECT_EQ(table.note(2, columnOf("F1")), 90);
}

TEST_F(SetupTableTest, ChoosingASetupShowsItUnlessItIsShownAlready)
{
    editor.setDumpText(FixtureDump());
    table.chooseSetup(6);
    EXPECT_EQ(editor.chosenSetup(), 6);
    EXPECT_EQ(editor.padSelection(0), FixtureNote(6, 0));

    // A note chosen on the pads but not recorded stays, as with the button.
    editor.setPadSelection(0, 99);
    // The setup is already chosen, so it is not shown again and the unrecorded 99 stays.
    table.chooseSetup(6);
    EXPECT_EQ(editor.padSelection(0), 99);

    table.chooseSetup(7);
    EXPECT_EQ(editor.chosenSetup(), 7);
    EXPECT_EQ(editor.padSelection(0), FixtureNote(7, 0));
    // 16 and -1 lie outside 0..15 and leave setup 8 chosen.
    table.chooseSetup(16);
    table.chooseSetup(-1);
    EXPECT_EQ(editor.chosenSetup(), 7);
}

} // namespace
