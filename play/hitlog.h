#pragma once

// lib
#include "dump/dumptext.h"

// Std
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace play {

// When a hit is flagged. Defaults after what trigger modules offer (see the
// manual's Hits section for where each comes from).
struct HitFlagSettings
{
    // Double trigger: the same note again within this time...
    int doubleWindowMs = 40;
    // ...at no more than this share of the hit before it.
    int doublePercent = 50;
    // Crosstalk: another pad's note within this time of a hit...
    int crosstalkWindowMs = 5;
    // ...at no more than this share of that hit's velocity.
    int crosstalkPercent = 30;

    friend bool operator==(const HitFlagSettings &a, const HitFlagSettings &b)
    {
        return a.doubleWindowMs == b.doubleWindowMs && a.doublePercent == b.doublePercent
            && a.crosstalkWindowMs == b.crosstalkWindowMs && a.crosstalkPercent == b.crosstalkPercent;
    }
};

enum class HitFlag { None, Double, Crosstalk };

// The pads of the shown setup that send a note: bit i for pad i of
// dump::kPadOrder; 0 for a note no pad sends.
using PadSet = std::uint32_t;

// One Note On as the log keeps it.
struct HitRow
{
    std::int64_t micros = 0;     // since the first hit of the log
    std::int64_t gapMicros = -1; // since the previous hit of the same note; -1 for none
    PadSet pads = 0;
    PadSet fromPads = 0; // crosstalk: the pads of the stronger hit
    std::uint8_t note = 0;
    std::uint8_t velocity = 0;
    HitFlag flag = HitFlag::None;
};

// What a pad has sent since the log was last cleared.
class PadFigures
{
public:
    // The strip's length: the last hits a pad's picture shows.
    static constexpr int kRecentCount = 32;

    void add(int velocity);
    void countFlag(HitFlag flag);

    std::int64_t count() const { return m_count; }
    // 0 while the pad has no hit.
    int lowest() const;
    int median() const;
    int highest() const;
    std::int64_t doubles() const { return m_doubles; }
    std::int64_t crosstalk() const { return m_crosstalk; }
    // The last hits' velocities, oldest first; at most kRecentCount.
    std::vector<int> recent() const;

private:
    std::int64_t m_count = 0;
    std::int64_t m_doubles = 0;
    std::int64_t m_crosstalk = 0;
    std::array<std::int64_t, 128> m_histogram{};
    std::array<std::uint8_t, kRecentCount> m_recent{};
    int m_recentNext = 0;
};

// The hits as they came, each flagged when it looks like a double trigger or
// crosstalk, and every pad's figures. Fed with the MIDI system's time of each
// note, so the gaps are the instrument's, not the window's. Rows beyond the
// cap are dropped oldest first and counted; the figures keep counting.
class HitLog
{
public:
    // A generous hour of steady playing, or 100 s of a 1,000-notes-a-second
    // roll; about 4 MB.
    static constexpr std::size_t kDefaultCap = 100000;

    explicit HitLog(std::size_t cap = kDefaultCap);

    const HitFlagSettings &settings() const { return m_settings; }
    // For the hits that come from now on.
    void setSettings(const HitFlagSettings &settings) { m_settings = settings; }

    // A Note On of velocity 1-127 at `micros` on the MIDI system's clock.
    const HitRow &add(int note, int velocity, std::int64_t micros, PadSet pads);
    // Rows, figures and counts all start again.
    void clear();

    // Rows kept, oldest first.
    std::size_t size() const { return m_rows.size(); }
    const HitRow &row(std::size_t index) const { return m_rows[index]; }
    // Every hit since the last clear, and those dropped of them.
    std::int64_t total() const { return m_total; }
    std::int64_t dropped() const { return m_total - static_cast<std::int64_t>(m_rows.size()); }
    const PadFigures &pad(int pad) const { return m_pads[static_cast<std::size_t>(pad)]; }

private:
    HitFlag flagFor(HitRow &row) const;

    struct Recent
    {
        std::int64_t micros;
        PadSet pads;
        std::uint8_t note;
        std::uint8_t velocity;
    };

    std::size_t m_cap;
    HitFlagSettings m_settings;
    std::deque<HitRow> m_rows;
    std::int64_t m_total = 0;
    std::int64_t m_firstMicros = 0;
    std::array<PadFigures, dump::kPadCount> m_pads{};
    std::array<std::int64_t, 128> m_lastMicros{};
    std::array<std::uint8_t, 128> m_lastVelocity{};
    // The last hits of any note, for crosstalk: a ring, newest at m_recentNext - 1.
    static constexpr int kRecentHits = 64;
    std::array<Recent, kRecentHits> m_recent{};
    int m_recentNext = 0;
};

// Pads in dump::kPadOrder's index order, read out in `order` ("T1, T2");
// "no pad" for none.
std::string PadSetText(PadSet pads, const std::array<int, dump::kPadCount> &order);
// The flag column: "", "DOUBLE?" or "CROSSTALK FROM T2?".
std::string FlagText(const HitRow &row, const std::array<int, dump::kPadCount> &order);

} // namespace play
