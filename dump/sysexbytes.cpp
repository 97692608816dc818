#include "dump/sysexbytes.h"

namespace dump {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Value of one hex digit, either case, or -1.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool IsBinarySysex(std::string_view fileBytes)
{
    return !fileBytes.empty() && static_cast<unsigned char>(fileBytes.front()) == kSysexStartByte;
}

std::string BytesToDumpText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 0xF];
        text += ' ';
    }
    return text;
}

std::optional<std::string> DumpTextToBytes(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 3 + 1);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        if (text.size() - i < 2)
            return std::nullopt;
        const int high = DigitValue(text[i]);
        const int low = DigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        if (i + 2 < text.size() && text[i + 2] != ' ')
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace dump
