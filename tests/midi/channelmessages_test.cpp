// lib
#include "midi/channelmessages.h"

// GTest
#include <gtest/gtest.h>

// Std
#include <cstdio>
#include <string>
#include <vector>

namespace {

using midi::ChannelMessage;
using midi::ChannelMessageParser;

// Each value becomes one char, keeping its low eight bits, so 0x99 arrives as the single status
// byte the parser reads, without escapes in a string literal.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Messages written as "90 24 60 hit", one per message found; the hits are
// the Note Ons with a velocity above 0.
std::string Describe(const std::vector<ChannelMessage> &messages)
{
    std::string text;
    for (const ChannelMessage &message : messages) {
        char bytes[16];
        // Three two-digit hex fields and two spaces take 8 characters plus the terminator, well
        // inside 16.
        std::snprintf(bytes, sizeof bytes, "%02X %02X %02X", message.status, message.data1, message.data2);
        // The separator goes only between messages, so a lone message prints as "99 24 60 hit"
        // with no leading " | ".
        if (!text.empty())
            text += " | ";
        text += bytes;
        // The cases show what isNoteHit separates: a Note On with velocity 0 ("99 24 00") and a
        // Note Off ("89 24 40") print without " hit".
        if (message.isNoteHit())
            text += " hit";
    }
    return text;
}

// One byte stream, optionally split into pieces, with the Describe text of every message the
// parser should report for it.
struct StreamCase
{
    const char *name;
    std::vector<std::string> pieces; // fed one after the other
    const char *expected;
};

class ChannelStreamTest : public testing::TestWithParam<StreamCase>
{
};

// A single parser takes every piece, so a half message or a running status carries over. In
// RunningStatusAcrossPieces, "99 24 60 26" then "50" gives "99 26 50" only once the second piece
// arrives.
TEST_P(ChannelStreamTest, FindsEachChannelMessage)
{
    ChannelMessageParser parser;
    std::vector<ChannelMessage> messages;
    for (const std::string &piece : GetParam().pieces)
        for (const ChannelMessage &message : parser.feed(piece))
            messages.push_back(message);
    // Comparing the whole text checks the count, the order and the bytes of the messages at once.
    EXPECT_EQ(Describe(messages), GetParam().expected);
}

// The cases pin down the stream rules. Real-time bytes (F8, FE, FA, FC) fall between data bytes
// without cutting a message or ending running status. C and D statuses take one data byte, shown
// with data2 as 00. Sysex contents, and data after F7 with no new status, yield nothing. F2, F3
// and F6 end running status, so the data bytes after them are dropped. A new status throws away an
// unfinished message ("99 24").
INSTANTIATE_TEST_SUITE_P(
    Streams, ChannelStreamTest,
    testing::Values(StreamCase{"NoteOnOnChannelTen", {Bytes({0x99, 0x24, 0x60})}, "99 24 60 hit"},
                    StreamCase{"NoteOnOnEveryChannelAlike",
                               {Bytes({0x90, 0x24, 0x01, 0x9F, 0x7F, 0x7F})},
                               "90 24 01 hit | 9F 7F 7F hit"},
                    StreamCase{"VelocityZeroIsNoHit", {Bytes({0x99, 0x24, 0x00})}, "99 24 00"},
                    StreamCase{"NoteOffIsNoHit", {Bytes({0x89, 0x24, 0x40})}, "89 24 40"},
                    StreamCase{"InSingleBytes", {Bytes({0x99}), Bytes({0x26}), Bytes({0x60})}, "99 26 60 hit"},
                    StreamCase{"RunningStatus",
                               {Bytes({0x99, 0x24, 0x60, 0x26, 0x50, 0x24, 0x00})},
                               "99 24 60 hit | 99 26 50 hit | 99 24 00"},
                    StreamCase{"RunningStatusAcrossPieces",
                               {Bytes({0x99, 0x24, 0x60, 0x26}), Bytes({0x50})},
                               "99 24 60 hit | 99 26 50 hit"},
                    StreamCase{"ClockAndSensingChangeNothing",
                               {Bytes({0xF8, 0x99, 0xF8, 0x24, 0xFE, 0x60, 0xF8, 0x26, 0xFA, 0x50, 0xFC})},
                               "99 24 60 hit | 99 26 50 hit"},
                    StreamCase{"OneDataByteKinds",
                               {Bytes({0xC9, 0x05, 0xD9, 0x40, 0x99, 0x24, 0x60})},
                               "C9 05 00 | D9 40 00 | 99 24 60 hit"},
                    StreamCase{"ControllersAndPitchBend",
                               {Bytes({0xB9, 0x04, 0x7F, 0xE0, 0x00, 0x40, 0xA9, 0x24, 0x10})},
                               "B9 04 7F | E0 00 40 | A9 24 10"},
                    StreamCase{"SysexDataIsNoNote", {Bytes({0xF0, 0x69, 0x99, 0x24, 0x60, 0xF7})}, "99 24 60 hit"},
                    StreamCase{"SysexBytesWithoutStatusAreNoNote",
                               {Bytes({0x99, 0x24, 0x60, 0xF0, 0x69, 0x24, 0x60, 0xF7, 0x26, 0x60})},
                               "99 24 60 hit"},
                    StreamCase{"SystemCommonEndsRunningStatus",
                               {Bytes({0x99, 0x24, 0x60, 0xF2, 0x10, 0x20, 0x26, 0x60, 0xF3, 0x02, 0xF6, 0x24, 0x60})},
                               "99 24 60 hit"},
                    StreamCase{"StrayDataBytesAtTheStart", {Bytes({0x24, 0x60, 0x99, 0x26, 0x60})}, "99 26 60 hit"},
                    StreamCase{"StatusCutsOffAMessage", {Bytes({0x99, 0x24, 0x89, 0x24, 0x40})}, "89 24 40"}),
    [](const testing::TestParamInfo<StreamCase> &info) { return info.param.name; });

// After reset the parser has neither the half message "99 24" nor its status, so "60 26 60" are
// stray data bytes, and output resumes only at the next status byte.
TEST(ChannelMessageParserTest, ResetForgetsRunningStatusAndAHalfMessage)
{
    ChannelMessageParser parser;
    EXPECT_EQ(Describe(parser.feed(Bytes({0x99, 0x24}))), "");
    parser.reset();
    EXPECT_EQ(Describe(parser.feed(Bytes({0x60, 0x26, 0x60}))), "");
    EXPECT_EQ(Describe(parser.feed(Bytes({0x99, 0x26, 0x60}))), "99 26 60 hit");
}

// Bytes built by NoteOnMessage or NoteOffMessage, next to the bytes they must equal.
struct BuiltCase
{
    const char *name;
    std::string built;
    std::string expected;
};

class NoteMessagesTest : public testing::TestWithParam<BuiltCase>
{
};

TEST_P(NoteMessagesTest, AreTheThreeBytes)
{
    EXPECT_EQ(GetParam().built, GetParam().expected);
}

// Channels count from 1 to 16 and go into the low nibble as channel minus 1. NoteOnMessage(10,
// 0x24, 100) gives 0x90 plus 9, which is 0x99, then 0x24 and 100, which is 0x64. Channel 16 with
// Note Off gives 0x8F.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteMessagesTest,
    testing::Values(BuiltCase{"OnChannelTen", midi::NoteOnMessage(10, 0x24, 100), Bytes({0x99, 0x24, 0x64})},
                    BuiltCase{"OffChannelTen", midi::NoteOffMessage(10, 0x24, 64), Bytes({0x89, 0x24, 0x40})},
                    BuiltCase{"OnChannelOne", midi::NoteOnMessage(1, 0, 1), Bytes({0x90, 0x00, 0x01})},
                    BuiltCase{"OffChannelSixteen", midi::NoteOffMessage(16, 127, 0), Bytes({0x8F, 0x7F, 0x00})}),
    [](const testing::TestParamInfo<BuiltCase> &info) { return info.param.name; });

} // namespace
