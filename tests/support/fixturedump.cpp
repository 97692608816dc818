/*
 * Builds a 929-byte 16-setup SysEx dump, 58 bytes a setup plus the closing F7, then derives its
 * hex text and that text as a saved file.
 */
#include "tests/support/fixturedump.h"

// lib
#include "dump/dumptext.h"
#include "dump/numbertohex.h"

namespace testsupport {

int FixtureNote(int setup, int pad)
{
    // Setup 1, pad 2 gives 35 + 5 + 2 = 42; setup 15, pad 23 gives 133, which the modulo folds to
    // 5.
    return (35 + 5 * setup + pad) % 128;
}

std::string FixtureDumpBytes()
{
    std::string bytes(kFixtureBytes, '\0');
    for (int s = 0; s < 16; ++s) {
        const int base = 58 * s;
        for (int b = 0; b < 58; ++b) {
            int value;
            // From byte 11, even offsets hold notes and odd ones sensitivities: byte 13 of a setup
            // is pad 1's note.
            if (b >= 11 && (b - 11) % 2 == 0)
                value = FixtureNote(s, (b - 11) / 2);
            else if (b >= 11)
                value = 0x40 + (b + s) % 0x30; // sensitivity of the pad before it
            else
                value = (b * 7 + s) % 0x80; // setup header
            bytes[static_cast<std::size_t>(base + b)] = static_cast<char>(value);
        }
    }
    // The dump's own header: SysEx start, maker, device, model, command.
    const unsigned char header[] = {0xF0, 0x69, 0x10, 0x2A, 0x01};
    // Written after the loop, so these five bytes overwrite the start of setup 0's header.
    for (std::size_t i = 0; i < sizeof header; ++i)
        bytes[i] = static_cast<char>(header[i]);
    bytes.back() = static_cast<char>(0xF7);
    return bytes;
}

std::string FixtureDump()
{
    std::string text;
    for (const char byte : FixtureDumpBytes())
        text += dump::NumberToHex(static_cast<unsigned char>(byte)) + ' ';
    return text;
}

std::string FixtureDumpFile()
{
    return dump::DumpFileContents(FixtureDump());
}

} // namespace testsupport
