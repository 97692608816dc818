#pragma once

// Std
#include <array>
#include <string>
#include <string_view>

namespace editor {

constexpr int kNoteCount = 128;

// The 128 texts every pad selector lists; entry v is MIDI note v. They carry
// the note number, the note name with its octave and, for the General MIDI
// percussion map, the drum. A few texts keep the instrument's historic
// spellings ("2 / D0 " with a trailing blank, "120 / C010"); saved user habits
// and the all-different rule depend on them, so they stay exactly as they are.
const std::array<std::string, kNoteCount> &NoteEntries();

// Entry number of the first entry with exactly this text, or -1. Only the
// tests look entries up by text; the window works with entry numbers.
int NoteEntryIndex(std::string_view text);

} // namespace editor
