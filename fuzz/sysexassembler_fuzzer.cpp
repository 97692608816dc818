// The SysEx assembler alone, in memory, on arbitrary streams. What it reports
// must be what its header promises, read off the whole stream at once, and
// the same however the stream is cut into pieces; after a reset() or a
// dropOpen() mid-way, the same as two streams of their own.
//
// Input: fuzz/parserinput.h. Flags of its own:
//   bit 0  a SysEx already past kMaxSysexBytes is under way when the stream
//          begins (1) or none (0)
//   bit 1  the interruption: dropOpen() (1) or reset() (0)
// A SysEx nearly at the limit is left to the ordinary tests: copying its
// 64 KB for every run under AddressSanitizer took 2.6 ms an input, as long as
// about 150 short ones. One past it holds no bytes and costs nothing.

// lib
#include "fuzz/fuzzcheck.h"
#include "fuzz/parserinput.h"
#include "midi/sysexassembler.h"

// Std
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using midi::SysexAssembler;
using midi::SysexEvent;
using Kind = SysexEvent::Kind;

constexpr std::size_t kMax = midi::kMaxSysexBytes;
constexpr unsigned char kStart = 0xF0;
constexpr unsigned char kEnd = 0xF7;

bool IsStatus(unsigned char byte)
{
    return byte >= 0x80 && !fuzz::IsRealTime(byte);
}

// Fed once; copied for every run that begins with it.
const SysexAssembler &OverLimit()
{
    static const SysexAssembler overLimit = [] {
        SysexAssembler assembler;
        FUZZ_CHECK(assembler.feed(static_cast<char>(kStart) + std::string(kMax, '\x11')).empty());
        FUZZ_CHECK(assembler.isOpen());
        return assembler;
    }();
    return overLimit;
}

// The events the header promises, read off the stream as a whole: every F0
// opens a SysEx that the next status byte other than a real-time one ends;
// F7 completes it, any other breaks it off, and dropOpen() stalls one still
// open. One that with its F7 would be longer than kMaxSysexBytes is TooLong
// however it ends, and keeps no bytes. Kept from one input to the next, as
// an allocation under AddressSanitizer costs more than reading a short
// stream.
class Expected
{
public:
    void clear()
    {
        m_bytes.clear();
        m_events.clear();
    }

    // Reads a stream of its own from here, with a SysEx past the limit under
    // way or none.
    void start(bool overLimit)
    {
        m_open = overLimit;
        m_length = overLimit ? kMax + 1 : 0;
        m_at = m_bytes.size();
    }

    void read(std::string_view stream)
    {
        for (const char c : stream) {
            const auto byte = static_cast<unsigned char>(c);
            if (fuzz::IsRealTime(byte))
                continue;
            if (!IsStatus(byte)) {
                if (m_open) {
                    m_bytes += c;
                    ++m_length;
                }
                continue;
            }
            if (m_open)
                end(byte == kEnd ? Kind::Complete : Kind::Broken);
            if (byte == kStart) {
                m_open = true;
                m_at = m_bytes.size();
                m_bytes += c;
                m_length = 1;
            }
        }
    }

    void dropOpen()
    {
        if (m_open)
            end(Kind::Stalled);
    }

    bool open() const { return m_open; }

    bool matches(const std::vector<SysexEvent> &events) const
    {
        return std::equal(events.begin(), events.end(), m_events.begin(), m_events.end(),
                          [this](const SysexEvent &event, const Promised &promised) {
                              return event.kind == promised.kind
                                  && std::string_view(event.bytes)
                                  == std::string_view(m_bytes).substr(promised.at, promised.size);
                          });
    }

private:
    // Its bytes are size bytes of m_bytes from at.
    struct Promised
    {
        Kind kind;
        std::size_t at;
        std::size_t size;
    };

    void end(Kind kind)
    {
        const bool tooLong = m_length + 1 > kMax;
        if (!tooLong && kind == Kind::Complete)
            m_bytes += static_cast<char>(kEnd);
        m_events.push_back({tooLong ? Kind::TooLong : kind, m_at, tooLong ? 0 : m_bytes.size() - m_at});
        m_open = false;
    }

    bool m_open = false;
    std::size_t m_length = 0; // of the open SysEx
    std::size_t m_at = 0;     // where the open SysEx's bytes begin
    std::string m_bytes;      // every SysEx's bytes, one after the other
    std::vector<Promised> m_events;
};

// Open after these bytes: the last status byte in them other than a
// real-time one was F0; with none, as open as before them.
bool OpenAfter(bool before, std::string_view bytes)
{
    const auto last = std::find_if(bytes.rbegin(), bytes.rend(),
                                   [](char c) { return IsStatus(static_cast<unsigned char>(c)); });
    return last == bytes.rend() ? before : static_cast<unsigned char>(*last) == kStart;
}

// Never longer than the limit; no bytes for TooLong; otherwise F0, data
// bytes only (no status byte, no real-time byte), and F7 if Complete.
void CheckShape(const SysexEvent &event)
{
    if (event.kind == Kind::TooLong) {
        FUZZ_CHECK(event.bytes.empty());
        return;
    }
    const bool complete = event.kind == Kind::Complete;
    FUZZ_CHECK(event.bytes.size() >= (complete ? 2u : 1u));
    FUZZ_CHECK(event.bytes.size() + (complete ? 0 : 1) <= kMax);
    FUZZ_CHECK(static_cast<unsigned char>(event.bytes.front()) == kStart);
    if (complete)
        FUZZ_CHECK(static_cast<unsigned char>(event.bytes.back()) == kEnd);
    FUZZ_CHECK(std::all_of(event.bytes.begin() + 1, event.bytes.end() - (complete ? 1 : 0),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

void Append(std::vector<SysexEvent> &to, std::vector<SysexEvent> &&events)
{
    std::move(events.begin(), events.end(), std::back_inserter(to));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::UseParserFlags(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::ParserInput input = fuzz::ReadParserInput(data, size);
    const bool overLimit = input.flags & 1;
    const auto start = [overLimit] { return overLimit ? OverLimit() : SysexAssembler(); };

    static Expected expected;
    expected.clear();
    expected.start(overLimit);
    expected.read(input.stream);
    const bool openAtEnd = expected.open();
    expected.dropOpen();

    // The whole stream in one piece.
    SysexAssembler whole = start();
    static std::vector<SysexEvent> events;
    events.clear();
    Append(events, whole.feed(input.stream));
    FUZZ_CHECK(whole.isOpen() == openAtEnd);
    Append(events, whole.dropOpen());
    FUZZ_CHECK(!whole.isOpen());
    FUZZ_CHECK(expected.matches(events));
    for (const SysexEvent &event : events)
        CheckShape(event);

    // The same stream in the input's pieces: the same events, unless it is
    // interrupted, when what follows is a stream of its own.
    const bool drop = input.flags & 2;
    if (input.interrupted()) {
        expected.clear();
        expected.start(overLimit);
        expected.read(input.stream.substr(0, input.interruptAt));
        if (drop)
            expected.dropOpen();
        expected.start(false);
        expected.read(input.stream.substr(input.interruptAt));
        expected.dropOpen();
    }
    SysexAssembler inPieces = start();
    events.clear();
    bool open = overLimit;
    input.feedInPieces(
        [&](std::string_view piece) {
            Append(events, inPieces.feed(piece));
            open = OpenAfter(open, piece);
            FUZZ_CHECK(inPieces.isOpen() == open);
        },
        [&] {
            if (drop)
                Append(events, inPieces.dropOpen());
            else
                inPieces.reset();
            open = false;
            FUZZ_CHECK(!inPieces.isOpen());
        });
    Append(events, inPieces.dropOpen());
    FUZZ_CHECK(expected.matches(events));
    return 0;
}
