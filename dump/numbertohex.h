#pragma once

// Std
#include <cstdint>
#include <string>

namespace dump {

// A note number to the text written into a pad field: upper-case hex digits
// of the 16-bit value without leading zeros, padded to at least two. 0-15 give
// 00-0F, 127 gives 7F, and a negative value its two's complement (-1: FFFF).
std::string NumberToHex(std::int16_t value);

} // namespace dump
