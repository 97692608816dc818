// HexToNumber on arbitrary text, NumberToHex on every 16-bit value.

// lib
#include "dump/hextonumber.h"
#include "dump/messagebox.h"
#include "dump/numbertohex.h"
#include "fuzz/fuzzcheck.h"

// Std
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Counts the boxes of one call and keeps the last text shown.
class CountingBox : public dump::MessageBox
{
public:
    void show(const std::string &text) override
    {
        ++count;
        last = text;
    }

    int count = 0;
    std::string last;
};

// Returns 0-15 for a hex digit in either case, or -1 otherwise. The '\0' test is needed because
// strchr finds the terminator, which would give 16.
int Digit(char c)
{
    const char *const digits = "0123456789ABCDEF";
    const char upper = (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
    const char *const found = std::strchr(digits, upper);
    return (upper != '\0' && found) ? static_cast<int>(found - digits) : -1;
}

void CheckNumberToHex(std::int16_t value)
{
    const std::string hex = dump::NumberToHex(value);
    FUZZ_CHECK(hex.size() >= 2 && hex.size() <= 4);
    for (const char c : hex)
        FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    const auto bits = static_cast<std::uint16_t>(value);
    // Values up to 0xFF must come out as exactly two digits, and larger ones with no leading zero.
    // For example, -1 has bits 0xFFFF and comes out as "FFFF".
    if (bits <= 0xFF)
        FUZZ_CHECK(hex.size() == 2);
    else
        FUZZ_CHECK(hex[0] != '0');

    CountingBox box;
    // The digits must read back to the same unsigned bits without showing any box.
    const auto back = dump::HexToNumber(hex, box);
    FUZZ_CHECK(box.count == 0);
    FUZZ_CHECK(back.has_value() && *back == bits);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The whole 16-bit range is small enough to check once per run.
    for (int v = std::numeric_limits<std::int16_t>::min(); v <= std::numeric_limits<std::int16_t>::max(); ++v)
        CheckNumberToHex(static_cast<std::int16_t>(v));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    // The oracle: left to right, held at the 32-bit ceiling once it passes it.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    bool bad = false;
    std::int64_t expected = 0;
    for (const char c : text) {
        const int d = Digit(c);
        if (d < 0) {
            bad = true;
            break;
        }
        // Capping at kMax + 1 keeps the int64 from overflowing on long text. For example,
        // "80000000" reaches 2^31 and stays there until the next line lowers it to kMax. Empty
        // text expects 0 and is not bad.
        expected = std::min(expected * 16 + d, kMax + 1);
    }
    expected = std::min(expected, kMax);

    CountingBox box;
    const auto value = dump::HexToNumber(text, box);
    FUZZ_CHECK(box.count <= 1);
    // A box is shown exactly when no value comes back.
    FUZZ_CHECK(!value.has_value() == (box.count == 1));
    FUZZ_CHECK(bad == !value.has_value());
    if (box.count == 1)
        FUZZ_CHECK(box.last == "Error in Hex string! (" + text + ")");
    if (value) {
        FUZZ_CHECK(*value >= 0);
        FUZZ_CHECK(*value == expected);
    }

    if (size >= 2) {
        std::int16_t v;
        // The first two input bytes become a 16-bit value in host byte order.
        std::memcpy(&v, data, sizeof v);
        CheckNumberToHex(v);
    }
    return 0;
}
