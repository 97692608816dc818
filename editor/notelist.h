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

// The General MIDI percussion map's drum for note v, as the entry texts end
// in it ("Acoustic Bass" for 35); empty for a note the map leaves out.
std::string_view DrumName(int v);

// Entry number of the first entry with exactly this text, or -1. Only the
// tests look entries up by text; the window works with entry numbers.
int NoteEntryIndex(std::string_view text);

// Entry v as a person reads or hears it beside other words ("2 / D0,
// differs from ..."): the entry without the blank a few end in. Empty
// outside 0-127. Saved files and the selectors keep the entry exactly.
std::string NoteEntryWords(int v);

// Note v's name with its octave written plainly: "C3", "Bb6", "B9", "C10".
// Empty outside 0-127.
std::string PlainNoteName(int v);

// A name for note v short enough for a table cell of eight characters or so:
// the drum in the common drum-machine shorthand ("Bass D1", "HH Cl") for the
// percussion map, the note with its octave written plainly elsewhere ("Bb6",
// "B9", "C10"; the entries' "B09" and "C010" are theirs alone). Empty outside
// 0-127.
std::string ShortNoteName(int v);

} // namespace editor
