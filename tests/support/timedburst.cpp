/*
 * Places notes at fixed microsecond gaps, converts each offset to a frame at the output's sample
 * rate, plays them and waits; each note's time is then read back from its frame, not from the gap
 * asked for.
 */
#include "tests/support/timedburst.h"

// Std
#include <chrono>
#include <cstdint>
#include <thread>

namespace testsupport {

qint64 TimedBurst::microsAfterFirst(std::size_t note) const
{
    return played[note].first * 1'000'000 / sampleRate;
}

double TimedBurst::msAfterFirst(std::size_t note) const
{
    return static_cast<double>(played[note].first) * 1000.0 / sampleRate;
}

TimedBurst PlayTimedBurst(TimedJackOutput &output, const std::function<QByteArray(std::size_t)> &message)
{
    const std::vector<int> gapsMicros = {500, 1000, 2500, 700, 12'000, 30'000, 3000, 90'000, 150'000, 1500, 40'000};
    TimedBurst burst;
    burst.sampleRate = output.sampleRate();
    qint64 micros = 0;
    // One pass more than there are gaps, so there are twelve notes and the first is at 0.
    for (std::size_t i = 0; i <= gapsMicros.size(); ++i) {
        // Rounds down: at 48000 Hz, the note at 500 µs lands on frame 24.
        const std::int64_t frame = micros * burst.sampleRate / 1'000'000;
        burst.played.push_back({frame, message(i)});
        if (i < gapsMicros.size())
            micros += gapsMicros[i];
    }
    output.play(burst.played);
    // Polls until the process callback has written the last note.
    while (!output.played())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return burst;
}

} // namespace testsupport
