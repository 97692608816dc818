#pragma once

// Std
#include <cstddef>

// Where a Halvoro SysEx dump holds its setups, said once for the dump as
// bytes and as the text the editor works on, which writes every byte as two
// hex digits and one separator. Positions in the text are 1-based, as the
// dump's own byte-cell arithmetic is.
namespace dump {

constexpr unsigned char kSysexStartByte = 0xF0;
constexpr unsigned char kHalvoroIdByte = 0x69;
constexpr unsigned char kSysexEndByte = 0xF7;

constexpr int kCharactersPerByte = 3;
constexpr int kSetupCount = 16;
constexpr int kPadCount = 24;
constexpr int kSetupSpan = 58 * kCharactersPerByte;  // a setup is 58 bytes
constexpr int kFirstFieldOffset = 34;                // byte 11 of a setup
constexpr int kFieldStride = 2 * kCharactersPerByte; // pad fields sit on every second byte

// 1-based position of the field of pad k (0-23) in setup s (0-15). The largest
// value, 2782, fits the 16-bit arithmetic the dump format was designed around.
constexpr int FieldPosition(int setup, int pad)
{
    return kSetupSpan * setup + kFirstFieldOffset + kFieldStride * pad;
}

// How long a text must be for every field of the setup to start within it,
// so that a recording can write each of them (the last may still be a
// one-character overwrite). Fields grow with the pad, so the last decides.
constexpr std::size_t CharactersToHold(int setup)
{
    return static_cast<std::size_t>(FieldPosition(setup, kPadCount - 1));
}

} // namespace dump
