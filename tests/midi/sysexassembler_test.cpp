// lib
#include "midi/sysexassembler.h"

// GTest
#include <gtest/gtest.h>

// Std
#include <string>
#include <vector>

namespace {

using midi::SysexAssembler;
using midi::SysexEvent;
using Kind = SysexEvent::Kind;

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Events written as "Complete:F0 69 F7", "TooLong", one per SysEx finished.
std::string Describe(const std::vector<SysexEvent> &events)
{
    // kNames is indexed by the kind's integer value, so its order has to follow the enumerators of
    // SysexEvent::Kind: Complete, Broken, TooLong, Stalled.
    static const char *const kNames[] = {"Complete", "Broken", "TooLong", "Stalled"};
    std::string text;
    for (const SysexEvent &event : events) {
        if (!text.empty())
            text += " | ";
        text += kNames[static_cast<int>(event.kind)];
        // A kind with no bytes prints only its name, without a colon, which is how "TooLong |
        // Complete:F0 69 F7" comes about.
        if (!event.bytes.empty())
            text += ':';
        for (std::size_t i = 0; i < event.bytes.size(); ++i) {
            char pair[4];
            // Each byte takes two hex digits plus a leading space after the first, and the
            // terminator, so 4 chars suffice; the cast through unsigned char keeps 0xF0 from
            // printing as a sign-extended negative value.
            std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", static_cast<unsigned char>(event.bytes[i]));
            text += pair;
        }
    }
    return text;
}

// Every piece of a case goes to one assembler in turn, so a SysEx may straddle pieces; openAfter
// is what isOpen() must report once the last piece is fed.
struct StreamCase
{
    const char *name;
    std::vector<std::string> pieces; // fed one after the other
    const char *expected;            // every event of all pieces
    bool openAfter;
};

class StreamTest : public testing::TestWithParam<StreamCase>
{
};

TEST_P(StreamTest, FindsEachSysexInTheStream)
{
    SysexAssembler assembler;
    std::vector<SysexEvent> events;
    // The events of every feed call land in one list, so the expected text is the same however the
    // stream is split, as the single-byte case shows.
    for (const std::string &piece : GetParam().pieces)
        for (SysexEvent &event : assembler.feed(piece))
            events.push_back(std::move(event));
    EXPECT_EQ(Describe(events), GetParam().expected);
    EXPECT_EQ(assembler.isOpen(), GetParam().openAfter);
}

// The cases show the rules: the real-time bytes F8, FA, FC, FE and FF are left out of a SysEx
// without ending it; any other status byte, a new F0 included, ends it as Broken with the bytes so
// far and no F7; bytes outside a SysEx are skipped; an unfinished SysEx yields no event but keeps
// the assembler open.
INSTANTIATE_TEST_SUITE_P(
    Streams, StreamTest,
    testing::Values(
        StreamCase{"WholeInOnePiece", {Bytes({0xF0, 0x69, 0x01, 0xF7})}, "Complete:F0 69 01 F7", false},
        StreamCase{"InSinglBytes",
                   {Bytes({0xF0}), Bytes({0x69}), Bytes({0x01}), Bytes({0xF7})},
                   "Complete:F0 69 01 F7",
                   false},
        StreamCase{"ClockNotesAndSensingAroundIt",
                   {Bytes({0xF8, 0x90, 0x24, 0x7F, 0xFE, 0x80, 0x24, 0x00, 0xF0, 0x69, 0xF7, 0xF8})},
                   "Complete:F0 69 F7",
                   false},
        StreamCase{"RealTimeBytesInsideAreLeftOut",
                   {Bytes({0xF0, 0x69, 0xF8, 0x01, 0xFE, 0xFA, 0x02, 0xFC, 0xFF, 0xF7})},
                   "Complete:F0 69 01 02 F7",
                   false},
        StreamCase{"TwoInARow",
                   {Bytes({0xF0, 0x7E, 0x01, 0xF7, 0xF0, 0x69, 0x02, 0xF7})},
                   "Complete:F0 7E 01 F7 | Complete:F0 69 02 F7",
                   false},
        StreamCase{
            "NoteStatusBreaksItOff", {Bytes({0xF0, 0x69, 0x01, 0x90, 0x24, 0x7F, 0xF7})}, "Broken:F0 69 01", false},
        StreamCase{"NewStartBreaksTheOldOneOff",
                   {Bytes({0xF0, 0x69, 0x01}), Bytes({0xF0, 0x69, 0x02, 0xF7})},
                   "Broken:F0 69 01 | Complete:F0 69 02 F7",
                   false},
        StreamCase{"SongPositionBreaksItOff", {Bytes({0xF0, 0x69, 0xF2, 0x00, 0x00})}, "Broken:F0 69", false},
        StreamCase{"StrayEndAndDataAreIgnored", {Bytes({0xF7, 0x01, 0x02, 0x7F})}, "", false},
        StreamCase{"UnfinishedStaysOpen", {Bytes({0xF0, 0x69, 0x01})}, "", true},
        StreamCase{"EmptyPiece", {std::string()}, "", false}),
    [](const testing::TestParamInfo<StreamCase> &info) { return std::string(info.param.name); });

// dropOpen on an idle assembler returns nothing; with a SysEx open it returns that SysEx as
// Stalled with its bytes so far and closes it, so the following 06 F7 are stray bytes and only the
// next F0 starts a new one.
TEST(SysexAssemblerTest, DropOpenEndsTheStartedSysexAsStalled)
{
    SysexAssembler assembler;
    EXPECT_TRUE(assembler.dropOpen().empty());
    assembler.feed(Bytes({0xF0, 0x69, 0x05}));
    EXPECT_EQ(Describe(assembler.dropOpen()), "Stalled:F0 69 05");
    EXPECT_FALSE(assembler.isOpen());
    // What follows is a stream of its own again.
    EXPECT_EQ(Describe(assembler.feed(Bytes({0x06, 0xF7, 0xF0, 0x69, 0xF7}))), "Complete:F0 69 F7");
}

TEST(SysexAssemblerTest, KeepsTheLongestAllowedSysexWhole)
{
    // The whole string, F0 and F7 included, is exactly kMaxSysexBytes long, so the limit counts
    // both framing bytes and a SysEx of that size still comes back Complete.
    std::string sysex(midi::kMaxSysexBytes, '\x11');
    sysex.front() = '\xF0';
    sysex.back() = '\xF7';
    SysexAssembler assembler;
    const std::vector<SysexEvent> events = assembler.feed(sysex);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Complete);
    EXPECT_EQ(events[0].bytes, sysex);
}

// Regression test: a 1 MB SysEx was held whole before it could be refused.
TEST(SysexAssemblerTest, AMegabyteFloodIsCountedOutNotKept)
{
    SysexAssembler assembler;
    // The SysEx is opened first, so the 64 chunks of 16 KiB (1,048,576 data bytes) all belong to
    // it, and each feed returns nothing while it stays open.
    assembler.feed(Bytes({0xF0, 0x69}));
    const std::string chunk(16 * 1024, '\x22');
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(assembler.feed(chunk).empty());
        EXPECT_TRUE(assembler.isOpen());
    }
    // The F7 reports TooLong with no bytes attached, and the assembler then handles the next F0 as
    // usual.
    EXPECT_EQ(Describe(assembler.feed(Bytes({0xF7, 0xF0, 0x69, 0xF7}))), "TooLong | Complete:F0 69 F7");
}

// Regression test: a new F0 broke one over the limit off as Broken, with no
// bytes, where every other ending made it TooLong.
TEST(SysexAssemblerTest, OneByteOverTheLimitIsTooLongWhateverEndsIt)
{
    struct Ending
    {
        const char *name;
        std::string bytes; // after the SysEx; empty for dropOpen()
        const char *expected;
    };
    const Ending endings[] = {
        {"F7", Bytes({0xF7}), "TooLong"},
        {"Note On", Bytes({0x90, 0x24, 0x7F}), "TooLong"},
        {"new F0", Bytes({0xF0, 0x69, 0xF7}), "TooLong | Complete:F0 69 F7"},
        {"dropOpen", std::string(), "TooLong"},
    };
    // F0 followed by kMaxSysexBytes - 1 data bytes and no F7, so any ending byte puts it one over
    // the limit.
    std::string over(midi::kMaxSysexBytes, '\x11');
    over.front() = '\xF0';
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        SysexAssembler assembler;
        EXPECT_TRUE(assembler.feed(over).empty());
        // An empty ending selects dropOpen instead of feed; whichever way the SysEx ends, the
        // expected result is TooLong rather than Complete, Broken or Stalled, and a new F0 still
        // completes its own SysEx afterwards.
        const std::vector<SysexEvent> events = ending.bytes.empty() ? assembler.dropOpen()
                                                                    : assembler.feed(ending.bytes);
        EXPECT_EQ(Describe(events), ending.expected);
        EXPECT_FALSE(assembler.isOpen());
    }
}

// reset closes the open SysEx without producing any event, so the 02 F7 fed afterwards are stray
// and yield nothing.
TEST(SysexAssemblerTest, ResetForgetsTheOpenSysex)
{
    SysexAssembler assembler;
    assembler.feed(Bytes({0xF0, 0x69, 0x01}));
    assembler.reset();
    EXPECT_FALSE(assembler.isOpen());
    EXPECT_EQ(Describe(assembler.feed(Bytes({0x02, 0xF7}))), "");
}

} // namespace
