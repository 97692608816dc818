// The channel-message parser alone, in memory, on arbitrary streams. What it
// finds must be what its header promises, read off the whole stream at once,
// and the same however the stream is cut into pieces; after a reset()
// mid-way, the same as two streams of their own. A whole Note On or Note Off
// with its status byte, as RtMidi hands one over, is read as it was sent
// whatever came before it.
//
// Input: fuzz/parserinput.h. Flags of its own, for the note fed after the
// stream: bit 0 a Note On (1) or a Note Off (0), bit 1 velocity 0 (1) or 64
// (0); its channel is 1 + byte 1 % 16 and its note byte 1 / 2.

// lib
#include "fuzz/fuzzcheck.h"
#include "fuzz/parserinput.h"
#include "midi/channelmessages.h"

// Std
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using midi::ChannelMessage;
using midi::ChannelMessageParser;

bool IsData(unsigned char byte)
{
    return byte < 0x80;
}

// Program change and channel pressure carry one data byte, the other
// channel messages two.
std::size_t DataBytes(unsigned char status)
{
    const unsigned char kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The messages the header promises, read off the stream as a whole: with the
// real-time bytes taken out, a channel status byte (80-EF) and the data bytes
// up to the next status byte make as many messages of its kind as they fill,
// the status running on from one to the next; a system status byte (F0-F7)
// and data bytes before any status byte make none.
void AppendExpected(std::vector<ChannelMessage> &messages, std::string_view stream)
{
    // Kept from one input to the next, like the vectors below: an allocation
    // under AddressSanitizer costs more than parsing a short stream.
    static std::string plain;
    plain.clear();
    for (const char c : stream) {
        if (!fuzz::IsRealTime(static_cast<unsigned char>(c)))
            plain += c;
    }
    std::size_t at = 0;
    while (at < plain.size()) {
        const auto status = static_cast<unsigned char>(plain[at]);
        std::size_t next = at + 1;
        while (next < plain.size() && IsData(static_cast<unsigned char>(plain[next])))
            ++next;
        if (status >= 0x80 && status < 0xF0) {
            const std::size_t count = DataBytes(status);
            for (std::size_t first = at + 1; first + count <= next; first += count) {
                const auto data1 = static_cast<unsigned char>(plain[first]);
                const auto data2 = count == 2 ? static_cast<unsigned char>(plain[first + 1]) : 0;
                messages.push_back({status, data1, static_cast<unsigned char>(data2)});
            }
        }
        at = next;
    }
}

// A status byte of a channel message, data bytes that are data bytes (none
// for the kinds with one), a channel of 1-16 and a hit for a Note On above
// velocity 0 only.
void CheckShape(const ChannelMessage &message)
{
    FUZZ_CHECK(message.status >= 0x80 && message.status < 0xF0);
    FUZZ_CHECK(IsData(message.data1) && IsData(message.data2));
    if (DataBytes(message.status) == 1)
        FUZZ_CHECK(message.data2 == 0);
    FUZZ_CHECK(message.channel() >= 1 && message.channel() <= 16);
    FUZZ_CHECK(message.isNoteHit() == ((message.status & 0xF0) == 0x90 && message.data2 > 0));
}

// The three bytes built for a note, read back as exactly that note.
void CheckNote(ChannelMessageParser &parser, bool on, int channel, int note, int velocity)
{
    const std::string bytes = on ? midi::NoteOnMessage(channel, note, velocity)
                                 : midi::NoteOffMessage(channel, note, velocity);
    const std::vector<ChannelMessage> read = parser.feed(bytes);
    FUZZ_CHECK(read.size() == 1);
    FUZZ_CHECK(read[0].status == (on ? 0x90 : 0x80) + channel - 1);
    FUZZ_CHECK(read[0].channel() == channel);
    FUZZ_CHECK(read[0].data1 == note && read[0].data2 == velocity);
    FUZZ_CHECK(read[0].isNoteHit() == (on && velocity > 0));
}

void Append(std::vector<ChannelMessage> &to, const std::vector<ChannelMessage> &messages)
{
    to.insert(to.end(), messages.begin(), messages.end());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::UseParserFlags(argc, argv);
    // Every note of every channel is few enough to build once per run.
    ChannelMessageParser parser;
    for (const bool on : {false, true}) {
        for (int channel = 1; channel <= 16; ++channel) {
            for (int note = 0; note < 128; ++note) {
                for (int velocity = 0; velocity < 128; ++velocity)
                    CheckNote(parser, on, channel, note, velocity);
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::ParserInput input = fuzz::ReadParserInput(data, size);
    static std::vector<ChannelMessage> expected;
    static std::vector<ChannelMessage> found;
    expected.clear();
    AppendExpected(expected, input.stream);

    // The whole stream in one piece.
    ChannelMessageParser whole;
    const std::vector<ChannelMessage> messages = whole.feed(input.stream);
    FUZZ_CHECK(messages == expected);
    for (const ChannelMessage &message : messages)
        CheckShape(message);
    const int noteByte = size >= 2 ? data[1] : 0;
    CheckNote(whole, input.flags & 1, 1 + noteByte % 16, noteByte / 2, input.flags & 2 ? 0 : 64);

    // The same stream in the input's pieces: the same messages, unless it is
    // interrupted by a reset, when what follows is a stream of its own.
    if (input.interrupted()) {
        expected.clear();
        AppendExpected(expected, input.stream.substr(0, input.interruptAt));
        AppendExpected(expected, input.stream.substr(input.interruptAt));
    }
    ChannelMessageParser inPieces;
    found.clear();
    input.feedInPieces([&](std::string_view piece) { Append(found, inPieces.feed(piece)); }, [&] { inPieces.reset(); });
    FUZZ_CHECK(found == expected);
    return 0;
}
