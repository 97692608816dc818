/*
 * Logs Note On hits with per-pad figures and flags each as a likely double trigger or crosstalk.
 * HitLog::add makes each time relative to the first hit and takes the gap since that note's last
 * hit. It then asks flagFor for a flag before it updates the per-note times, the 64-hit ring and
 * every pad's figures, so flagFor sees only earlier hits. Rows live in a deque capped oldest
 * first, while PadFigures keeps a 128-bin velocity histogram and a 32-slot ring.
 */
#include "play/hitlog.h"

// Std
#include <algorithm>

namespace play {

namespace {

bool AtMostShare(int velocity, int of, int percent)
{
    // Cross-multiplied to stay in integers: velocity 40 of 96 at 50% gives 4000 <= 4800, true.
    return velocity * 100 <= of * percent;
}

} // namespace

void PadFigures::add(int velocity)
{
    ++m_count;
    // The mask keeps the index within 0-127.
    ++m_histogram[static_cast<std::size_t>(velocity & 0x7f)];
    m_recent[static_cast<std::size_t>(m_recentNext)] = static_cast<std::uint8_t>(velocity);
    m_recentNext = (m_recentNext + 1) % kRecentCount;
}

void PadFigures::countFlag(HitFlag flag)
{
    if (flag == HitFlag::Double)
        ++m_doubles;
    else if (flag == HitFlag::Crosstalk)
        ++m_crosstalk;
}

int PadFigures::lowest() const
{
    for (int v = 0; v < 128; ++v)
        if (m_histogram[static_cast<std::size_t>(v)])
            return v;
    return 0;
}

int PadFigures::highest() const
{
    for (int v = 127; v >= 0; --v)
        if (m_histogram[static_cast<std::size_t>(v)])
            return v;
    return 0;
}

int PadFigures::median() const
{
    // The lower middle of an even count: always a velocity that was played.
    std::int64_t seen = 0;
    // Four hits at 10, 20, 30 and 40 give middle 2, reached at 20. With no hits m_count is 0 and
    // the loop ends returning 0.
    const std::int64_t middle = (m_count + 1) / 2;
    for (int v = 0; v < 128; ++v) {
        seen += m_histogram[static_cast<std::size_t>(v)];
        if (m_count && seen >= middle)
            return v;
    }
    return 0;
}

std::vector<int> PadFigures::recent() const
{
    const int kept = static_cast<int>(std::min<std::int64_t>(m_count, kRecentCount));
    std::vector<int> velocities;
    velocities.reserve(static_cast<std::size_t>(kept));
    // Oldest first from m_recentNext - kept: 40 hits with m_recentNext at 8 start at slot 8 and
    // end at slot 7.
    for (int i = kept; i > 0; --i)
        velocities.push_back(m_recent[static_cast<std::size_t>((m_recentNext - i + kRecentCount) % kRecentCount)]);
    return velocities;
}

HitLog::HitLog(std::size_t cap)
    : m_cap(std::max<std::size_t>(cap, 1))
{
    // -1 marks a note not yet hit, which leaves that note's gapMicros at -1.
    m_lastMicros.fill(-1);
}

HitFlag HitLog::flagFor(HitRow &row) const
{
    // A note no pad sends is nobody's fault on this setup.
    if (!row.pads)
        return HitFlag::None;
    // The ring holds absolute times, so the row's relative time is turned back into one.
    const std::int64_t now = m_firstMicros + row.micros;
    if (row.gapMicros >= 0 && row.gapMicros <= std::int64_t{m_settings.doubleWindowMs} * 1000
        && AtMostShare(row.velocity, m_lastVelocity[row.note], m_settings.doublePercent))
        return HitFlag::Double;
    // The strongest other pad's hit just before: its vibration is the likely cause.
    const std::int64_t window = std::int64_t{m_settings.crosstalkWindowMs} * 1000;
    int strongest = 0;
    // Newest first, never past the hits logged, stopping at the first hit older than the window.
    for (int back = 1; back <= std::min<std::int64_t>(m_total, kRecentHits); ++back) {
        const Recent &hit = m_recent[static_cast<std::size_t>((m_recentNext - back + kRecentHits) % kRecentHits)];
        if (now - hit.micros > window)
            break;
        // Only another note that some pad sends counts; fromPads follows the strongest hit so far.
        if (hit.note != row.note && hit.pads && hit.velocity > strongest) {
            strongest = hit.velocity;
            row.fromPads = hit.pads;
        }
    }
    if (strongest && AtMostShare(row.velocity, strongest, m_settings.crosstalkPercent))
        return HitFlag::Crosstalk;
    // Not crosstalk: the pads picked in the loop are not kept.
    row.fromPads = 0;
    return HitFlag::None;
}

const HitRow &HitLog::add(int note, int velocity, std::int64_t micros, PadSet pads)
{
    note &= 0x7f;
    velocity &= 0x7f;
    if (m_total == 0)
        m_firstMicros = micros;
    HitRow row;
    // A time earlier than the first hit's is clamped to 0.
    row.micros = std::max<std::int64_t>(micros - m_firstMicros, 0);
    row.note = static_cast<std::uint8_t>(note);
    row.velocity = static_cast<std::uint8_t>(velocity);
    row.pads = pads;
    const std::int64_t last = m_lastMicros[static_cast<std::size_t>(note)];
    if (last >= 0)
        row.gapMicros = std::max<std::int64_t>(micros - last, 0);
    row.flag = flagFor(row);

    // A note that several pads send counts in each of their figures.
    for (int pad = 0; pad < dump::kPadCount; ++pad) {
        if (!(pads & (PadSet{1} << pad)))
            continue;
        m_pads[static_cast<std::size_t>(pad)].add(velocity);
        m_pads[static_cast<std::size_t>(pad)].countFlag(row.flag);
    }
    m_lastMicros[static_cast<std::size_t>(note)] = micros;
    m_lastVelocity[static_cast<std::size_t>(note)] = static_cast<std::uint8_t>(velocity);
    m_recent[static_cast<std::size_t>(m_recentNext)] = Recent{micros, pads, row.note, row.velocity};
    m_recentNext = (m_recentNext + 1) % kRecentHits;
    ++m_total;

    // m_total still counts the dropped row, so dropped() is total minus size.
    if (m_rows.size() == m_cap)
        m_rows.pop_front();
    m_rows.push_back(row);
    return m_rows.back();
}

void HitLog::clear()
{
    // m_recent keeps its old entries, but with m_total at 0 flagFor reads none of them; settings
    // and cap stay as they are.
    m_rows = {};
    m_total = 0;
    m_firstMicros = 0;
    m_pads = {};
    m_lastMicros.fill(-1);
    m_lastVelocity = {};
    m_recentNext = 0;
}

std::string PadSetText(PadSet pads, const std::array<int, dump::kPadCount> &order)
{
    std::string text;
    // Walks `order`, so pads come out in reading order.
    for (const int pad : order) {
        if (!(pads & (PadSet{1} << pad)))
            continue;
        if (!text.empty())
            text += ", ";
        text += dump::kPadOrder[static_cast<std::size_t>(pad)];
    }
    return text.empty() ? std::string("no pad") : text;
}

std::string FlagText(const HitRow &row, const std::array<int, dump::kPadCount> &order)
{
    switch (row.flag) {
    case HitFlag::Double:
        return "DOUBLE?";
    case HitFlag::Crosstalk:
        return "CROSSTALK FROM " + PadSetText(row.fromPads, order) + "?";
    case HitFlag::None:
        break;
    }
    return {};
}

} // namespace play
