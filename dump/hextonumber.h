#pragma once

// Std
#include <cstdint>
#include <optional>
#include <string>

namespace dump {

class MessageBox;

// Text of hex digits (either case) to its value, read from the last character
// to the first. On the first character met that is no hex digit it shows
// "Error in Hex string! (<text>)" once and returns the empty value, which
// callers count as 0. An empty text is 0 without a message.
//
// Only one or two characters ever reach it from a dump; a longer text whose
// value passes the range of a signed 32-bit number gives 2147483647 instead
// of overflowing.
std::optional<std::int32_t> HexToNumber(const std::string &text, MessageBox &box);

} // namespace dump
