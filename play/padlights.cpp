/*
 * Records each pad's hit velocity and hit time and derives a fading glow from them. light stores
 * hits and starts the fade timer, step zeroes pads whose fade has run out and stops the timer once
 * none is lit, and each of these emits changed so views redraw.
 */
#include "play/padlights.h"

// Std
#include <algorithm>

namespace play {

double GlowStrength(int velocity, qint64 elapsedMs)
{
    if (velocity <= 0 || elapsedMs < 0 || elapsedMs >= kFadeMs)
        return 0.0;
    // Velocity 1 gives 0.25, 127 gives 1.0, and 64 gives 0.25 + 0.75 × 63 / 126 = 0.625;
    // velocities above 127 count as 127.
    const double atHit = 0.25 + 0.75 * (std::min(velocity, 127) - 1) / 126.0;
    return atHit * (1.0 - static_cast<double>(elapsedMs) / kFadeMs);
}

PadLights::PadLights(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
    m_fade.setInterval(kStepMs);
    connect(&m_fade, &QTimer::timeout, this, &PadLights::step);
}

void PadLights::light(const QList<int> &pads, int velocity)
{
    if (pads.isEmpty() || velocity <= 0)
        return;
    const qint64 now = m_clock.elapsed();
    for (const int pad : pads) {
        if (pad < 0 || pad >= dump::kPadCount)
            continue;
        m_velocity[static_cast<std::size_t>(pad)] = velocity;
        m_litAt[static_cast<std::size_t>(pad)] = now;
    }
    if (!m_fade.isActive())
        m_fade.start();
    emit changed();
}

double PadLights::strength(int pad) const
{
    if (pad < 0 || pad >= dump::kPadCount)
        return 0.0;
    const auto at = static_cast<std::size_t>(pad);
    return GlowStrength(m_velocity[at], m_clock.elapsed() - m_litAt[at]);
}

int PadLights::velocity(int pad) const
{
    return strength(pad) > 0.0 ? m_velocity[static_cast<std::size_t>(pad)] : 0;
}

bool PadLights::anyLit() const
{
    for (int pad = 0; pad < dump::kPadCount; ++pad)
        if (strength(pad) > 0.0)
            return true;
    return false;
}

void PadLights::step()
{
    const qint64 now = m_clock.elapsed();
    bool lit = false;
    for (std::size_t pad = 0; pad < m_velocity.size(); ++pad) {
        // strength already reads 0 once kFadeMs has passed; zeroing here lets the timer stop.
        if (m_velocity[pad] > 0 && now - m_litAt[pad] >= kFadeMs)
            m_velocity[pad] = 0;
        lit = lit || m_velocity[pad] > 0;
    }
    if (!lit)
        m_fade.stop();
    emit changed();
}

} // namespace play
