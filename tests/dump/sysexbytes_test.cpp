// The dump's checks on bytes (a received or .syx dump) and on text (a loaded
// text dump) must agree: the same dump passes or fails both ways.

// lib
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "tests/support/fixturedump.h"

// Std
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *name;
    std::string bytes;
    bool halvoro;
    bool endsSysex;
    bool holdsAllSetups;
};

std::string Dump()
{
    return testsupport::FixtureDumpBytes();
}

TEST(SysexBytes, ByteChecksAgreeWithTheTextChecks)
{
    const std::string dump = Dump();
    const Case cases[] = {
        {"whole dump", dump, true, true, true},
        {"empty", "", false, false, false},
        {"start byte only", "\xF0", false, false, false},
        {"another maker", "\xF0\x41" + dump.substr(2), false, true, true},
        {"not sysex", "\x90\x69" + dump.substr(2), false, true, true},
        {"cut before the last pad", dump.substr(0, dump.size() - 60), true, false, false},
        // The last pad's field starts at character 2782 of the text: in byte 928.
        {"up to the last pad's byte", dump.substr(0, 928), true, false, true},
        {"one byte short of it", dump.substr(0, 927), true, false, false},
        {"last pad, no F7", dump.substr(0, dump.size() - 1), true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = dump::BytesToDumpText(c.bytes);
        EXPECT_EQ(dump::IsHalvoroSysex(c.bytes), c.halvoro);
        EXPECT_EQ(dump::HasSysexStart(text) && dump::HasHalvoroId(text), c.halvoro);
        EXPECT_EQ(dump::EndsSysex(c.bytes), c.endsSysex);
        EXPECT_EQ(dump::HoldsAllSetups(c.bytes), c.holdsAllSetups);
        EXPECT_EQ(dump::SetupFits(text, dump::kSetupCount - 1), c.holdsAllSetups);
    }
}

} // namespace
