// lib
#include "dump/dumptext.h"
#include "play/hitlog.h"

// GTest
#include <gtest/gtest.h>

// Std
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

using play::HitLog;
using play::PadSet;

// The kit of these tables: T1 on 36, T2 on 38, T3 on 45, nothing on 60.
PadSet PadsOf(int note)
{
    // Each known note becomes a one-bit PadSet at the index dump::PadIndex gives for the pad; any
    // other note yields the empty set, which the cases use as a note no pad sends.
    switch (note) {
    case 36:
        return PadSet{1} << dump::PadIndex("T1");
    case 38:
        return PadSet{1} << dump::PadIndex("T2");
    case 45:
        return PadSet{1} << dump::PadIndex("T3");
    default:
        return 0;
    }
}

// An identity order 0 to kPadCount - 1, passed to FlagText and PadSetText so that pads are named
// in index order.
std::array<int, dump::kPadCount> InOrder()
{
    std::array<int, dump::kPadCount> order{};
    std::iota(order.begin(), order.end(), 0);
    return order;
}

struct Hit
{
    double ms;
    int note;
    int velocity;
};

struct FlagCase
{
    const char *name;
    std::vector<Hit> hits;
    // The flag column of each row, in order.
    std::vector<std::string> flags;
};

class HitFlags : public testing::TestWithParam<FlagCase>
{
};

TEST_P(HitFlags, FlagsEachHitAsTheDefaultsSay)
{
    // The cases place the limits: the same note 40 ms after a harder one is DOUBLE?, while 51
    // after 100 is not flagged; a soft hit on another pad 2 or 3 ms after a strong one names the
    // strongest pad as crosstalk, but not at 5.5 ms; two strong hits, even at the same instant,
    // are a flam; notes of no pad are never flagged and cause no crosstalk.
    const FlagCase &c = GetParam();
    HitLog log;
    // An arbitrary start on the MIDI system's clock: the log counts from its first hit.
    const std::int64_t start = 987654321;
    std::vector<std::string> flags;
    // The milliseconds are scaled to microseconds and the cast truncates any fraction.
    for (const Hit &hit : c.hits)
        flags.push_back(play::FlagText(log.add(hit.note, hit.velocity, start + static_cast<std::int64_t>(hit.ms * 1000),
                                               PadsOf(hit.note)),
                                       InOrder()));
    EXPECT_EQ(flags, c.flags);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sequences, HitFlags, testing::Values(
    FlagCase{"CleanRoll", {{0, 38, 90}, {60, 38, 70}, {120, 38, 110}, {180, 38, 20}}, {"", "", "", ""}},
    FlagCase{"DoubleJustInsideTheWindow", {{0, 36, 100}, {40, 36, 50}}, {"", "DOUBLE?"}},
    FlagCase{"DoubleJustOutsideTheWindow", {{0, 36, 100}, {40.001, 36, 50}}, {"", ""}},
    FlagCase{"RepeatNotWellBelowIsAStroke", {{0, 36, 100}, {20, 36, 51}}, {"", ""}},
    FlagCase{"CrosstalkFromANeighbour", {{0, 38, 120}, {2, 45, 30}}, {"", "CROSSTALK FROM T2?"}},
    FlagCase{"CrosstalkNamesTheStrongerOfTwo", {{0, 36, 60}, {1, 38, 120}, {3, 45, 18}}, {"", "", "CROSSTALK FROM T2?"}},
    FlagCase{"CrosstalkTooLateIsAHit", {{0, 38, 120}, {5.5, 45, 30}}, {"", ""}},
    FlagCase{"FlamBothStrong", {{0, 38, 110}, {3, 45, 100}}, {"", ""}},
    FlagCase{"FlamInOneCycle", {{0, 38, 110}, {0, 45, 100}}, {"", ""}},
    FlagCase{"NoteOfNoPadNeverFlagged", {{0, 38, 120}, {1, 60, 10}, {20, 60, 5}}, {"", "", ""}},
    FlagCase{"NoteOfNoPadCausesNoCrosstalk", {{0, 60, 127}, {1, 45, 10}}, {"", ""}}
), [](const testing::TestParamInfo<FlagCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST(HitLog, RowsCarryTimesAndGapsFromTheMidiClock)
{
    // Times are absolute on the MIDI clock, but the rows count from the first hit: 0, 250 and
    // 120400 µs. The gap is per pad, so the first hit of T2 has gap -1, and the third row's gap is
    // 5120400 - 5000000, measured back to the previous T1 hit.
    HitLog log;
    log.add(36, 100, 5000000, PadsOf(36));
    log.add(38, 90, 5000250, PadsOf(38));
    log.add(36, 80, 5120400, PadsOf(36));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.row(0).micros, 0);
    EXPECT_EQ(log.row(0).gapMicros, -1);
    EXPECT_EQ(log.row(1).micros, 250);
    EXPECT_EQ(log.row(1).gapMicros, -1);
    EXPECT_EQ(log.row(2).micros, 120400);
    EXPECT_EQ(log.row(2).gapMicros, 120400);
}

TEST(HitLog, FiguresPerPad)
{
    HitLog log;
    const std::vector<int> velocities = {100, 40, 127, 90, 40};
    std::int64_t at = 0;
    for (const int v : velocities)
        log.add(36, v, at += 100000, PadsOf(36));
    log.add(36, 10, at + 1000, PadsOf(36)); // a double
    // Above 30 % of the hit just before on T1: a soft stroke of its own.
    log.add(38, 20, at + 2000, PadsOf(38));
    const play::PadFigures &t1 = log.pad(dump::PadIndex("T1"));
    EXPECT_EQ(t1.count(), 6);
    EXPECT_EQ(t1.lowest(), 10);
    // The six T1 velocities sort to 10 40 40 90 100 127, and the expected median 40 is the lower
    // of the two middle values, 40 and 90.
    EXPECT_EQ(t1.median(), 40);
    EXPECT_EQ(t1.highest(), 127);
    EXPECT_EQ(t1.doubles(), 1);
    EXPECT_EQ(t1.crosstalk(), 0);
    EXPECT_EQ(t1.recent(), (std::vector<int>{100, 40, 127, 90, 40, 10}));
    EXPECT_EQ(log.pad(dump::PadIndex("T2")).count(), 1);
    EXPECT_EQ(log.pad(dump::PadIndex("T3")).count(), 0);
    // A pad with no hits reports a median of 0.
    EXPECT_EQ(log.pad(dump::PadIndex("T3")).median(), 0);
}

TEST(HitLog, ANoteOfSeveralPadsCountsOnEach)
{
    HitLog log;
    // A hit whose PadSet holds two pads counts once on each pad; PadSetText joins the names with
    // ", ", and an empty set reads "no pad".
    log.add(40, 64, 0, PadsOf(36) | PadsOf(38));
    EXPECT_EQ(log.pad(dump::PadIndex("T1")).count(), 1);
    EXPECT_EQ(log.pad(dump::PadIndex("T2")).count(), 1);
    EXPECT_EQ(play::PadSetText(log.row(0).pads, InOrder()), "T1, T2");
    EXPECT_EQ(play::PadSetText(0, InOrder()), "no pad");
}

TEST(HitLog, TheStripKeepsTheLastHitsOldestFirst)
{
    HitLog log;
    // With kRecentCount + 5 hits of velocities 1, 2, 3 and so on, the strip drops the first five,
    // so its front is 6 and its back is the last velocity.
    for (int i = 0; i < play::PadFigures::kRecentCount + 5; ++i)
        log.add(36, i + 1, i * 100000, PadsOf(36));
    const std::vector<int> recent = log.pad(dump::PadIndex("T1")).recent();
    ASSERT_EQ(recent.size(), std::size_t{play::PadFigures::kRecentCount});
    EXPECT_EQ(recent.front(), 6);
    EXPECT_EQ(recent.back(), play::PadFigures::kRecentCount + 5);
}

TEST(HitLog, RowsBeyondTheCapAreDroppedAndTheFiguresKeepCounting)
{
    // The log is capped at 100 rows. Of 250 hits, the last 100 stay and 150 count as dropped;
    // micros still count from the very first hit, so the first kept row sits at 150 * 100000. The
    // pad figures count all 250 hits.
    HitLog log(100);
    for (int i = 0; i < 250; ++i)
        log.add(36, 100, i * 100000, PadsOf(36));
    EXPECT_EQ(log.size(), 100u);
    EXPECT_EQ(log.total(), 250);
    EXPECT_EQ(log.dropped(), 150);
    EXPECT_EQ(log.row(0).micros, 150 * 100000);
    EXPECT_EQ(log.pad(dump::PadIndex("T1")).count(), 250);
}

TEST(HitLog, ClearStartsAgainFromTheNextHit)
{
    HitLog log(10);
    for (int i = 0; i < 20; ++i)
        log.add(36, 100, i * 1000000, PadsOf(36));
    log.clear();
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(log.dropped(), 0);
    EXPECT_EQ(log.pad(dump::PadIndex("T1")).count(), 0);
    // No gap and no double reach back over a clear.
    const play::HitRow &row = log.add(36, 10, 20000000, PadsOf(36));
    // micros 0 shows the time base restarts at the first hit after clear, not at the first hit
    // ever logged.
    EXPECT_EQ(row.micros, 0);
    EXPECT_EQ(row.gapMicros, -1);
    EXPECT_EQ(row.flag, play::HitFlag::None);
}

TEST(HitLog, ChangedSettingsFlagTheHitsAfter)
{
    HitLog log;
    log.add(36, 100, 0, PadsOf(36));
    // Under the default window, a repeat 45 ms after the previous hit is no double.
    EXPECT_EQ(log.add(36, 50, 45000, PadsOf(36)).flag, play::HitFlag::None);
    play::HitFlagSettings wider;
    wider.doubleWindowMs = 50;
    log.setSettings(wider);
    // The next hit, again 45 ms later, falls inside the 50 ms window and is softer, so it is a
    // Double; row 1 keeps None because a flag is set when its hit is added and is not worked out
    // again after setSettings.
    EXPECT_EQ(log.add(36, 20, 90000, PadsOf(36)).flag, play::HitFlag::Double);
    EXPECT_EQ(log.row(1).flag, play::HitFlag::None);
}

} // namespace
