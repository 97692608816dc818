/*
 * Turns a 16-bit note number into upper-case hex text, building digits from the low nibble up and
 * padding a lone digit to two.
 */
#include "dump/module2.h"

namespace dump {

std::string NumberToHex(std::int16_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint16_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (digits.size() == 1)
        digits.insert(digits.begin(), '0');
    return digits;
}

} // namespace dump
