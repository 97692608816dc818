// lib
#include "editor/notelist.h"

// Std
#include <set>
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::NoteEntries;

// Entries are indexed by note value from 0 to 127. The samples cover plain entries, entries ending
// in a blank, entries with a third part naming a drum, and the high values whose octave carries a
// 0.
TEST(NoteList, EntriesFollowTheRuleAndItsExceptions)
{
    const struct
    {
        int v;
        const char *text;
    } cases[] = {
        {0, "0 / C0"},
        {1, "1 / Db0"},
        {2, "2 / D0 "},
        {14, "14 / D1 "},
        {26, "26 / D2 "},
        {34, "34 / Bb2"},
        {35, "35 / B2 / Acoustic Bass"},
        {36, "36 / C3 / Bass Drum 1"},
        {38, "38 / D3 / Acoustic Snare"},
        {42, "42 / F#3 / Closed Hi-hat"},
        {60, "60 / C5 / Hi Bongo"},
        {62, "62 / D5 / Mute Hi Conga"},
        {81, "81 / A6 / Open Triangle"},
        {82, "82 / Bb6"},
        {86, "86 / D7 "},
        {98, "98 / D8 "},
        {110, "110 / D9 "},
        {118, "118 / Bb9"},
        {119, "119 / B09"},
        {120, "120 / C010"},
        {121, "121 / Db10"},
        {122, "122 / D010 "},
        {123, "123 / Eb010"},
        {124, "124 / E010"},
        {125, "125 / F010"},
        {126, "126 / F#010"},
        {127, "127 / G010"},
    };
    // The letter and octave follow v/12 and v%12 from C at 0. For example, 36 gives octave 3, C,
    // and 42 gives octave 3 with 6 over, F#.
    for (const auto &c : cases)
        EXPECT_EQ(NoteEntries()[static_cast<std::size_t>(c.v)], c.text) << "entry " << c.v;
}

// The selectors' entries keep their historic spellings; Velkaro's own short
// names write the octave plainly, and the words a person hears drop the blank.
TEST(NoteList, ShortNamesAndWordsOfTheNotesThatMatter)
{
    const struct
    {
        int v;
        const char *entry;
        const char *shortName;
        const char *words;
    } cases[] = {
        {2, "2 / D0 ", "D0", "2 / D0"},
        {14, "14 / D1 ", "D1", "14 / D1"},
        {36, "36 / C3 / Bass Drum 1", "Bass D1", "36 / C3 / Bass Drum 1"},
        {42, "42 / F#3 / Closed Hi-hat", "HH Cl", "42 / F#3 / Closed Hi-hat"},
        {82, "82 / Bb6", "Bb6", "82 / Bb6"},
        {110, "110 / D9 ", "D9", "110 / D9"},
        {118, "118 / Bb9", "Bb9", "118 / Bb9"},
        {119, "119 / B09", "B9", "119 / B09"},
        {120, "120 / C010", "C10", "120 / C010"},
        {121, "121 / Db10", "Db10", "121 / Db10"},
        {122, "122 / D010 ", "D10", "122 / D010"},
        {126, "126 / F#010", "F#10", "126 / F#010"},
        {127, "127 / G010", "G10", "127 / G010"},
    };
    // Each value is checked three ways at once: selector entry, short name and spoken words.
    for (const auto &c : cases) {
        EXPECT_EQ(NoteEntries()[static_cast<std::size_t>(c.v)], c.entry) << "entry " << c.v;
        EXPECT_EQ(editor::ShortNoteName(c.v), c.shortName) << "entry " << c.v;
        EXPECT_EQ(editor::NoteEntryWords(c.v), c.words) << "entry " << c.v;
    }
    for (const int outside : {-1, 128}) {
        // Values outside 0 to 127 give empty strings, not an out-of-range read.
        EXPECT_EQ(editor::ShortNoteName(outside), "");
        EXPECT_EQ(editor::NoteEntryWords(outside), "");
    }
    // A table cell holds seven characters or so.
    for (int v = 0; v < editor::kNoteCount; ++v)
        EXPECT_LE(editor::ShortNoteName(v).size(), 7u) << "entry " << v;
}

TEST(NoteList, AllEntriesDifferSoATextChoosesItsOwnEntry)
{
    // 128 distinct texts mean no two entries are the same. NoteEntryIndex then maps each text back
    // to its own value.
    const std::set<std::string> distinct(NoteEntries().begin(), NoteEntries().end());
    EXPECT_EQ(distinct.size(), 128u);
    for (int v = 0; v < editor::kNoteCount; ++v)
        EXPECT_EQ(editor::NoteEntryIndex(NoteEntries()[static_cast<std::size_t>(v)]), v);
}

TEST(NoteList, UnknownTextsChooseNothing)
{
    // The lookup matches whole texts only. Dropping the trailing blank, writing the octave plainly
    // or passing an empty text all give -1.
    EXPECT_EQ(editor::NoteEntryIndex("2 / D0"), -1); // without its trailing blank
    EXPECT_EQ(editor::NoteEntryIndex("120 / C10"), -1);
    EXPECT_EQ(editor::NoteEntryIndex(""), -1);
}

} // namespace
