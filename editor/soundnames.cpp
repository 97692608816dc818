/*
 * Renders notes 0 to kNoteCount-1 as text, either General MIDI's or a chosen map's. Under General
 * MIDI each method returns the note list's own text. Under a map, entry cuts General MIDI's drum
 * off the note list entry and appends the map's sound instead. Notes out of range give empty text.
 */
#include "editor/soundnames.h"

// lib
#include "editor/notelist.h"

// Std
#include <utility>

namespace editor {

namespace {

bool IsNote(int v)
{
    return v >= 0 && v < kNoteCount;
}

// The entry's number and note without General MIDI's drum: "36 / C3". The
// irregular entries carry no drum and so stay exactly as the note list has
// them ("2 / D0 ", "120 / C010").
std::string NumberAndNote(int v)
{
    const std::string &entry = NoteEntries()[static_cast<std::size_t>(v)];
    const std::string_view drum = DrumName(v);
    if (drum.empty())
        return entry;
    // Keeps entry.size() minus the drum minus 3 characters; the 3 are the " / " before the drum.
    // For example, a 20-character entry with a 10-character drum keeps 7.
    return entry.substr(0, entry.size() - drum.size() - 3);
}

std::string WithoutTrailingBlanks(std::string text)
{
    // Only spaces are trimmed, so an irregular entry such as "2 / D0 " loses its blank before " /
    // " and the sound are appended.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

SoundNames::SoundNames(sounds::NoteList list)
    : m_list(std::move(list))
{
}

std::string SoundNames::title() const
{
    return m_list ? m_list->title : std::string("General MIDI");
}

std::string SoundNames::entry(int v) const
{
    if (!IsNote(v))
        return {};
    if (!m_list)
        return NoteEntries()[static_cast<std::size_t>(v)];
    const std::string &sound = m_list->sounds[static_cast<std::size_t>(v)];
    // A map that is silent on v keeps the entry as the note list spells it, trailing blank
    // included.
    if (sound.empty())
        return NumberAndNote(v);
    return WithoutTrailingBlanks(NumberAndNote(v)) + " / " + sound;
}

std::string SoundNames::entryWords(int v) const
{
    return WithoutTrailingBlanks(entry(v));
}

std::string SoundNames::soundName(int v) const
{
    if (!IsNote(v))
        return {};
    if (!m_list)
        return std::string(DrumName(v));
    return m_list->sounds[static_cast<std::size_t>(v)];
}

std::string SoundNames::shortName(int v) const
{
    if (!IsNote(v))
        return {};
    if (!m_list)
        return ShortNoteName(v);
    const std::string &sound = m_list->sounds[static_cast<std::size_t>(v)];
    if (!sound.empty())
        return sound;
    // Without a sound in the map, the plain note name is shown rather than General MIDI's short
    // name.
    return PlainNoteName(v);
}

bool SoundNames::playsNothing(int v) const
{
    // Out-of-range notes are never reported as playing nothing.
    return m_list && IsNote(v) && m_list->sounds[static_cast<std::size_t>(v)].empty();
}

} // namespace editor
