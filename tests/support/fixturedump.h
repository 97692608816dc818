#pragma once

// Std
#include <array>
#include <string>

namespace testsupport {

constexpr int kFixtureBytes = 16 * 58 + 1; // 16 setups and the closing F7

// The note that pad k of setup s holds in FixtureDump(): all 7-bit, and
// different between neighbouring setups so a wrong setup shows up.
int FixtureNote(int setup, int pad);

// A complete 16-setup dump text the way a MIDI monitor saves it: upper-case
// pairs, each followed by one blank, "F0 69 ..." up to "F7 ". Header and
// per-pad parameter bytes are plausible 7-bit values.
std::string FixtureDump();

// The dump as a MIDI monitor saves it to a file: the text, then CR LF.
std::string FixtureDumpFile();

// The same dump as raw bytes, for tools that keep .syx files.
std::string FixtureDumpBytes();

} // namespace testsupport
