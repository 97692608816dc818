#pragma once

// Qt
#include <QString>

// Std
#include <string>

// lib
#include "editor/outcome.h"

namespace editor {
class SetupTable;
} // namespace editor

// The setups' notes as names for a DAW's piano roll. Each note that some pad
// of a setup sends is named after those pads, left to right as they lie on
// the instrument and joined by ", ", then the sound the table's names give the
// note (editor::SetupTable::soundNames: General MIDI's drum or the chosen
// map's sound) where it has one: "T1 Acoustic Bass", "E1, T2 Acoustic Snare",
// "T1 Kick Left", "L3". A pad whose field holds no note is left out.
namespace daw {

// The MIDI Name Document of all 16 setups (UTF-8, XML declaration, DOCTYPE),
// as Ardour, Mixbus and Qtractor read it: one custom device mode per setup
// ("Setup 1" to "Setup 16"), each giving all 16 channels its setup's names,
// since the channel the instrument sends on is not in the dump. Each setup's
// names are used twice: by its channel name set, as Ardour reads them, and by
// the one patch of its bank (numbered as the setup, with no program change),
// as Qtractor reads them. dumpName is
// the dump file's name ("kit.syx"), carried in the Model so that two exports
// can be loaded side by side.
std::string MidiNameDocument(const editor::SetupTable &table, const QString &dumpName);

// Reaper's note-name map of one setup (0-15): "# MIDI note/CC name map", then
// "35 T1 Acoustic Bass" and so on, notes ascending, LF line ends. Empty for a
// setup outside 0-15.
std::string ReaperNoteNames(const editor::SetupTable &table, int setup);

// The names a save dialog offers for the names of the dump at dumpPath:
// "kit.midnam" and, for setup 0-15, "kit-setup-<n>.txt" with n from 1.
struct NoteNamesFiles
{
    QString midnam;
    QString reaper;
};
NoteNamesFiles NoteNamesFileNames(const QString &dumpPath, int setup);

// Writes the names to target, the format chosen by its extension (".midnam"
// the document, ".txt" Reaper's map of setup 0-15), replacing a file of that
// name atomically: done, worded "NOTE NAMES SAVED: <path>", or refused,
// "NOTE NAMES NOT SAVED: <reason>". It never writes over the dump itself.
[[nodiscard]] editor::Outcome ExportNoteNames(const editor::SetupTable &table, const QString &dumpPath,
                                              const QString &target, int setup);

} // namespace daw
