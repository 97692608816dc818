#pragma once

// The input of the MIDI parser fuzzers: a byte stream and where to cut it.
//
//   byte 0       flags: bits 0-1 the fuzzer's own, bit 2 the stream fed in
//                pieces is interrupted (reset, or an open SysEx dropped),
//                bits 3-7 the number n of piece lengths at the end (0-31)
//   byte 1       where it is interrupted: at byte 1 * stream size / 255
//   the middle   the MIDI byte stream, fed whole
//   last n bytes the lengths of the pieces the stream is fed in once more,
//                one after the other (0 feeds an empty piece); what is left
//                after them is the last piece

// Std
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

struct ParserInput
{
    unsigned char flags = 0;
    std::size_t interruptAt = 0;
    std::string_view stream;
    // The whole stream, in order: at most 31 lengths and what is left.
    std::array<std::string_view, 32> pieces;
    std::size_t pieceCount = 0;

    bool interrupted() const { return flags & 4; }

    // Calls feed(piece) for each piece, and interrupt() between two of them
    // where the stream is interrupted, cutting a piece there if need be.
    template <typename Feed, typename Interrupt> void feedInPieces(Feed feed, Interrupt interrupt) const
    {
        bool pending = interrupted();
        std::size_t at = 0;
        for (std::size_t i = 0; i < pieceCount; ++i) {
            std::string_view piece = pieces[i];
            at += piece.size();
            if (pending && interruptAt <= at) {
                const std::size_t tail = at - interruptAt;
                feed(piece.substr(0, piece.size() - tail));
                interrupt();
                pending = false;
                piece.remove_prefix(piece.size() - tail);
            }
            feed(piece);
        }
    }
};

inline ParserInput ReadParserInput(const std::uint8_t *data, std::size_t size)
{
    ParserInput input;
    if (size < 2)
        return input;
    input.flags = data[0];
    const std::size_t lengths = std::min<std::size_t>(data[0] >> 3, size - 2);
    input.stream = std::string_view(reinterpret_cast<const char *>(data) + 2, size - 2 - lengths);
    input.interruptAt = data[1] * input.stream.size() / 255;
    std::string_view rest = input.stream;
    for (std::size_t i = size - lengths; i < size; ++i) {
        const std::size_t length = std::min<std::size_t>(data[i], rest.size());
        input.pieces[input.pieceCount++] = rest.substr(0, length);
        rest.remove_prefix(length);
    }
    input.pieces[input.pieceCount++] = rest;
    return input;
}

// The longest input the fuzzer makes (libFuzzer's default is 4,096). Every
// rule of the parsers spans a few bytes (a SysEx past its limit is begun
// before the stream), and each byte is read up to four times, so longer
// inputs would find nothing new and only cost time. ReadParserInput reads
// any length.
constexpr const char *kMaxLenFlag = "-max_len=256";

// Puts kMaxLenFlag in front of the command line's own flags (the last one
// given counts), from LLVMFuzzerInitialize: libFuzzer reads its flags after
// that.
inline void UseParserFlags(int *argc, char ***argv)
{
    static std::vector<char *> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, const_cast<char *>(kMaxLenFlag));
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

// Real-time bytes (F8-FF) may come anywhere, even inside a message, and
// belong to none.
inline bool IsRealTime(unsigned char byte)
{
    return byte >= 0xF8;
}

} // namespace fuzz
