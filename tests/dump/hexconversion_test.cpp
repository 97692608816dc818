// lib
#include "dump/hextonumber.h"
#include "dump/numbertohex.h"
#include "tests/support/recordingbox.h"

// Std
#include <optional>
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

// One HexToNumber case: value is nullopt when the text is refused, and boxes lists every message
// the RecordingBox was shown, in order.
struct HexCase
{
    const char *name;
    std::string text;
    std::optional<std::int32_t> value;
    std::vector<std::string> boxes;
};

class HexToNumberTest : public testing::TestWithParam<HexCase>
{
};

TEST_P(HexToNumberTest, ConvertsOrReportsOnce)
{
    const HexCase &c = GetParam();
    testsupport::RecordingBox box;
    EXPECT_EQ(dump::HexToNumber(c.text, box), c.value);
    EXPECT_EQ(box.shown, c.boxes);
}

// An empty text gives 0. Past 0x7FFFFFFF the result saturates at 2147483647 rather than failing,
// and leading zeros never count toward that limit. A refused text gives nullopt and exactly one
// box quoting the whole text, even when its other digits would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexToNumberTest,
    testing::Values(HexCase{"UpperCase", "7F", 127, {}}, HexCase{"LowerCase", "7f", 127, {}},
                    HexCase{"Zero", "00", 0, {}}, HexCase{"OneDigit", "5", 5, {}}, HexCase{"Empty", "", 0, {}},
                    HexCase{"FF", "FF", 255, {}},
                    HexCase{"BadFirstCharacter", "G1", std::nullopt, {"Error in Hex string! (G1)"}},
                    HexCase{"Blank", " ", std::nullopt, {"Error in Hex string! ( )"}},
                    HexCase{"BlankInField", "7 ", std::nullopt, {"Error in Hex string! (7 )"}},
                    // Two bad characters still give a single box.
                    HexCase{"TwoBad", "ZZ", std::nullopt, {"Error in Hex string! (ZZ)"}},
                    HexCase{"NonAscii", "\xC3\xA9", std::nullopt, {"Error in Hex string! (\xC3\xA9)"}},
                    HexCase{"LargestInt", "7FFFFFFF", 2147483647, {}},
                    HexCase{"LeadingZerosDoNotOverflow", "00000000000000007F", 127, {}},
                    // Past the 32-bit range the value stops at the largest one.
                    HexCase{"TooLarge", "80000000", 2147483647, {}},
                    HexCase{"FarTooLarge", std::string(40, 'F'), 2147483647, {}},
                    // A bad character beyond an overflow is still reported.
                    HexCase{"BadAfterOverflow",
                            "X" + std::string(12, 'F'),
                            std::nullopt,
                            {"Error in Hex string! (X" + std::string(12, 'F') + ")"}}),
    [](const testing::TestParamInfo<HexCase> &info) { return info.param.name; });

// The result has at least two upper-case digits and no upper limit, so 256 gives three. Negative
// values come out as their 16-bit two's complement, so -1 gives FFFF.
TEST(NumberToHex, PadsToTwoUpperCaseDigits)
{
    EXPECT_EQ(dump::NumberToHex(0), "00");
    EXPECT_EQ(dump::NumberToHex(9), "09");
    EXPECT_EQ(dump::NumberToHex(10), "0A");
    EXPECT_EQ(dump::NumberToHex(127), "7F");
    EXPECT_EQ(dump::NumberToHex(255), "FF");
    EXPECT_EQ(dump::NumberToHex(256), "100");
    EXPECT_EQ(dump::NumberToHex(32767), "7FFF");
    EXPECT_EQ(dump::NumberToHex(-1), "FFFF");
    EXPECT_EQ(dump::NumberToHex(-32768), "8000");
}

TEST(HexConversion, EveryByteValueRoundTrips)
{
    testsupport::RecordingBox box;
    // Each value from 0 to 255 must give exactly two digits that convert back to itself without
    // any box. The ASSERT stops the loop at the first result of the wrong width.
    for (int v = 0; v < 256; ++v) {
        const std::string hex = dump::NumberToHex(static_cast<std::int16_t>(v));
        ASSERT_EQ(hex.size(), 2u) << v;
        EXPECT_EQ(dump::HexToNumber(hex, box), v) << hex;
    }
    EXPECT_TRUE(box.shown.empty());
}

} // namespace
