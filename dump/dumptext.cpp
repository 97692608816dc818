#include "dump/dumptext.h"

// lib
#include "dump/numbertohex.h"

// Std
#include <algorithm>

namespace dump {

int PadIndex(std::string_view name)
{
    const auto it = std::find(kPadOrder.begin(), kPadOrder.end(), name);
    return it == kPadOrder.end() ? -1 : static_cast<int>(it - kPadOrder.begin());
}

std::string ReadField(const std::string &text, int position)
{
    if (position < 1 || static_cast<std::size_t>(position) > text.size())
        return {};
    return text.substr(static_cast<std::size_t>(position) - 1, 2);
}

bool ReplaceField(std::string &text, int position, std::string_view replacement)
{
    if (position < 1 || static_cast<std::size_t>(position) > text.size())
        return false;
    const std::size_t start = static_cast<std::size_t>(position) - 1;
    const std::size_t count = std::min({std::size_t{2}, replacement.size(), text.size() - start});
    text.replace(start, count, replacement.substr(0, count));
    return true;
}

bool SetupFits(const std::string &text, int setup)
{
    return setup >= 0 && setup < kSetupCount && CharactersToHold(setup) <= text.size();
}

bool HasSysexStart(const std::string &text)
{
    return text.compare(0, 2, NumberToHex(kSysexStartByte)) == 0;
}

bool HasHalvoroId(const std::string &text)
{
    return text.size() >= 5 && text.compare(3, 2, NumberToHex(kHalvoroIdByte)) == 0;
}

namespace {

struct Span
{
    std::size_t start = 0;
    std::size_t length = 0;
};

// Where the first item lies in the file's bytes.
Span FirstItem(std::string_view bytes)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::size_t i = 0;
    if (bytes.substr(0, kBom.size()) == kBom)
        i = kBom.size();

    // Blank lines count as empty lines: whitespace of any kind is skipped.
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (i == bytes.size())
        return {i, 0};

    const bool quoted = bytes[i] == '"';
    if (quoted)
        ++i;
    const std::string_view stops = quoted ? std::string_view("\"\r\n") : std::string_view(",\r\n");
    // One memchr per stop character, each only up to the nearest stop found
    // so far: find_first_of would test every byte against every stop in turn,
    // far slower on a long line.
    std::size_t end = bytes.size();
    for (const char stop : stops) {
        const std::size_t at = bytes.substr(0, end).find(stop, i);
        if (at != std::string_view::npos)
            end = at;
    }
    return {i, end - i};
}

} // namespace

std::string ReadDumpText(std::string_view bytes)
{
    const Span item = FirstItem(bytes);
    return std::string(bytes.substr(item.start, item.length));
}

std::string ReadDumpTextInPlace(std::string bytes)
{
    const Span item = FirstItem(bytes);
    bytes.erase(item.start + item.length);
    bytes.erase(0, item.start);
    return bytes;
}

std::string DumpFileContents(const std::string &text)
{
    return text + "\r\n";
}

} // namespace dump
