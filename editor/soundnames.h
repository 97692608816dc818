#pragma once

// Std
#include <optional>
#include <string>

// lib
#include "sounds/soundmap.h"

namespace editor {

// The names the 128 notes go by: General MIDI's, as the note list has always
// given them, or the sounds of the sampler's map the drummer chose. Every
// text of General MIDI is exactly the note list's own, so choosing it again
// gives back every text unchanged. A plain value: copied into each view that
// shows names.
class SoundNames
{
public:
    // General MIDI.
    SoundNames() = default;
    // A sampler's map.
    explicit SoundNames(sounds::NoteList list);

    bool isGeneralMidi() const { return !m_list.has_value(); }
    // "General MIDI", or the list's title ("DrumGizmo: DRSKit").
    std::string title() const;
    // The map chosen; null for General MIDI.
    const sounds::NoteList *list() const { return m_list ? &*m_list : nullptr; }

    // A pad selector's entry v: under General MIDI NoteEntries()[v] exactly;
    // under a map the entry's number and note, then " / " and the map's sound
    // ("38 / D3 / Snare Center"), or number and note alone where the map has
    // none ("36 / C3"; the irregular spellings "2 / D0 " and "120 / C010"
    // stay as the note list writes them). Empty outside 0-127.
    std::string entry(int v) const;
    // The entry as a person reads or hears it: without a trailing blank.
    std::string entryWords(int v) const;
    // The sound on v for exports ("Acoustic Bass", "Kick Left"); empty
    // where there is none.
    std::string soundName(int v) const;
    // A table cell's name for v: General MIDI's short name (ShortNoteName);
    // under a map the map's sound in full (a view elides it), or the note
    // with its octave where the map has none.
    std::string shortName(int v) const;
    // Whether a map is chosen and plays nothing on v. Never under General
    // MIDI: its note list names every note, drum or not.
    bool playsNothing(int v) const;

private:
    std::optional<sounds::NoteList> m_list;
};

} // namespace editor
