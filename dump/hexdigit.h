#pragma once

namespace dump {

// Upper case: the form the dump is saved in.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Value of one hex digit in either case, or -1. Digits are judged by character
// code, so no locale can widen what counts as a digit.
constexpr int HexDigitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace dump
