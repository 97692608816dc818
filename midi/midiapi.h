#pragma once

// Plain C++: shared with the RtMidi module, which links no Qt.

namespace midi {

// The MIDI systems asked, in this order. The code is the same for both; only
// the value handed to RtMidi differs.
enum class Api { Alsa, Jack };

enum class Direction {
    In,  // ports that send to us: an instrument's output
    Out, // ports that take from us: an instrument's input
};

} // namespace midi
