#include "dump/hextonumber.h"

// lib
#include "dump/hexdigit.h"
#include "dump/messagebox.h"

// Std
#include <limits>

namespace dump {

std::optional<std::int32_t> HexToNumber(const std::string &text, MessageBox &box)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t sum = 0;
    bool overflow = false;
    std::size_t place = 0; // power of 16 of the current character
    for (auto it = text.rbegin(); it != text.rend(); ++it, ++place) {
        const int digit = HexDigitValue(static_cast<unsigned char>(*it));
        if (digit < 0) {
            box.show("Error in Hex string! (" + text + ")");
            return std::nullopt;
        }
        if (digit == 0 || overflow)
            continue;
        // 16^8 already passes the 32-bit range; keep scanning for bad digits.
        if (place >= 8) {
            overflow = true;
            continue;
        }
        sum += std::int64_t{digit} << (4 * place);
        if (sum > kMax)
            overflow = true;
    }
    return overflow ? static_cast<std::int32_t>(kMax) : static_cast<std::int32_t>(sum);
}

} // namespace dump
