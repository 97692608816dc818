#include "midi/sysexassembler.h"

// lib
#include "midi/midibytes.h"

namespace midi {

std::vector<SysexEvent> SysexAssembler::feed(std::string_view bytes)
{
    std::vector<SysexEvent> events;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsRealTime(byte))
            continue;
        if (IsStatus(byte)) {
            // Any status byte ends an open SysEx: F7 as it should, any other,
            // a new F0 too, by breaking it off. One past the limit is too
            // long however it ends.
            if (m_open) {
                SysexEvent::Kind kind = SysexEvent::Kind::Broken;
                if (m_overflowed) {
                    kind = SysexEvent::Kind::TooLong;
                } else if (byte == kSysexEnd) {
                    m_bytes += static_cast<char>(byte);
                    kind = SysexEvent::Kind::Complete;
                }
                finish(kind, events);
            }
            if (byte == kSysexStart) {
                m_open = true;
                m_bytes.assign(1, static_cast<char>(byte));
            }
            continue;
        }
        if (!m_open)
            continue;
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
