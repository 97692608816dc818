#include "midi/channelmessages.h"

// lib
#include "midi/midibytes.h"

namespace midi {

namespace {

// Program change and channel pressure carry one data byte; the other
// channel messages two.
int DataBytes(unsigned char status)
{
    const unsigned char kind = status & kKindMask;
    return kind == kProgramChange || kind == kChannelPressure ? 1 : 2;
}

std::string Message(unsigned char kind, int channel, int note, int velocity)
{
    const std::string bytes = {static_cast<char>(kind | ((channel - 1) & kChannelMask)),
                               static_cast<char>(note & kDataMask), static_cast<char>(velocity & kDataMask)};
    return bytes;
}

} // namespace

std::vector<ChannelMessage> ChannelMessageParser::feed(std::string_view bytes)
{
    std::vector<ChannelMessage> messages;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsRealTime(byte))
            continue;
        if (IsStatus(byte)) {
            // A system message ends the running status; its own data bytes,
            // and a SysEx's, then fall to the floor as strays.
            m_status = byte < kSysexStart ? byte : 0;
            m_count = 0;
            continue;
        }
        if (m_status == 0)
            continue;
        m_data[m_count++] = byte;
        if (m_count < DataBytes(m_status))
            continue;
        messages.push_back({m_status, m_data[0], m_count == 2 ? m_data[1] : static_cast<unsigned char>(0)});
        // The status stays for the next message's data bytes.
        m_count = 0;
    }
    return messages;
}

void ChannelMessageParser::reset()
{
    m_status = 0;
    m_count = 0;
}

std::string NoteOnMessage(int channel, int note, int velocity)
{
    return Message(kNoteOn, channel, note, velocity);
}

std::string NoteOffMessage(int channel, int note, int velocity)
{
    return Message(kNoteOff, channel, note, velocity);
}

} // namespace midi
