#pragma once

// Std
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// lib
#include "sounds/mapdata.h"

// What every reader checks the same way: a note's number, a sound's name,
// the words a refusal quotes from the file. Inside the library only.
namespace sounds {

// A note number as a map writes it: decimal digits, blanks around them
// allowed. On failure, reason says why in the status line's words.
struct NoteNumber
{
    bool ok = false;
    int note = -1;
    std::string reason;
};
NoteNumber ReadNoteNumber(std::string_view text);

// Why the UTF-8 name cannot be a sound's name, or empty when it can.
// subject names what is refused ("THE NAME OF NOTE 36"). A blank name is
// no problem here: the caller passes its note over (IsBlank).
std::string NameProblem(std::string_view name, std::string_view subject);

// Empty or blanks only: the note plays nothing the map names. Ardour's own
// Yamaha files carry such names.
bool IsBlank(std::string_view name);

// Text from a file for a refusal or a title: cut to a short length on a
// character's edge, each control character made U+FFFD, so that it fits a
// status line and cannot break it.
std::string Shown(std::string_view text, std::size_t most = 40);

// The file's name without its last extension ("kit-setup-1.txt" gives
// "kit-setup-1"), shown as in Shown.
std::string NameWithoutExtension(std::string_view fileName);

// The sounds of one list while it is read. The first name a note is given
// stays, as Ardour and Hydrogen keep it; later ones are passed over.
class NoteSounds
{
public:
    // False when the name is refused; reason() says why then. A blank name
    // is passed over.
    bool name(int note, std::string_view name);
    // Gives the sounds for the note for good, replacing what it held.
    void replace(int note, std::string name);
    const std::string &sound(int note) const { return m_sounds[static_cast<std::size_t>(note)]; }
    bool namesANote() const;
    int count() const;
    const std::string &reason() const { return m_reason; }
    std::array<std::string, kNoteCount> take() { return std::move(m_sounds); }

private:
    std::array<std::string, kNoteCount> m_sounds;
    std::string m_reason;
};

// The refusals every reader shares, in the status line's words.
inline const std::string kNotASoundMap = "NOT A SOUND MAP";
inline const std::string kNamesNoNote = "THE MAP NAMES NO NOTE";

// Whether the text's first line that is not blank or a comment is one of
// Reaper's note-name lines ("36 Kick", "CC1 Mod Wheel").
bool ReadsAsReaperNames(std::string_view bytes);

// A file over kMaxMapBytes: "FILE OVER 4 MB".
std::string TooLargeReason();

// A map read, or refused with reason.
MapRead Refused(std::string reason);
// A map of one list read: named name, titled "<program>: <name>".
MapRead OneList(MapKind kind, std::string name, std::string_view program, std::array<std::string, kNoteCount> sounds);

} // namespace sounds
