/*
 * Writes a note number as the hex text of a pad field, building digits from the low nibble up and
 * padding one digit to two.
 */
#include "dump/numbertohex.h"

// lib
#include "dump/hexdigit.h"

namespace dump {

std::string NumberToHex(std::int16_t value)
{
    auto bits = static_cast<std::uint16_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), kHexDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (digits.size() == 1)
        digits.insert(digits.begin(), '0');
    return digits;
}

} // namespace dump
