#pragma once

// Std
#include <string>
#include <string_view>

// lib
#include "sounds/mapdata.h"

// Reading what a drum sampler plays on each MIDI note from the sampler's own
// map file. Plain C++ with Qt Core's XML reader underneath; nothing here
// touches a file (sounds/mapfile.h does) or a window.
namespace sounds {

// Reads a map of any of the four kinds from its bytes, telling the kind from
// the content (and, for Reaper's plain text, from fileName's ".txt").
// fileName is the file's name without its folder; it names the lists of
// formats that carry no name of their own. Never resolves or fetches an
// external entity, and refuses a document that declares entities.
MapRead ReadSoundMap(std::string_view bytes, std::string_view fileName);

// Each kind's own reader, for the tests and the fuzzers.
MapRead ReadMidiNameDocument(std::string_view bytes);
MapRead ReadHydrogenKit(std::string_view bytes);
MapRead ReadDrumGizmoMap(std::string_view bytes, std::string_view fileName);
MapRead ReadReaperNames(std::string_view bytes, std::string_view fileName);

// The list a name picks (exactly as the file names it, NoteList::name, or
// else its title, which tells apart two devices' lists of one name); with no
// name, the file's only list. When nothing fits, list is null and reason
// says why, naming the lists the file holds.
struct ListChoice
{
    const NoteList *list = nullptr;
    std::string reason;
};
ListChoice ChooseList(const MapFile &map, std::string_view name);

} // namespace sounds
