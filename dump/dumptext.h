#pragma once

// lib
#include "dump/dumplayout.h"

// Std
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A Halvoro SysEx dump held as text: every byte as two hex digits followed by
// one separator character (dumplayout.h). The text is never turned into
// bytes; markers and pad fields sit at fixed character positions.
namespace dump {

// The order in which the pads' fields follow each other inside a setup. It is
// not the order of the names; showing and recording both walk this table.
constexpr std::array<std::string_view, kPadCount> kPadOrder = {
    "T1", "E2", "C1", "F1", "E3", "C2", "T2", "E4", "C3", "T3", "L1", "C4",
    "T4", "L2", "R1", "F2", "L3", "R2", "F3", "L4", "R3", "E1", "L5", "R4",
};

// The pads as they lie on the instrument, left to right (the higher first
// where two share a left edge): the order in which a line of text names
// several of them. The window's layout is checked against it.
constexpr std::array<std::string_view, kPadCount> kPadsLeftToRight = {
    "E4", "E3", "E2", "E1", "T4", "F3", "T3", "T2", "R4", "F1", "R3", "T1",
    "R2", "R1", "F2", "C4", "C3", "C2", "C1", "L1", "L2", "L3", "L4", "L5",
};

// Index of a pad name in kPadOrder, or -1 for a name that is no pad.
int PadIndex(std::string_view name);

// The two characters at a 1-based position; fewer where the text ends inside
// the field, empty past its end. Never fails.
std::string ReadField(const std::string &text, int position);

// Overwrites the field at a 1-based position with the first two characters of
// the replacement, in place: the text never changes length, so where only one
// character is left from the position on, only that one is overwritten.
// Returns false, changing nothing, when the position lies beyond the end.
bool ReplaceField(std::string &text, int position, std::string_view replacement);

// True when every field of the setup starts within the text (CharactersToHold).
bool SetupFits(const std::string &text, int setup);

// Characters 1-2 read "F0": a SysEx start byte. Case-sensitive on purpose.
bool HasSysexStart(const std::string &text);
// Characters 4-5 read "69": the Halvoro's manufacturer byte.
bool HasHalvoroId(const std::string &text);

// The dump text held by a file: its first item. Skipped before it: a UTF-8
// byte-order mark at the very start, blanks, tabs and empty lines. A quoted
// item runs to its closing quote (or the end of its line when never closed);
// any other item runs to the first comma or the end of the line. A line ends
// at LF, CR LF or a lone CR, and the CR is never part of the item. Loading
// uses ReadDumpTextInPlace; this copying form serves the tests and fuzzers.
std::string ReadDumpText(std::string_view fileBytes);
// The same, cut out of the file's bytes where they lie, so that a huge file
// is not held twice while it loads.
std::string ReadDumpTextInPlace(std::string fileBytes);

// What a dump file holds after saving: the text, then CR LF.
std::string DumpFileContents(const std::string &text);

} // namespace dump
