// lib
#include "dump/dumptext.h"
#include "play/hittext.h"

// GTest
#include <gtest/gtest.h>

// Std
#include <string>
#include <string_view>
#include <vector>

namespace {

// setupIndex counts from zero but is shown from one (2 gives SETUP 3, 15 gives 16), and -1 leaves
// the setup out; one pad reads PAD, several read PADS, joined by commas with AND before the last.
struct HitCase
{
    const char *name;
    std::vector<std::string_view> pads;
    int note;
    int velocity;
    int setupIndex;
    const char *expected;
};

class HitTextTest : public testing::TestWithParam<HitCase>
{
};

TEST_P(HitTextTest, SaysWhichPadsSendTheNote)
{
    const HitCase &c = GetParam();
    // With no pads, the note and velocity come first and the text says no pad sends the note.
    EXPECT_EQ(play::HitText(c.pads, c.note, c.velocity, c.setupIndex), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HitTextTest,
    testing::Values(
        HitCase{"OnePad", {"T1"}, 36, 96, 0, "PAD T1: NOTE 36, VELOCITY 96"},
        HitCase{"TwoPads", {"E1", "T2"}, 38, 96, 2, "PADS E1 AND T2: NOTE 38, VELOCITY 96"},
        HitCase{"ThreePads", {"E1", "T2", "C3"}, 38, 96, 2, "PADS E1, T2 AND C3: NOTE 38, VELOCITY 96"},
        HitCase{"FourPads", {"E1", "E2", "T2", "C3"}, 0, 1, 15, "PADS E1, E2, T2 AND C3: NOTE 0, VELOCITY 1"},
        HitCase{"NoPad", {}, 40, 96, 2, "NOTE 40, VELOCITY 96: NO PAD OF SETUP 3 SENDS IT"},
        HitCase{"NoPadOfSetupSixteen", {}, 127, 127, 15, "NOTE 127, VELOCITY 127: NO PAD OF SETUP 16 SENDS IT"},
        HitCase{"NoPadAndNoSetupShown", {}, 40, 96, -1, "NOTE 40, VELOCITY 96: NO PAD SENDS IT"},
        HitCase{"APadWithNoSetupShown", {"R4"}, 49, 5, -1, "PAD R4: NOTE 49, VELOCITY 5"}),
    [](const testing::TestParamInfo<HitCase> &info) { return info.param.name; });

} // namespace
