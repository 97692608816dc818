// lib
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "editor/comparedtable.h"
#include "editor/comparison.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "tests/editor/editorinfolder.h"
#include "tests/support/fixturedump.h"

// Qt
#include <QDir>

// Std
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::ComparedTable;
using editor::Comparison;
using editor::SetupTable;
using testsupport::FixtureDump;
using testsupport::FixtureDumpBytes;
using testsupport::FixtureNote;

// One pad of one setup (0-based setup, pad by name) given another field.
struct Change
{
    // Index of the setup to change, counted from 0. Cell and the messages count setups from 1, so
    // 2 here is setup 3.
    int setup;
    // Pad name in the form dump::PadIndex takes, e.g. "T1".
    const char *pad;
    std::string field; // two characters, as the dump text spells them
};

// Offset of a pad's note byte in the fixture's .syx bytes. Setups sit 58 bytes apart starting at
// byte 11, and a setup's pads sit 2 bytes apart in dump::PadIndex order. For example, setup 2 with
// pad index 0 gives 58 * 2 + 11 = 127.
std::size_t NoteByte(int setup, const char *pad)
{
    return static_cast<std::size_t>(58 * setup + 11 + 2 * dump::PadIndex(pad));
}

// The fixture as .syx bytes with the changes made.
std::string ChangedBytes(const std::vector<Change> &changes)
{
    // Each change overwrites one byte of a fresh copy, in order, so a later change to the same pad
    // wins.
    std::string bytes = FixtureDumpBytes();
    // The field is read as hex: "24" writes 0x24 = 36, and "9A" writes 154, which the comparison
    // reports as naming no note.
    for (const Change &change : changes)
        bytes[NoteByte(change.setup, change.pad)] = static_cast<char>(std::stoi(change.field, nullptr, 16));
    return bytes;
}

// The same as a text file a MIDI monitor saves, where a field may be spelt
// in lower case.
std::string ChangedText(const std::vector<Change> &changes)
{
    // Edits the dump text rather than the bytes, so a field keeps the case it is given: "2a" stays
    // lower case in the written file.
    std::string text = FixtureDump();
    for (const Change &change : changes)
        dump::ReplaceField(text, dump::FieldPosition(change.setup, dump::PadIndex(change.pad)), change.field);
    // DumpFileContents turns the edited text into what a .txt file holds. Names ending in .syx use
    // ChangedBytes instead.
    return dump::DumpFileContents(text);
}

// Names a cell by its 1-based setup and its pad index in dump::kPadOrder. Setup 2 with T1's pad
// index gives "3:T1", the form every expected set in these tests uses.
std::string Cell(int setup, int pad)
{
    return std::to_string(setup + 1) + ":" + std::string(dump::kPadOrder[static_cast<std::size_t>(pad)]);
}

// Each test starts with the fixture dump loaded from kit.syx in a fresh folder. On top of the
// base's editor it builds a SetupTable, a Comparison, and a ComparedTable that joins the two.
class ComparisonTest : public EditorInFolder
{
protected:
    void SetUp() override
    {
        // The base must run first: it checks the temporary folder and points the editor's file
        // list at it, which writeFile and load both rely on.
        EditorInFolder::SetUp();
        writeFile("kit.syx", FixtureDumpBytes());
        load("kit.syx");
        // A fatal failure here skips the test body, so every test can assume the fixture is held
        // and nothing is unsaved.
        ASSERT_EQ(editor.messages().fileLine(), "Sysex Loaded And Verified");
    }

    // Every cell in the given state, as "setup:pad" (1-based setup).
    std::set<std::string> cellsIn(Comparison::Pad state) const
    {
        // Walks pad indices, not table columns; tableCell is the helper for columns.
        std::set<std::string> found;
        // Scans every setup and pad, so the result is the full set of cells in that state, or
        // empty when none are.
        for (int s = 0; s < dump::kSetupCount; ++s)
            for (int k = 0; k < dump::kPadCount; ++k)
                if (comparison.pad(s, k) == state)
                    found.insert(Cell(s, k));
        return found;
    }

    // The cell of the overview's table for a pad given by name.
    QModelIndex tableCell(int setup, const char *pad) const
    {
        // The table's columns are not in pad order, so the column is found by matching
        // SetupTable::padName against the name.
        for (int c = 0; c < dump::kPadCount; ++c)
            if (SetupTable::padName(c) == QLatin1String(pad))
                return compared.index(setup, c);
        // When no column has that name, the result is an invalid index, whose data is an empty
        // QVariant.
        return {};
    }

    // What a person recording those notes by hand ends up with.
    std::string recordedByHand(int setup, const std::map<int, int> &notes) const
    {
        // Uses a separate editor with its own messages and box, so recording there leaves the
        // tested editor, its messages and the comparison untouched.
        testsupport::RecordingBox otherBox;
        editor::Messages otherMessages;
        editor::Editor byHand{otherMessages, otherBox};
        // Starts from the dump text and form the tested editor holds at the moment of the call.
        byHand.setDumpText(editor.dumpText(), editor.dumpForm());
        // Every pad is cleared to kNoSelection first, so only the pads named in notes carry a
        // selection when the setup is recorded.
        for (int k = 0; k < dump::kPadCount; ++k)
            byHand.setPadSelection(k, editor::Editor::kNoSelection);
        for (const auto &[pad, note] : notes)
            byHand.setPadSelection(pad, note);
        byHand.recordSetup(setup);
        // The result serves as the exact dump text a take must produce, compared whole with
        // editor.dumpText().
        return byHand.dumpText();
    }

    // Members are built in declaration order, after the base's messages and editor: the table and
    // the comparison first, then compared, which needs both.
    SetupTable table{editor};
    Comparison comparison{messages, editor};
    ComparedTable compared{table, comparison};
};

// Tests ComparisonLine on its own: singular or plural for pads and for setups, "NO PAD" when none
// differ, and a "TOO SHORT" clause only when notInFile is above zero.
TEST(ComparisonLineTest, CountsPadsAndSetupsInWords)
{
    struct Row
    {
        int pads, setups, notInFile;
        const char *line;
    };
    // Covers a count of 1 and counts above 1 for pads and for setups separately. For example, "1
    // PAD ... DIFFERS" but "2 PADS ... DIFFER".
    const Row rows[] = {
        {0, 0, 0, "NO PAD DIFFERS FROM b.syx"},
        {1, 1, 0, "1 PAD IN 1 SETUP DIFFERS FROM b.syx"},
        {2, 1, 0, "2 PADS IN 1 SETUP DIFFER FROM b.syx"},
        {12, 3, 0, "12 PADS IN 3 SETUPS DIFFER FROM b.syx"},
        {0, 0, 1, "NO PAD DIFFERS FROM b.syx; IT IS TOO SHORT FOR 1 PAD"},
        {5, 2, 48, "5 PADS IN 2 SETUPS DIFFER FROM b.syx; IT IS TOO SHORT FOR 48 PADS"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(editor::ComparisonLine(row.pads, row.setups, row.notInFile, "b.syx").toStdString(), row.line);
}

TEST_F(ComparisonTest, ExactlyTheDifferingCellsAreMarkedWithTheOtherEntry)
{
    struct Row
    {
        const char *name;
        const char *file;
        std::vector<Change> changes;
        std::set<std::string> differing;
        std::map<std::string, std::string> entries; // of some differing cells
        const char *line;
    };
    // Each row compares the same held dump with a new file. A new compareWith replaces the
    // previous one, so no row's marks carry into the next.
    const std::vector<Row> rows = {
        {"the same dump", "same.syx", {}, {}, {}, "NO PAD DIFFERS FROM same.syx"},
        {"one pad, binary",
         "one.syx",
         {{2, "T1", "24"}},
         {"3:T1"},
         {{"3:T1", "36 / C3 / Bass Drum 1"}},
         "1 PAD IN 1 SETUP DIFFERS FROM one.syx"},
        {"pads in three setups, text",
         "three.txt",
         {{0, "R4", "2A"}, {0, "E1", "00"}, {7, "C3", "7F"}, {15, "L5", "38"}},
         {"1:R4", "1:E1", "8:C3", "16:L5"},
         {{"1:E1", "0 / C0"}, {"8:C3", "127 / G010"}, {"16:L5", "56 / G#4 / Cowbell"}},
         "4 PADS IN 3 SETUPS DIFFER FROM three.txt"},
        {"a field naming no note",
         "high.txt",
         {{4, "F2", "9A"}},
         {"5:F2"},
         {{"5:F2", "no note, the field holds 9A"}},
         "1 PAD IN 1 SETUP DIFFERS FROM high.txt"},
        // Setup 2's E3 holds 2A (42): the same note however it is spelt.
        {"the same note in lower case", "lower.txt", {{1, "C1", "2a"}}, {}, {}, "NO PAD DIFFERS FROM lower.txt"},
    };
    // The fixture's setup 2 C1 already holds 0x2A, so the lower-case row writes the same value
    // spelt "2a" and must show no difference.
    ASSERT_EQ(FixtureNote(1, dump::PadIndex("C1")), 0x2A);

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.file);
        // The extension picks the writer: .syx names get changed bytes, and the rest get the text
        // file form.
        writeFile(name, name.endsWith(".syx") ? ChangedBytes(row.changes) : ChangedText(row.changes));
        // Kept to check afterwards that comparing left the held text alone.
        const std::string held = editor.dumpText();

        ASSERT_TRUE(comparison.compareWith(path(name)));
        EXPECT_TRUE(comparison.comparing());
        EXPECT_EQ(comparison.fileName(), name);
        EXPECT_EQ(comparison.line().toStdString(), row.line);
        EXPECT_EQ(cellsIn(Comparison::Pad::Differs), row.differing);
        EXPECT_TRUE(cellsIn(Comparison::Pad::NotInFile).empty());
        for (const auto &[cell, entry] : row.entries) {
            // Turns a key such as "3:T1" back into setup 2 and T1's pad index, undoing Cell.
            const int setup = std::stoi(cell.substr(0, cell.find(':'))) - 1;
            const int pad = dump::PadIndex(cell.substr(cell.find(':') + 1));
            EXPECT_EQ(comparison.otherEntry(setup, pad).toStdString(), entry) << cell;
        }
        // Comparing changes nothing the editor holds.
        EXPECT_EQ(editor.dumpText(), held);
        // No status is set and the load's file line stays in place: a successful comparison speaks
        // only through its own line.
        EXPECT_EQ(editor.messages().status(), QString());
        EXPECT_EQ(editor.messages().fileLine(), "Sysex Loaded And Verified");
        EXPECT_FALSE(table.hasUnsaved());
    }
}

TEST_F(ComparisonTest, TheTableShowsAndSpeaksTheOtherNote)
{
    // Setup 3, T1 holds 45 here and 36 in the backup; setup 3, E2 is recorded
    // as 56 and not saved, against 46 there; T3 as 14 ("14 / D1 ") against 2
    // ("2 / D0 "), two entries whose blank is no word.
    writeFile("halvoro-20261213-101500.syx", ChangedBytes({{2, "T1", "24"}, {2, "T3", "02"}}));
    // E2 and T3 of setup 3 become recorded but unsaved, which the bullet "•" marks in the rows
    // below.
    editor.showSetup(2);
    editor.setPadSelection(dump::PadIndex("E2"), 56);
    editor.setPadSelection(dump::PadIndex("T3"), 14);
    editor.recordSetup(2);
    // Guards the 45 the rows expect for T1: 45 in the held dump against 0x24 = 36 in the backup.
    ASSERT_EQ(FixtureNote(2, dump::PadIndex("T1")), 45);
    // The backup differs in T1 and T3 by its bytes, and in E2 by the unsaved recording, so three
    // pads of setup 3 differ.
    ASSERT_TRUE(comparison.compareWith(path("halvoro-20261213-101500.syx")));

    struct Row
    {
        const char *pad;
        int role;
        const char *text;
    };
    // In display text, "≠" marks a differing cell, "•" an unsaved one, and "was" the file's note.
    // Tooltips and spoken text carry full entries.
    const Row rows[] = {
        {"T1", Qt::DisplayRole, "\u2260 45\nwas 36"},
        {"T1", Qt::ToolTipRole, "45 / A3 / Low Tom\nIn halvoro-20261213-101500.syx: 36 / C3 / Bass Drum 1"},
        {"T1", Qt::AccessibleTextRole,
         "Setup 3, pad T1, 45 / A3 / Low Tom, differs from halvoro-20261213-101500.syx: 36 / C3 / Bass Drum 1"},
        {"T1", Qt::AccessibleDescriptionRole, "differs from halvoro-20261213-101500.syx: 36 / C3 / Bass Drum 1"},
        {"E2", Qt::DisplayRole, "\u2022 \u2260 56\nwas 46"},
        {"E2", Qt::AccessibleTextRole,
         "Setup 3, pad E2, 56 / G#4 / Cowbell, changed, not saved, differs from halvoro-20261213-101500.syx: "
         "46 / Bb3 / Open Hi-hat"},
        {"T3", Qt::DisplayRole, "\u2022 \u2260 14\nwas 2"},
        {"T3", Qt::ToolTipRole, "14 / D1\nRecorded, not saved\nIn halvoro-20261213-101500.syx: 2 / D0"},
        {"T3", Qt::AccessibleTextRole,
         "Setup 3, pad T3, 14 / D1, changed, not saved, differs from halvoro-20261213-101500.syx: 2 / D0"},
        // A pad that does not differ shows as it always does.
        {"T2", Qt::DisplayRole, "51\nRide 1"},
        {"T2", Qt::AccessibleTextRole, "Setup 3, pad T2, 51 / Eb4 / Ride Cymbal 1"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(tableCell(2, row.pad).data(row.role).toString().toStdString(), row.text)
            << row.pad << " role " << row.role;
    // DiffersRole lets a view style a cell without parsing its text.
    EXPECT_TRUE(tableCell(2, "T1").data(ComparedTable::DiffersRole).toBool());
    EXPECT_FALSE(tableCell(2, "T2").data(ComparedTable::DiffersRole).toBool());
    // The row header joins both marks. Setup 4 has no change and no difference, so its header
    // stays plain.
    EXPECT_EQ(compared.headerData(2, Qt::Vertical).toString().toStdString(), "\u2022 \u2260 Setup 3");
    EXPECT_EQ(compared.headerData(2, Qt::Vertical, Qt::AccessibleTextRole).toString().toStdString(),
              "Setup 3, changed, not saved, 3 pads differ from halvoro-20261213-101500.syx");
    EXPECT_EQ(compared.headerData(3, Qt::Vertical).toString().toStdString(), "Setup 4");

    // "Nothing": every role is the table's own again.
    comparison.stop();
    EXPECT_TRUE(comparison.line().isEmpty());
    for (int s = 0; s < dump::kSetupCount; ++s)
        for (int c = 0; c < dump::kPadCount; ++c)
            for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole),
                             int(Qt::AccessibleDescriptionRole)})
                ASSERT_EQ(compared.index(s, c).data(role), table.index(s, c).data(role)) << s << " " << c;
    EXPECT_EQ(compared.headerData(2, Qt::Vertical).toString().toStdString(), "\u2022 Setup 3");
}

TEST_F(ComparisonTest, ViewsHearOfEveryCellAComparisonChangesAndOfNoOther)
{
    // Everything a view shows or says of a cell and of a row header.
    using Snapshot = std::map<std::string, QString>;
    // Records three roles of every cell and of each row header, keyed "setup:pad/role" or "header
    // N/role", so two snapshots show exactly what changed.
    const auto snapshot = [&] {
        Snapshot shown;
        for (int s = 0; s < dump::kSetupCount; ++s) {
            for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)}) {
                for (int c = 0; c < dump::kPadCount; ++c)
                    shown[Cell(s, SetupTable::padOfColumn(c)) + "/" + std::to_string(role)] =
                        compared.index(s, c).data(role).toString();
                shown["header " + std::to_string(s + 1) + "/" + std::to_string(role)] =
                    compared.headerData(s, Qt::Vertical, role).toString();
            }
        }
        return shown;
    };
    // a and b both differ at 3:T1 with the same note, and b also differs at 10:R4. c differs at
    // 3:T1 with another note, 0x26.
    writeFile("a.syx", ChangedBytes({{2, "T1", "24"}}));
    writeFile("b.syx", ChangedBytes({{2, "T1", "24"}, {9, "R4", "30"}}));
    writeFile("c.syx", ChangedBytes({{2, "T1", "26"}}));
    struct Row
    {
        const char *name;
        std::function<void()> act;
        std::size_t told; // cells the views hear of
    };
    // Rows run in order on one comparison, so each count depends on the state the previous row
    // left. For example, b after a repaints 3:T1, because its words now name b, plus the new
    // 10:R4: 2 cells.
    const std::vector<Row> rows = {
        {"one pad differs", [&] { comparison.compareWith(path("a.syx")); }, 1},
        // The same cell differs from b too, but its words name b now.
        {"another file", [&] { comparison.compareWith(path("b.syx")); }, 2},
        {"another note in the same cell", [&] { comparison.compareWith(path("c.syx")); }, 2},
        {"a recording takes it back",
         [&] {
             // Records 0x26 into pad 0 of setup 3 and then the whole setup. The 24 cells counted
             // are that setup's pads.
             editor.showSetup(2);
             editor.setPadSelection(0, 0x26);
             editor.recordSetup(2);
         },
         24},
        {"a file refused", [&] { comparison.compareWith(path("gone.syx")); }, 0},
        {"a file, then Nothing",
         [&] {
             // Compare and stop happen in one row. told is a set, so a cell repainted by both
             // calls counts once.
             comparison.compareWith(path("b.syx"));
             comparison.stop();
         },
         2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Snapshot before = snapshot();
        std::set<std::string> told;
        std::set<int> toldHeaders;
        // The connections collect only cells and headers signalled during act, and are cut before
        // the second snapshot.
        const QMetaObject::Connection cells = QObject::connect(
            &compared, &QAbstractItemModel::dataChanged, [&](const QModelIndex &from, const QModelIndex &to) {
                // A dataChanged range is inclusive from the top-left to the bottom-right index, so
                // every cell inside it counts as told.
                for (int s = from.row(); s <= to.row(); ++s)
                    for (int c = from.column(); c <= to.column(); ++c)
                        told.insert(Cell(s, SetupTable::padOfColumn(c)));
            });
        const QMetaObject::Connection headers = QObject::connect(&compared, &QAbstractItemModel::headerDataChanged,
                                                                 [&](Qt::Orientation, int first, int last) {
                                                                     for (int s = first; s <= last; ++s)
                                                                         toldHeaders.insert(s + 1);
                                                                 });
        row.act();
        QObject::disconnect(cells);
        QObject::disconnect(headers);
        const Snapshot after = snapshot();
        for (const auto &[key, text] : after) {
            // Both snapshots walk the same setups, roles and columns, so every key in after is
            // also in before and at() finds it.
            if (before.at(key) == text)
                continue;
            const std::string thing = key.substr(0, key.find('/'));
            // rfind at position 0 tests for the "header " prefix, and substr(7) skips those seven
            // characters to reach the 1-based setup number.
            if (thing.rfind("header ", 0) == 0)
                EXPECT_TRUE(toldHeaders.count(std::stoi(thing.substr(7)))) << key;
            else
                EXPECT_TRUE(told.count(thing)) << key << ": " << text.toStdString();
        }
        // A comparison's change repaints its cells, not the whole table.
        EXPECT_EQ(told.size(), row.told);
    }
}

TEST_F(ComparisonTest, AFileTooShortSaysSoForEachPadItLacks)
{
    // Cut inside setup 15, just after its pad C2's note, the last byte
    // that stays: setup 15 keeps T1 E2 C1 F1 E3 C2 and loses the rest, and
    // all of setup 16 is gone. Setup 2, T1 differs.
    const std::size_t cut = NoteByte(14, "C2") + 1;
    // The byte is changed before cutting, so setup 2's T1 difference lies inside the kept bytes.
    writeFile("short.syx", ChangedBytes({{1, "T1", "24"}}).substr(0, cut));
    ASSERT_TRUE(comparison.compareWith(path("short.syx")));

    std::set<std::string> missing;
    // Missing pads are 6 to 23 of setup 15 and all 24 of setup 16: 18 + 24 = 42, the count in the
    // expected line.
    for (int k = 6; k < dump::kPadCount; ++k)
        missing.insert(Cell(14, k));
    for (int k = 0; k < dump::kPadCount; ++k)
        missing.insert(Cell(15, k));
    EXPECT_EQ(cellsIn(Comparison::Pad::NotInFile), missing);
    EXPECT_EQ(cellsIn(Comparison::Pad::Differs), std::set<std::string>{"2:T1"});
    EXPECT_EQ(comparison.line().toStdString(), "1 PAD IN 1 SETUP DIFFERS FROM short.syx; IT IS TOO SHORT FOR 42 PADS");
    EXPECT_EQ(comparison.otherEntry(15, 0).toStdString(), "not in the file, which ends before this pad");

    // A missing pad shows the held note with "not in file" below it instead of a "was" line.
    EXPECT_EQ(tableCell(15, "R4").data().toString().toStdString(),
              std::to_string(FixtureNote(15, dump::PadIndex("R4"))) + "\nnot in file");
    EXPECT_TRUE(tableCell(15, "R4").data(ComparedTable::NotInFileRole).toBool());
    // C2 of setup 15, whose note byte is the last one kept, counts as present.
    EXPECT_EQ(tableCell(14, "C2").data(ComparedTable::NotInFileRole).toBool(), false);
    EXPECT_EQ(tableCell(15, "R4").data(Qt::AccessibleTextRole).toString().toStdString(),
              "Setup 16, pad R4, " + editor::NoteEntries()[FixtureNote(15, dump::PadIndex("R4"))]
                  + ", not in short.syx: the file ends before this pad");
}

TEST_F(ComparisonTest, AFileLoadWouldRefuseIsRefusedAndNothingIsMarked)
{
    struct Row
    {
        const char *name;
        const char *file; // empty: not written
        std::string bytes;
        const char *line;
    };
    const std::vector<Row> rows = {
        {"a text that is no dump", "notes.txt", "Kick on the left\r\n",
         "CANNOT COMPARE WITH notes.txt: NOT AN ASCII SYSEX FILE"},
        {"the chart of a dump", "kit-chart.csv", "Setup,Pad,Note number,Entry text\r\n",
         "CANNOT COMPARE WITH kit-chart.csv: NOT AN ASCII SYSEX FILE"},
        {"another maker's SysEx", "other.syx", std::string("\xF0\x41\x10\x42\xF7", 5),
         "CANNOT COMPARE WITH other.syx: NOT A HALVORO SYSEX"},
        {"lower-case markers", "lower.txt", "f0 69 10\r\n", "CANNOT COMPARE WITH lower.txt: NOT AN ASCII SYSEX FILE"},
        {"an empty file", "empty.syx", "", "CANNOT COMPARE WITH empty.syx: NOT AN ASCII SYSEX FILE"},
        {"a missing file", "", "", "CANNOT COMPARE WITH gone.syx: FILE NOT FOUND"},
    };
    // good.syx differs from the held dump at 1:T1, so each row begins with a comparison that marks
    // a cell.
    writeFile("good.syx", ChangedBytes({{0, "T1", "24"}}));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A good comparison first: a refused file ends it.
        ASSERT_TRUE(comparison.compareWith(path("good.syx")));
        // An empty file field means nothing is written and gone.syx, a name absent from the
        // folder, is compared.
        const QString name = *row.file ? QString::fromLatin1(row.file) : QStringLiteral("gone.syx");
        if (*row.file)
            writeFile(name, row.bytes);
        const std::string held = editor.dumpText();

        // Refusals follow Load's wording. Lower-case markers and an empty file both count as "NOT
        // AN ASCII SYSEX FILE".
        EXPECT_FALSE(comparison.compareWith(path(name)));
        EXPECT_FALSE(comparison.comparing());
        EXPECT_EQ(comparison.line().toStdString(), row.line);
        EXPECT_TRUE(cellsIn(Comparison::Pad::Differs).empty());
        EXPECT_TRUE(cellsIn(Comparison::Pad::NotInFile).empty());
        EXPECT_FALSE(compared.index(0, 0).data(ComparedTable::DiffersRole).toBool());
        EXPECT_EQ(editor.dumpText(), held);
        EXPECT_EQ(editor.messages().fileLine(), "Sysex Loaded And Verified");

        // Nothing to take from it.
        comparison.takeSetup(0);
        EXPECT_EQ(editor.messages().status().toStdString(), "CANNOT TAKE SETUP 1: NOTHING COMPARED");
        EXPECT_EQ(editor.dumpText(), held);
    }
    // A folder's name, as Load words it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("kits"));
    EXPECT_FALSE(comparison.compareWith(path("kits")));
    EXPECT_EQ(comparison.line().toStdString(), "CANNOT COMPARE WITH kits: NAME IS A FOLDER");
}

TEST_F(ComparisonTest, TakingASetupRecordsItsNotesExactlyAsRecordingWould)
{
    // Every pad of setup 6 other in the backup, and one pad of setup 7.
    std::vector<Change> changes;
    std::map<int, int> notes;
    for (int k = 0; k < dump::kPadCount; ++k) {
        // Notes step by 3 from 100 and wrap at 128: pad 0 gets 100, pad 9 gets 127, and pad 10
        // gets 130 % 128 = 2.
        const int note = (100 + 3 * k) % 128;
        char field[3];
        // Two upper-case hex digits, as the dump text spells a field, so 100 becomes "64".
        std::snprintf(field, sizeof field, "%02X", note);
        changes.push_back({5, dump::kPadOrder[static_cast<std::size_t>(k)].data(), field});
        notes[k] = note;
    }
    // One pad of setup 7 also differs and stays in the backup after the take, giving 24 + 1 = 25
    // differing pads.
    changes.push_back({6, "T1", "24"});
    writeFile("backup.syx", ChangedBytes(changes));
    const std::string kitBefore = readFile("kit.syx");
    ASSERT_TRUE(comparison.compareWith(path("backup.syx")));
    // Guards that each of the 24 new notes really differs from the fixture's note.
    ASSERT_EQ(comparison.differingPads(), 25);
    // Computed from the same held text before the take, as the exact result the take must give.
    const std::string expected = recordedByHand(5, notes);
    const std::string before = editor.dumpText();

    // Showing setup 1 first lets the test see the take move the editor to setup 6.
    editor.showSetup(0);
    comparison.takeSetup(5);

    EXPECT_EQ(editor.dumpText(), expected);
    // Exactly the 24 fields of setup 6, and nothing else, changed.
    std::set<int> changedFields;
    // Both sets number characters in groups of three. The take must change characters only in the
    // groups holding setup 6's 24 fields.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != editor.dumpText()[i])
            changedFields.insert(static_cast<int>(i) / 3);
    std::set<int> setupFields;
    for (int k = 0; k < dump::kPadCount; ++k)
        setupFields.insert((dump::FieldPosition(5, k) - 1) / 3);
    EXPECT_EQ(changedFields, setupFields);

    EXPECT_EQ(editor.messages().status().toStdString(), "TOOK SETUP 6 FROM backup.syx");
    EXPECT_EQ(editor.chosenSetup(), 5);
    for (int k = 0; k < dump::kPadCount; ++k)
        EXPECT_EQ(editor.padSelection(k), notes[k]);
    // Only the taken setup counts as unsaved; setup 7 still differs but was not touched.
    EXPECT_TRUE(table.isSetupUnsaved(5));
    EXPECT_FALSE(table.isSetupUnsaved(6));
    // The comparison follows: setup 6 is the backup's now, setup 7 still differs.
    EXPECT_EQ(comparison.line().toStdString(), "1 PAD IN 1 SETUP DIFFERS FROM backup.syx");
    // Nothing written until Save.
    EXPECT_EQ(readFile("kit.syx"), kitBefore);
    // Save writes the held text as bytes. These must equal expected converted by DumpTextToBytes,
    // which is first checked to succeed.
    save("kit.syx");
    ASSERT_TRUE(dump::DumpTextToBytes(expected).has_value());
    EXPECT_EQ(readFile("kit.syx"), *dump::DumpTextToBytes(expected));
    EXPECT_FALSE(table.hasUnsaved());
}

TEST_F(ComparisonTest, TakingAPadChangesThatOneFieldAlone)
{
    // The dump held spells setup 4's other fields in lower case: a recording
    // of all 24 pads would write them back in upper case.
    std::string text = FixtureDump();
    // Lower-cases each of setup 4's 24 fields in place, reading and writing each at its own
    // position.
    for (int k = 0; k < dump::kPadCount; ++k) {
        std::string field = dump::ReadField(text, dump::FieldPosition(3, k));
        for (char &c : field)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        dump::ReplaceField(text, dump::FieldPosition(3, k), field);
    }
    // Loading kit.txt replaces the fixture from SetUp as the held dump.
    writeFile("kit.txt", dump::DumpFileContents(text));
    load("kit.txt");
    // The held lower-case fields name the same notes as the backup's upper-case ones, so only C2
    // and T1 of setup 4 differ.
    writeFile("backup.txt", ChangedText({{3, "C2", "38"}, {3, "T1", "24"}}));
    ASSERT_TRUE(comparison.compareWith(path("backup.txt")));
    std::string expected = editor.dumpText();
    // Only C2's field changes, written "38" in upper case; every other lower-case field stays as
    // it was.
    dump::ReplaceField(expected, dump::FieldPosition(3, dump::PadIndex("C2")), "38");
    // A hand recording of C2 alone must produce the same text, so taking a pad matches recording
    // it.
    ASSERT_EQ(recordedByHand(3, {{dump::PadIndex("C2"), 0x38}}), expected);

    comparison.takePad(3, dump::PadIndex("C2"));

    EXPECT_EQ(editor.dumpText(), expected);
    EXPECT_EQ(editor.messages().status().toStdString(), "TOOK PAD C2 OF SETUP 4 FROM backup.txt");
    EXPECT_EQ(editor.chosenSetup(), 3);
    EXPECT_EQ(editor.padSelection(dump::PadIndex("C2")), 0x38);
    EXPECT_TRUE(table.isUnsaved(3, 9)); // C2's column
    // T1 was not taken, so it alone still differs.
    EXPECT_EQ(cellsIn(Comparison::Pad::Differs), std::set<std::string>{"4:T1"});
}

TEST_F(ComparisonTest, WhatCannotBeTakenIsRefusedAndNothingChanges)
{
    struct Row
    {
        const char *name;
        std::string held; // the dump text held; empty: none
        const char *take; // "setup" or a pad's name
        int setup;
        const char *status;
    };
    // The backup: setup 3 T1 naming no note, and too short for setup 16's R4.
    std::string backup = ChangedBytes({{2, "T1", "9A"}, {2, "E2", "24"}});
    // Cut at setup 16's R4 note byte, so that byte and everything after it are missing.
    backup.resize(NoteByte(15, "R4"));
    std::string shortHeld = FixtureDump();
    // The held text ends where setup 10's first field starts, so every pad of setup 10 and later
    // is missing from the held dump.
    shortHeld.resize(static_cast<std::size_t>(dump::FieldPosition(9, 0)));
    const std::vector<Row> rows = {
        {"a pad holding no note there", FixtureDump(), "T1", 2,
         "CANNOT TAKE PAD T1 OF SETUP 3 FROM backup.syx: IT HOLDS NO NOTE THERE"},
        {"a setup with a pad holding no note", FixtureDump(), "setup", 2,
         "CANNOT TAKE SETUP 3 FROM backup.syx: 1 PAD HOLDS NO NOTE IN IT"},
        {"a pad past the file's end", FixtureDump(), "R4", 15,
         "CANNOT TAKE PAD R4 OF SETUP 16 FROM backup.syx: FILE TOO SHORT"},
        {"a setup past the file's end", FixtureDump(), "setup", 15,
         "CANNOT TAKE SETUP 16 FROM backup.syx: FILE TOO SHORT"},
        {"no dump held", "", "setup", 0, "CANNOT TAKE SETUP 1: NO DUMP LOADED"},
        {"a held dump too short", shortHeld, "E2", 9, "CANNOT TAKE PAD E2 OF SETUP 10: DUMP TOO SHORT"},
    };
    writeFile("backup.syx", backup);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row sets its own held dump before comparing, the empty string for no dump.
        editor.setDumpText(row.held);
        ASSERT_TRUE(comparison.compareWith(path("backup.syx")));
        // Setup 2 is shown first so each refusal can be seen leaving the chosen setup alone.
        editor.showSetup(1);
        if (std::string(row.take) == "setup")
            comparison.takeSetup(row.setup);
        else
            comparison.takePad(row.setup, dump::PadIndex(row.take));
        // A refused take only sets the status. The dump text, the chosen setup and the unsaved
        // state stay as they were.
        EXPECT_EQ(editor.messages().status().toStdString(), row.status);
        EXPECT_EQ(editor.dumpText(), row.held);
        EXPECT_EQ(editor.chosenSetup(), 1);
        EXPECT_FALSE(table.hasUnsaved());
    }
}

TEST_F(ComparisonTest, ComparingFollowsRecordingLoadingAndReceiving)
{
    // The backup differs from the dump held in setup 2, T1.
    writeFile("backup.syx", ChangedBytes({{1, "T1", "24"}}));
    writeFile("other.txt", ChangedText({{9, "R1", "30"}, {1, "T1", "24"}}));
    ASSERT_TRUE(comparison.compareWith(path("backup.syx")));
    // whole counts complete comparisons redone; setups lists each single setup compared again, in
    // order.
    int whole = 0;
    std::vector<int> setups;
    QObject::connect(&comparison, &Comparison::compared, [&] { ++whole; });
    QObject::connect(&comparison, &Comparison::setupCompared, [&](int setup) { setups.push_back(setup); });

    // Recording the backup's note by hand makes setup 2 the same.
    editor.showSetup(1);
    editor.setPadSelection(0, 0x24);
    editor.recordSetup(1);
    // Recording one setup compares only that setup again, index 1, once.
    EXPECT_EQ(setups, std::vector<int>{1});
    EXPECT_EQ(comparison.line().toStdString(), "NO PAD DIFFERS FROM backup.syx");
    // Recording another note into setup 12 makes it differ.
    editor.showSetup(11);
    // L3 of setup 12 gets note 3, which the backup does not hold there.
    editor.setPadSelection(dump::PadIndex("L3"), 3);
    editor.recordSetup(11);
    EXPECT_EQ(cellsIn(Comparison::Pad::Differs), std::set<std::string>{"12:L3"});

    // Loading another dump: compared with the same backup again.
    load("other.txt");
    EXPECT_EQ(cellsIn(Comparison::Pad::Differs), std::set<std::string>{"10:R1"});
    // A load redoes the whole comparison, signalled at least once.
    EXPECT_GE(whole, 1);
    // A dump received from the instrument, the fixture itself.
    editor.takeReceivedDump(FixtureDumpBytes());
    EXPECT_EQ(cellsIn(Comparison::Pad::Differs), std::set<std::string>{"2:T1"});
    EXPECT_EQ(comparison.path(), path("backup.syx"));

    // Nothing: nothing more is followed.
    comparison.stop();
    // After stop, a new held dump no longer triggers a comparison, so no cell is marked and the
    // line stays empty.
    editor.setDumpText(ChangedText({}));
    EXPECT_TRUE(cellsIn(Comparison::Pad::Differs).empty());
    EXPECT_TRUE(comparison.line().isEmpty());
}

TEST_F(ComparisonTest, SavingOverTheFileComparedWithReadsItAgain)
{
    // Comparing the dump with its own file shows what is recorded but not saved.
    ASSERT_TRUE(comparison.compareWith(path("kit.syx")));
    editor.showSetup(0);
    // Setup 1 is shown, so recording into setup 5 writes setup 1's selections there, and the line
    // counts 24 of setup 5's pads.
    editor.recordSetup(4);
    EXPECT_EQ(comparison.line().toStdString(), "24 PADS IN 1 SETUP DIFFER FROM kit.syx");
    // Saving over the compared file reads it again, so the just-saved setup 5 now matches.
    save("kit.syx");
    EXPECT_EQ(comparison.line().toStdString(), "NO PAD DIFFERS FROM kit.syx");
    // Saved elsewhere, the file compared with stays as it was read.
    editor.recordSetup(5);
    // Saving under another name leaves kit.syx as it was read, so setup 6's recording shows as 24
    // differing pads.
    save("copy.syx");
    EXPECT_EQ(comparison.line().toStdString(), "24 PADS IN 1 SETUP DIFFER FROM kit.syx");
}

} // namespace
