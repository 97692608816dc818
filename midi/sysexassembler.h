#pragma once

// Std
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace midi {

// The longest SysEx kept. A Halvoro dump is under a kilobyte; anything far
// beyond is a flood, and holding it would only cost memory.
constexpr std::size_t kMaxSysexBytes = 64 * 1024;

// What became of one SysEx message.
struct SysexEvent
{
    enum class Kind {
        Complete, // F0 ... F7, all bytes kept
        Broken,   // cut off by another status byte before its F7
        TooLong,  // ended, but ran past kMaxSysexBytes; no bytes kept
        Stalled,  // dropped by dropOpen(): no further byte came
    };
    Kind kind = Kind::Complete;
    std::string bytes; // F0 ... F7 for Complete, what had come for Broken and Stalled
};

// Picks SysEx messages out of a MIDI byte stream that may arrive in pieces
// of any size. Real-time bytes (clock, active sensing, start/stop) may sit
// anywhere, even inside a SysEx, and are skipped; notes and other channel
// or system messages are skipped too, but, as MIDI has it, their status byte
// ends a SysEx that lacks its F7. Plain C++ with no clock of its own: the
// caller decides when an open SysEx has waited too long (dropOpen).
class SysexAssembler
{
public:
    // Feeds the next bytes of the stream; returns every SysEx they finished.
    std::vector<SysexEvent> feed(std::string_view bytes);

    // A SysEx has started and not yet ended.
    bool isOpen() const { return m_open; }

    // Ends the open SysEx as Stalled; nothing when none is open.
    std::vector<SysexEvent> dropOpen();

    // Forgets any open SysEx without a word, as after bytes were lost.
    void reset();

private:
    void finish(SysexEvent::Kind kind, std::vector<SysexEvent> &events);

    bool m_open = false;
    bool m_overflowed = false;
    std::string m_bytes;
};

} // namespace midi
