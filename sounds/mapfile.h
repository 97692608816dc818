#pragma once

// Qt
#include <QString>

// Std
#include <vector>

// lib
#include "sounds/mapdata.h"

namespace sounds {

// The map file at a held path (files/systempath.h): its size checked before
// it is read, then read whole and parsed. The reason says why not, as
// ReadSoundMap words it ("FILE NOT FOUND", "FILE OVER 4 MB", ...).
MapRead ReadSoundMapFile(const QString &path);

// The folders where Ardour keeps MIDI Name Documents, system and user, of any
// Ardour version, that exist on this machine: /usr/share/ardour*/patchfiles,
// /usr/local/share/ardour*/patchfiles, ~/.config/ardour*/patchfiles.
std::vector<QString> ArdourPatchFolders();

// One note list found in a folder, for a list to pick from.
struct OfferedList
{
    QString path;      // the file holding it
    std::string name;  // NoteList::name (its title where two lists of the file share the name): picks it again
    std::string title; // NoteList::title
    int notes = 0;     // how many notes it names
};

// Every note list that names at least one note in the .midnam files of the
// folders, sorted by title. Files that cannot be read are passed over. Safe
// to run off the window's thread: it touches nothing shared.
std::vector<OfferedList> ListNoteLists(const std::vector<QString> &folders);

} // namespace sounds
