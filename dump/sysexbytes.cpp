/*
 * Converts between a binary SysEx file and the editor's dump text, and checks the binary form
 * against the markers the text would carry. Every byte is read as unsigned, so 0xF0 and 0xF7
 * compare right whatever the sign of char.
 */
#include "dump/sysexbytes.h"

// lib
#include "dump/hexdigit.h"

namespace dump {

bool IsBinarySysex(std::string_view fileBytes)
{
    return !fileBytes.empty() && static_cast<unsigned char>(fileBytes.front()) == kSysexStartByte;
}

bool IsHalvoroSysex(std::string_view bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kSysexStartByte
        && static_cast<unsigned char>(bytes[1]) == kHalvoroIdByte;
}

bool EndsSysex(std::string_view bytes)
{
    return !bytes.empty() && static_cast<unsigned char>(bytes.back()) == kSysexEndByte;
}

bool HoldsAllSetups(std::string_view bytes)
{
    // Measured in the text the editor would make of the bytes.
    return bytes.size() * kCharactersPerByte >= CharactersToHold(kSetupCount - 1);
}

std::string BytesToDumpText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * kCharactersPerByte);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += kHexDigits[value >> 4];
        text += kHexDigits[value & 0xF];
        text += ' ';
    }
    return text;
}

std::optional<std::string> DumpTextToBytes(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / kCharactersPerByte + 1);
    for (std::size_t i = 0; i < text.size(); i += kCharactersPerByte) {
        // A lone digit left at the end cannot make a byte, so the whole text is refused.
        if (text.size() - i < 2)
            return std::nullopt;
        const int high = HexDigitValue(static_cast<unsigned char>(text[i]));
        const int low = HexDigitValue(static_cast<unsigned char>(text[i + 1]));
        if (high < 0 || low < 0)
            return std::nullopt;
        // The blank may be missing only after the last pair, where i + 2 reaches the end of the
        // text.
        if (i + 2 < text.size() && text[i + 2] != ' ')
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace dump
