#include "midi/sysexassembler.h"

namespace midi {

namespace {

constexpr unsigned char kSysexStart = 0xF0;
constexpr unsigned char kSysexEnd = 0xF7;
constexpr unsigned char kFirstRealTime = 0xF8;

bool IsStatus(unsigned char byte)
{
    return byte >= 0x80;
}

} // namespace

std::vector<SysexEvent> SysexAssembler::feed(std::string_view bytes)
{
    std::vector<SysexEvent> events;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= kFirstRealTime)
            continue;
        if (byte == kSysexStart) {
            if (m_open)
                finish(SysexEvent::Kind::Broken, events);
            m_open = true;
            m_overflowed = false;
            m_bytes.assign(1, static_cast<char>(byte));
            continue;
        }
        if (!m_open)
            continue;
        if (byte == kSysexEnd) {
            if (m_overflowed) {
                finish(SysexEvent::Kind::TooLong, events);
            } else {
                m_bytes += static_cast<char>(byte);
                finish(SysexEvent::Kind::Complete, events);
            }
            continue;
        }
        if (IsStatus(byte)) {
            finish(m_overflowed ? SysexEvent::Kind::TooLong : SysexEvent::Kind::Broken, events);
            continue;
        }
        // Past the limit the rest is only counted out, never stored: the
        // SysEx is still followed to its end so its tail is not taken for
        // something else.
        if (m_bytes.size() + 1 >= kMaxSysexBytes) {
            m_overflowed = true;
            m_bytes.clear();
            m_bytes.shrink_to_fit();
            continue;
        }
        if (!m_overflowed)
            m_bytes += static_cast<char>(byte);
    }
    return events;
}

std::vector<SysexEvent> SysexAssembler::dropOpen()
{
    std::vector<SysexEvent> events;
    if (m_open)
        finish(m_overflowed ? SysexEvent::Kind::TooLong : SysexEvent::Kind::Stalled, events);
    return events;
}

void SysexAssembler::reset()
{
    m_open = false;
    m_overflowed = false;
    m_bytes.clear();
}

void SysexAssembler::finish(SysexEvent::Kind kind, std::vector<SysexEvent> &events)
{
    SysexEvent event;
    event.kind = kind;
    if (kind != SysexEvent::Kind::TooLong)
        event.bytes = std::move(m_bytes);
    events.push_back(std::move(event));
    reset();
}

} // namespace midi
