#pragma once

// lib
#include "dump/dumplayout.h"

// Std
#include <optional>
#include <string>
#include <string_view>

// Binary SysEx (.syx) files, as most MIDI tools keep a dump, and the dump text
// the editor works on. A text dump always starts with the character 'F', so a
// file whose first byte is 0xF0 can only be binary.
namespace dump {

// The file's first byte is the SysEx start byte 0xF0.
bool IsBinarySysex(std::string_view fileBytes);

// The checks on a dump as bytes, the same that the text's markers make
// (HasSysexStart, HasHalvoroId, SetupFits): it starts F0 69, ...
bool IsHalvoroSysex(std::string_view bytes);
// ... ends with F7, ...
bool EndsSysex(std::string_view bytes);
// ... and is long enough to hold every pad of all 16 setups.
bool HoldsAllSetups(std::string_view bytes);

// Every byte as two upper-case hex digits followed by one blank:
// "F0 69 ... F7 ", the form a MIDI monitor saves as text.
std::string BytesToDumpText(std::string_view bytes);

// The bytes back from a dump text of two hex digits per byte, each followed by
// one blank (the blank after the last pair may be missing). Anything else,
// such as a field that is not two hex digits, gives no bytes at all.
std::optional<std::string> DumpTextToBytes(std::string_view text);

} // namespace dump
