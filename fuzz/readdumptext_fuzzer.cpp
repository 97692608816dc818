// Reading the dump text from arbitrary file bytes, and the two markers.

// lib
#include "dump/dumptext.h"
#include "fuzz/fuzzcheck.h"

// Std
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The first-item rules written out a second time, one character at a time, as
// the oracle for the real reader.
std::string FirstItem(std::string_view bytes)
{
    std::size_t i = 0;
    if (bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF')
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || IsLineEnd(bytes[i])))
        ++i;
    std::string item;
    if (i < bytes.size() && bytes[i] == '"') {
        for (++i; i < bytes.size() && bytes[i] != '"' && !IsLineEnd(bytes[i]); ++i)
            item += bytes[i];
    } else {
        for (; i < bytes.size() && bytes[i] != ',' && !IsLineEnd(bytes[i]); ++i)
            item += bytes[i];
    }
    return item;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string text = dump::ReadDumpText(bytes);

    FUZZ_CHECK(text == FirstItem(bytes));
    FUZZ_CHECK(dump::ReadDumpTextInPlace(std::string(bytes)) == text);
    FUZZ_CHECK(text.size() <= bytes.size());
    FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);

    // Writing the text and reading it back gives the same text whenever the
    // text could have been read unquoted in the first place.
    const bool plain = !text.empty() && text.find(',') == std::string::npos && text[0] != ' ' && text[0] != '\t'
        && text[0] != '"' && text.compare(0, 3, "\xEF\xBB\xBF") != 0;
    if (plain)
        FUZZ_CHECK(dump::ReadDumpText(dump::DumpFileContents(text)) == text);
    // Whatever comes before the item is skipped the same way.
    if (plain || text.empty())
        FUZZ_CHECK(dump::ReadDumpText("\xEF\xBB\xBF \t\r\n\r\n\t " + dump::DumpFileContents(text)) == text);
    if (text.find('"') == std::string::npos)
        FUZZ_CHECK(dump::ReadDumpText("\"" + text + "\"\r\nmore") == text);

    FUZZ_CHECK(dump::HasSysexStart(text) == (text.size() >= 2 && text[0] == 'F' && text[1] == '0'));
    FUZZ_CHECK(dump::HasHalvoroId(text) == (text.size() >= 5 && text[3] == '6' && text[4] == '9'));

    for (int s = 0; s < dump::kSetupCount; ++s) {
        for (int k = 0; k < dump::kPadCount; ++k) {
            const auto start = static_cast<std::size_t>(dump::FieldPosition(s, k)) - 1;
            const std::string field = dump::ReadField(text, start + 1);
            FUZZ_CHECK(field == (start < text.size() ? text.substr(start, 2) : std::string()));
        }
    }
    return 0;
}
