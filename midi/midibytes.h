#pragma once

// Plain C++: shared with the RtMidi module, which links no Qt.

namespace midi {

// The MIDI status and real-time bytes the program reads and writes, said
// once. A byte from 80 up is a status byte; below it, data.
constexpr unsigned char kFirstStatus = 0x80;
constexpr unsigned char kDataMask = 0x7F;

// Channel messages: the kind in the high nibble, channel - 1 in the low.
constexpr unsigned char kKindMask = 0xF0;
constexpr unsigned char kChannelMask = 0x0F;
constexpr unsigned char kNoteOff = 0x80;
constexpr unsigned char kNoteOn = 0x90;
constexpr unsigned char kProgramChange = 0xC0;
constexpr unsigned char kChannelPressure = 0xD0;

// System messages start at the SysEx's own start byte.
constexpr unsigned char kSysexStart = 0xF0;
constexpr unsigned char kSysexEnd = 0xF7;

// Real-time bytes (clock, start, stop, active sensing, ...) may sit anywhere,
// even inside another message, and belong to none.
constexpr unsigned char kFirstRealTime = 0xF8;

constexpr bool IsStatus(unsigned char byte)
{
    return byte >= kFirstStatus;
}

constexpr bool IsRealTime(unsigned char byte)
{
    return byte >= kFirstRealTime;
}

// A status byte that begins a message of its own: not F7, which ends a
// SysEx, and not a real-time byte, which may sit inside another.
constexpr bool BeginsMessage(unsigned char byte)
{
    return IsStatus(byte) && byte != kSysexEnd && !IsRealTime(byte);
}

} // namespace midi
