#pragma once

// Qt
#include <QObject>
#include <QString>

// Std
#include <optional>
#include <vector>

// lib
#include "editor/soundnames.h"

namespace editor {

class Messages;

// The sound maps the drummer has added and the one chosen, remembered in the
// settings file between runs (by path and list name; each map is read again
// at start). General MIDI is always there, first, and chosen by default.
class SoundChoice : public QObject
{
    Q_OBJECT

public:
    // One map the drummer added: a note list of a file.
    struct Map
    {
        QString path;         // the file, as held (files/systempath.h)
        QString listName;     // sounds::NoteList::name
        QString title;        // as listed: the list's title, or the remembered one while gone
        bool readable = true; // false: the file has gone or no longer reads
        QString reason;       // why not, in the status line's words, while !readable
    };

    // Takes the remembered maps from the settings file and reads the
    // remembered choice; a map that no longer reads stays listed, not
    // chosen. The others are only looked for (a file gone is marked so) and
    // read when chosen.
    explicit SoundChoice(Messages &messages, QObject *parent = nullptr);

    // Reads the maps that start only looked for, so that a list no longer
    // in its file is greyed with its reason too; the program calls it once
    // the window is on screen, where the time it takes delays nothing.
    void readUnchosen();

    const std::vector<Map> &maps() const { return m_maps; }
    // Index into maps() of the chosen map, or kGeneralMidi.
    static constexpr int kGeneralMidi = -1;
    int chosen() const { return m_chosen; }
    const SoundNames &names() const { return m_names; }

    // Reads the list listName of the file at path (an empty name: its only
    // list), adds it (or finds it added already) and chooses it. A refusal
    // goes to the status line and changes nothing. Returns whether it is
    // chosen now.
    bool addMap(const QString &path, const QString &listName);
    // Chooses a map of maps(), or kGeneralMidi. A map that does not read is
    // refused with its reason on the status line, the chosen map staying.
    bool choose(int index);
    // Takes a map off the list; General MIDI is chosen if it was the one.
    void forget(int index);

signals:
    // The names the pads go by changed (also back to General MIDI).
    void namesChanged(const SoundNames &names);
    // A map was added, forgotten, or found gone.
    void mapsChanged();

private:
    // Reads map index again from its file, into m_maps and m_lists; false
    // with the reason in the map when it no longer reads.
    bool readAgain(int index);
    // Marks map index gone, with the reason, when its file is not there.
    void lookFor(int index);
    void setChosen(int index);
    // Writes the maps and the choice to the settings file, all at once.
    void remember() const;

    Messages &m_messages;
    std::vector<Map> m_maps;
    // The list each map held when it was last read, parallel to m_maps: a
    // file changed on disk is read again at the next start, not half-way.
    std::vector<std::optional<sounds::NoteList>> m_lists;
    int m_chosen = kGeneralMidi;
    SoundNames m_names;
};

} // namespace editor
