/*
 * Builds the 128 pad-selector texts once from a note-name table, an octave number and the General
 * MIDI drum table, then overwrites a fixed set of entries with their exact spellings.
 * PlainNoteName, DrumName and ShortNoteName each check v against their range and index the tables
 * directly. NoteEntryWords and NoteEntryIndex go through the array that NoteEntries builds on its
 * first call.
 */
#include "editor/notelist.h"

// Std
#include <algorithm>
#include <utility>

namespace editor {

namespace {

// Indexed by v % 12, so slot 0 is the pitch class of note 0; the octave comes separately from v /
// 12 in PlainNoteName.
constexpr std::array<std::string_view, 12> kNoteNames = {
    "C", "Db", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B",
};

// Both drum tables are indexed by v - kFirstDrum, so note 35 is slot 0 and the 47th name belongs
// to note 81; notes outside 35-81 have no drum.
constexpr int kFirstDrum = 35;
constexpr std::array<std::string_view, 47> kDrumNames = {
    "Acoustic Bass", "Bass Drum 1",   "Side Stick",     "Acoustic Snare", "Hand Clap",      "Electric Snare",
    "Low Floor Tom", "Closed Hi-hat", "Hi Floor Tom",   "Pedal Hi-hat",   "Low Tom",        "Open Hi-hat",
    "Low Mid Tom",   "Hi Mid Tom",    "Crash Cymbal 1", "Hi Tom",         "Ride Cymbal 1",  "Chinese Cymbal",
    "Ride Bell",     "Tambourine",    "Splash Cymbal",  "Cowbell",        "Crash Cymbal 2", "Vibraslap",
    "Ride Cymbal 2", "Hi Bongo",      "Low Bongo",      "Mute Hi Conga",  "Open Hi Conga",  "Low Conga",
    "Hi Timbale",    "Low Timbale",   "Hi Agogo",       "Low Agogo",      "Cabasa",         "Maracas",
    "Short Whistle", "Long Whistle",  "Short Guiro",    "Long Guiro",     "Claves",         "Hi Woodblock",
    "Low Woodblock", "Mute Cuica",    "Open Cuica",     "Mute Triangle",  "Open Triangle",
};

// Same order as kDrumNames. Hi-hats lead with HH so the three sort together
// in a reader's eye; Lo/Hi/Md/Op/Mt/Sh/Lg stand for Low, High, Mid, Open,
// Mute, Short and Long.
constexpr std::array<std::string_view, 47> kShortDrumNames = {
    "Ac Bass", "Bass D1", "SideStk", "Ac Snr",  "Clap",    "El Snr",  "LoFlTom", "HH Cl",   "HiFlTom", "HH Ped",
    "Lo Tom",  "HH Op",   "LoMdTom", "HiMdTom", "Crash 1", "Hi Tom",  "Ride 1",  "China",   "RdBell",  "Tamb",
    "Splash",  "Cowbell", "Crash 2", "Vibslap", "Ride 2",  "HiBongo", "LoBongo", "MtConga", "OpConga", "LoConga",
    "HiTimb",  "LoTimb",  "HiAgogo", "LoAgogo", "Cabasa",  "Maracas", "ShWhist", "LgWhist", "ShGuiro", "LgGuiro",
    "Claves",  "HiWood",  "LoWood",  "MtCuica", "OpCuica", "MtTri",   "OpTri",
};
// Both drum lookups index with the same offset and bound, so the two tables must keep the same
// length.
static_assert(kShortDrumNames.size() == kDrumNames.size());

// Texts that do not follow the rule: bare D notes end in a blank, and the top
// octave is spelt "010" (but "121 / Db10") with 119 as "B09".
constexpr std::array<std::pair<int, std::string_view>, 15> kIrregular = {{
    {2, "2 / D0 "},
    {14, "14 / D1 "},
    {26, "26 / D2 "},
    {86, "86 / D7 "},
    {98, "98 / D8 "},
    {110, "110 / D9 "},
    {119, "119 / B09"},
    {120, "120 / C010"},
    {122, "122 / D010 "},
    {123, "123 / Eb010"},
    {124, "124 / E010"},
    {125, "125 / F010"},
    {126, "126 / F#010"},
    {127, "127 / G010"},
    {121, "121 / Db10"},
}};

// The generic text comes first. Example: v = 38 gives 38 % 12 = 2 for "D", 38 / 12 = 3 and 38 - 35
// = 3 for "Acoustic Snare", so "38 / D3 / Acoustic Snare".
std::array<std::string, kNoteCount> BuildEntries()
{
    std::array<std::string, kNoteCount> entries;
    for (int v = 0; v < kNoteCount; ++v) {
        std::string text = std::to_string(v) + " / " + PlainNoteName(v);
        const std::string_view drum = DrumName(v);
        if (!drum.empty()) {
            text += " / ";
            text += drum;
        }
        entries[static_cast<std::size_t>(v)] = std::move(text);
    }
    // The overrides run last and replace whole texts, so note 2 reads "2 / D0 " rather than the
    // rule's "2 / D0".
    for (const auto &[v, text] : kIrregular)
        entries[static_cast<std::size_t>(v)] = std::string(text);
    return entries;
}

} // namespace

// An out-of-range v returns empty before any indexing, so a negative v never reaches v % 12.
// Example: 127 gives "G" and 127 / 12 = 10, so "G10"; the entry's "G010" comes only from
// kIrregular.
std::string PlainNoteName(int v)
{
    if (v < 0 || v >= kNoteCount)
        return {};
    return std::string(kNoteNames[static_cast<std::size_t>(v % 12)]) + std::to_string(v / 12);
}

const std::array<std::string, kNoteCount> &NoteEntries()
{
    // A function-local static, so the array is built on the first call only, with the language
    // guaranteeing a single initialisation even across threads; every call returns the same array.
    static const std::array<std::string, kNoteCount> entries = BuildEntries();
    return entries;
}

std::string_view DrumName(int v)
{
    // Subtracting first means any v below 35, negative ones included, lands below zero and gets an
    // empty view.
    const int drum = v - kFirstDrum;
    if (drum < 0 || drum >= static_cast<int>(kDrumNames.size()))
        return {};
    return kDrumNames[static_cast<std::size_t>(drum)];
}

std::string NoteEntryWords(int v)
{
    if (v < 0 || v >= kNoteCount)
        return {};
    // Copies the entry and strips only trailing blanks: "2 / D0 " becomes "2 / D0", and inner
    // spaces stay.
    std::string words = NoteEntries()[static_cast<std::size_t>(v)];
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

std::string ShortNoteName(int v)
{
    if (v < 0 || v >= kNoteCount)
        return {};
    // The drum range wins over the plain name: 36 is slot 1, "Bass D1", while 34 and 82 fall
    // through to "Bb2" and "Bb6".
    const int drum = v - kFirstDrum;
    if (drum >= 0 && drum < static_cast<int>(kShortDrumNames.size()))
        return std::string(kShortDrumNames[static_cast<std::size_t>(drum)]);
    return PlainNoteName(v);
}

int NoteEntryIndex(std::string_view text)
{
    const auto &entries = NoteEntries();
    // A linear search over all 128 entries for an exact match, trailing blank included, so "2 /
    // D0" without its blank gives -1.
    const auto it = std::find(entries.begin(), entries.end(), text);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

} // namespace editor
