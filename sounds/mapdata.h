#pragma once

// Std
#include <array>
#include <cstddef>
#include <string>
#include <vector>

// What a drum sampler plays on each MIDI note, as read from its map file
// (sounds/soundmap.h reads it).
namespace sounds {

constexpr int kNoteCount = 128;

// Ardour's largest patch file is 477 KB; a map ten times that is no note map
// anybody wrote, and is refused before it is read.
constexpr std::size_t kMaxMapBytes = std::size_t{4} * 1024 * 1024;
// A sound's name goes into a drop-down entry, a table cell and a DAW's piano
// roll; longer names are refused rather than cut. Room for the longest name
// the program's own exports write: every pad that sends a note ("T1, T2, ...,
// R4", 94 bytes) and a sound of the map they were named with.
constexpr std::size_t kMaxSoundNameBytes = 256;

enum class MapKind {
    MidiNameDocument, // .midnam: Ardour, Qtractor, Velkaro's own export
    HydrogenKit,      // a Hydrogen kit's drumkit.xml
    DrumGizmoMap,     // a DrumGizmo kit's midimap.xml
    ReaperNames,      // Reaper's note-name text: "36 Kick" lines
};

// One note list of a map file: the sound each note plays.
struct NoteList
{
    // Exactly as the file names it: a MIDI Name Document's NoteNameList
    // Name (a list written inside a Patch or ChannelNameSet without a name
    // of its own goes by that Patch's or set's name), a Hydrogen kit's name;
    // for formats without a name of their own, the file's name without its
    // folder and extension (a DrumGizmo kit's plain midimap.xml read from
    // disk: its folder's name).
    std::string name;
    // As a person picks it from a list: "Alesis DM5: Kit 1" (the device's
    // model, then the list's name), "Hydrogen: GMRockKit".
    std::string title;
    // UTF-8, checked: no control characters, at most kMaxSoundNameBytes;
    // empty where the list plays nothing on that note.
    std::array<std::string, kNoteCount> sounds;

    bool playsNote(int note) const
    {
        return note >= 0 && note < kNoteCount && !sounds[static_cast<std::size_t>(note)].empty();
    }
};

struct MapFile
{
    MapKind kind = MapKind::MidiNameDocument;
    // In the file's order; each names at least one note.
    std::vector<NoteList> lists;
};

// A map read, or why not. The reason is in the status line's words, upper
// case apart from the file's own names ("NOT A SOUND MAP", "NOTE 130 IS
// OUTSIDE 0 TO 127"), with no prefix: the caller says what was refused.
struct MapRead
{
    bool ok = false;
    MapFile map;
    std::string reason;
};

} // namespace sounds
