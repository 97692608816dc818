#pragma once

// lib
#include "midi/midibytes.h"

// Std
#include <string>
#include <string_view>
#include <vector>

namespace midi {

// One channel message (notes, controllers, program and pitch changes):
// its status byte and the one or two data bytes that go with it.
struct ChannelMessage
{
    unsigned char status = 0; // 0x80-0xEF: kind in the high nibble, channel - 1 in the low
    unsigned char data1 = 0;
    unsigned char data2 = 0; // 0 for the kinds with one data byte

    int channel() const { return (status & kChannelMask) + 1; }
    // A Note On with a velocity above 0: a pad struck. A Note On with
    // velocity 0 is a Note Off, as MIDI has it.
    bool isNoteHit() const { return (status & kKindMask) == kNoteOn && data2 > 0; }

    friend bool operator==(const ChannelMessage &a, const ChannelMessage &b)
    {
        return a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2;
    }
};

// Picks the channel messages out of a MIDI byte stream that may arrive in
// pieces of any size. RtMidi hands over one whole message at a time, each
// with its status byte (ALSA's decoder is told to leave running status out,
// and JACK carries none), but running status is followed all the same, as a
// MIDI cable would send it. Real-time bytes (clock, active sensing, start,
// stop) may sit anywhere, even inside a message, and change nothing; SysEx
// and the other system messages are skipped whole, and a data byte with no
// status before it is dropped. Plain C++ with no clock.
class ChannelMessageParser
{
public:
    std::vector<ChannelMessage> feed(std::string_view bytes);

    // Forgets a message begun and the running status, as after bytes were lost.
    void reset();

private:
    // The running status; 0 when none, as inside a SysEx or after any other
    // system message, whose data bytes are then dropped with the strays.
    unsigned char m_status = 0;
    unsigned char m_data[2] = {0, 0};
    int m_count = 0; // data bytes of the message so far
};

// The three bytes of a Note On and of a Note Off; channel 1-16, note and
// velocity 0-127.
std::string NoteOnMessage(int channel, int note, int velocity);
std::string NoteOffMessage(int channel, int note, int velocity);

} // namespace midi
