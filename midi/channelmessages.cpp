#include "midi/channelmessages.h"

namespace midi {

namespace {

constexpr unsigned char kFirstSystem = 0xF0;
constexpr unsigned char kFirstRealTime = 0xF8;

// Program change and channel pressure carry one data byte; the other
// channel messages two.
int DataBytes(unsigned char status)
{
    const unsigned char kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

std::string Message(unsigned char kind, int channel, int note, int velocity)
{
    const std::string bytes = {static_cast<char>(kind | ((channel - 1) & 0x0F)), static_cast<char>(note & 0x7F),
                               static_cast<char>(velocity & 0x7F)};
    return bytes;
}

} // namespace

std::vector<ChannelMessage> ChannelMessageParser::feed(std::string_view bytes)
{
    std::vector<ChannelMessage> messages;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= kFirstRealTime)
            continue;
        if (byte >= 0x80) {
            // A system message ends the running status; its own data bytes,
            // and a SysEx's, then fall to the floor as strays.
            m_status = byte < kFirstSystem ? byte : 0;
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
    return Message(0x90, channel, note, velocity);
}

std::string NoteOffMessage(int channel, int note, int velocity)
{
    return Message(0x80, channel, note, velocity);
}

} // namespace midi
