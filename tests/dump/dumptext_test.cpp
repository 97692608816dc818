// lib
#include "dump/dumptext.h"
#include "tests/support/fixturedump.h"

// Std
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using dump::FieldPosition;
using dump::ReadField;

// Fields are 1-based character positions, 6 apart per pad and 174 apart per setup, starting at 34:
// setup 4, pad 10 is at 34 + 174*4 + 6*10 = 790.
TEST(FieldPosition, FirstAndLastFieldsOfFirstAndLastSetup)
{
    EXPECT_EQ(FieldPosition(0, 0), 34);
    EXPECT_EQ(FieldPosition(0, 23), 172);
    EXPECT_EQ(FieldPosition(15, 0), 2644);
    EXPECT_EQ(FieldPosition(15, 23), 2782);
    EXPECT_EQ(FieldPosition(4, 10), 174 * 4 + 34 + 60);
}

// PadIndex maps a pad name to its place in kPadOrder and gives -1 for a name not in it. The loop
// checks that the two agree at every index, which fails if any name appears twice.
TEST(PadOrder, NamesEveryPadOnceInDumpOrder)
{
    EXPECT_EQ(dump::PadIndex("T1"), 0);
    EXPECT_EQ(dump::PadIndex("E2"), 1);
    EXPECT_EQ(dump::PadIndex("E1"), 21);
    EXPECT_EQ(dump::PadIndex("R4"), 23);
    EXPECT_EQ(dump::PadIndex("X9"), -1);
    for (int k = 0; k < dump::kPadCount; ++k)
        EXPECT_EQ(dump::PadIndex(dump::kPadOrder[static_cast<std::size_t>(k)]), k);
}

// One ReadField case: the length of the generated text, the 1-based position to read, and the
// characters expected back. The name becomes the test's name.
struct ReadCase
{
    const char *name;
    std::size_t length;
    int position;
    std::string expected;
};

class ReadFieldTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadFieldTest, ReadsWhatExistsAndNeverFails)
{
    const ReadCase &c = GetParam();
    // Position p holds the character 'a' + (p mod 26), so the result shows
    // exactly which characters were taken.
    std::string text;
    // Since p starts at 1, string index p - 1 holds position p, matching ReadField's 1-based
    // positions.
    for (std::size_t p = 1; p <= c.length; ++p)
        text += static_cast<char>('a' + p % 26);
    EXPECT_EQ(ReadField(text, c.position), c.expected);
}

// ReadField takes up to two characters from the position. At 2782 in a 2782-character text only
// one is left, and at 2782 in 2781 characters none is. Position 0 or an empty text gives an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFieldTest,
    testing::Values(ReadCase{"FirstFieldOfSetup1", 2783, 34, std::string{char('a' + 34 % 26), char('a' + 35 % 26)}},
                    ReadCase{"LastFieldComplete", 2783, 2782,
                             std::string{char('a' + 2782 % 26), char('a' + 2783 % 26)}},
                    ReadCase{"LastFieldOneCharShort", 2782, 2782, std::string{char('a' + 2782 % 26)}},
                    ReadCase{"PastTheEnd", 2781, 2782, ""}, ReadCase{"EmptyText", 0, 34, ""},
                    ReadCase{"PositionZero", 10, 0, ""}),
    [](const testing::TestParamInfo<ReadCase> &info) { return info.param.name; });

TEST(ReplaceField, OverwritesInPlaceAndKeepsTheLength)
{
    // Positions are 1-based: 7 is the '1' of "10", 4 is the '6' of "69", and 11 is the final 'A'
    // of the 11-character text.
    std::string text = "F0 69 10 2A";
    EXPECT_TRUE(dump::ReplaceField(text, 7, "7F"));
    EXPECT_EQ(text, "F0 69 7F 2A");

    // Only the first two characters of a longer replacement are written.
    EXPECT_TRUE(dump::ReplaceField(text, 1, "FFFF"));
    EXPECT_EQ(text, "FF 69 7F 2A");

    // A one-character replacement overwrites one character.
    EXPECT_TRUE(dump::ReplaceField(text, 4, "5"));
    EXPECT_EQ(text, "FF 59 7F 2A");

    // A field that starts on the last character overwrites that one only.
    EXPECT_TRUE(dump::ReplaceField(text, 11, "0C"));
    EXPECT_EQ(text, "FF 59 7F 20");
}

TEST(ReplaceField, RefusesAPositionBeyondTheEnd)
{
    std::string text = "F0 69";
    // In the 5-character "F0 69", position 6 is past the end and 0 comes before the first
    // position. Both return false and leave the text untouched.
    EXPECT_FALSE(dump::ReplaceField(text, 6, "7F"));
    EXPECT_FALSE(dump::ReplaceField(text, 0, "7F"));
    EXPECT_EQ(text, "F0 69");
}

// True when the given setup's last pad field starts within the text: setup 15's starts at 2782 and
// setup 14's at 2608. Setup 16 is refused even though its field, at 2956, would fit in 3000
// characters. Setup 0 needs 172 characters, so an empty text fails.
TEST(SetupFits, NeedsTheLastFieldToStartInsideTheText)
{
    EXPECT_TRUE(dump::SetupFits(std::string(2783, '0'), 15));
    EXPECT_TRUE(dump::SetupFits(std::string(2782, '0'), 15));
    EXPECT_FALSE(dump::SetupFits(std::string(2781, '0'), 15));
    EXPECT_TRUE(dump::SetupFits(std::string(2781, '0'), 14));
    EXPECT_FALSE(dump::SetupFits("", 0));
    EXPECT_FALSE(dump::SetupFits(std::string(3000, '0'), 16));
}

// HasSysexStart needs exactly "F0" as the first two characters, and HasHalvoroId needs exactly
// "69" as characters four and five. Lower case, or a text too short to hold the marker, fails.
TEST(Markers, AreComparedExactly)
{
    EXPECT_TRUE(dump::HasSysexStart("F0 69 "));
    EXPECT_FALSE(dump::HasSysexStart("f0 69 "));
    EXPECT_FALSE(dump::HasSysexStart("F"));
    EXPECT_FALSE(dump::HasSysexStart(""));
    EXPECT_TRUE(dump::HasHalvoroId("F0 69"));
    EXPECT_FALSE(dump::HasHalvoroId("F0 41 "));
    EXPECT_FALSE(dump::HasHalvoroId("F0 6"));
    // Each marker is looked at on its own; the separator never is.
    EXPECT_TRUE(dump::HasHalvoroId("xx,69"));
}

struct ItemCase
{
    const char *name;
    std::string file;
    std::string item;
};

class ReadDumpTextTest : public testing::TestWithParam<ItemCase>
{
};

// Both readers keep only the first item of the first non-blank line. A leading byte-order mark and
// leading blanks or tabs are dropped, and a comma or line end closes the item. A quote runs to its
// closing quote or to the line end. Trailing blanks and NUL bytes stay.
TEST_P(ReadDumpTextTest, TakesTheFirstItem)
{
    EXPECT_EQ(dump::ReadDumpText(GetParam().file), GetParam().item);
    EXPECT_EQ(dump::ReadDumpTextInPlace(GetParam().file), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDumpTextTest,
    testing::Values(ItemCase{"OneLineLf", "F0 69 10 F7 \nsecond line\n", "F0 69 10 F7 "},
                    ItemCase{"CrLf", "F0 69 10 F7\r\nmore", "F0 69 10 F7"},
                    ItemCase{"LoneCr", "F0 69 10\rmore", "F0 69 10"}, ItemCase{"NoLineEnd", "F0 69 10", "F0 69 10"},
                    ItemCase{"ByteOrderMark",
                             "\xEF\xBB\xBF"
                             "F0 69\r\n",
                             "F0 69"},
                    ItemCase{"MarkOnlyAtTheStart", "F0 \xEF\xBB\xBF", "F0 \xEF\xBB\xBF"},
                    ItemCase{"LeadingBlanksAndTabs", " \t  F0 69", "F0 69"},
                    ItemCase{"EmptyLinesFirst", "\n\r\n  \n\tF0 69 \n", "F0 69 "},
                    ItemCase{"CommaEndsTheItem", "F0 69, 10 F7\n", "F0 69"},
                    ItemCase{"Quoted", "\"F0, 69\" ignored\n", "F0, 69"},
                    ItemCase{"UnclosedQuoteRunsToLineEnd", "\"F0 69 10\r\nnext\"", "F0 69 10"},
                    ItemCase{"TrailingBlanksKept", "F0 69   \n", "F0 69   "}, ItemCase{"EmptyFile", "", ""},
                    ItemCase{"OnlyCrLf", "\r\n", ""},
                    ItemCase{"NulBytesKept", std::string("F0\0 69\n", 7), std::string("F0\0 69", 6)}),
    [](const testing::TestParamInfo<ItemCase> &info) { return info.param.name; });

// DumpFileContents adds a CR LF, where ReadDumpText stops, so reading the written contents returns
// the text unchanged.
TEST(DumpFile, WritingThenReadingGivesTheSameText)
{
    const std::string text = testsupport::FixtureDump();
    const std::string contents = dump::DumpFileContents(text);
    EXPECT_EQ(contents, text + "\r\n");
    EXPECT_EQ(dump::ReadDumpText(contents), text);
}

} // namespace
