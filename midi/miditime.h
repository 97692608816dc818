#pragma once

// Plain C++: shared with the RtMidi module, which links no Qt.

// Std
#include <chrono>
#include <cstdint>

namespace midi {

// Now, in the microseconds every MIDI time stamp is given in: the clock
// std::chrono::steady_clock reads (CLOCK_MONOTONIC), which JACK's own clock
// also follows.
inline std::int64_t NowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace midi
