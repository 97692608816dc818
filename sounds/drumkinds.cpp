#include "sounds/drumkinds.h"

// Std
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace sounds {

namespace {

// One row per kind. names: the ways maps name the kind, comma-separated;
// each is a set of words that must all be in a sound's name, in any order
// ("hi hat open" is "open hat"). Names are cut into words at blanks and
// punctuation, between a lower-case and a capital letter and between letters
// and digits: "HihatClosed" is "hihat closed", "FTom2" "ftom 2", "KDrumL"
// "kdrum l". The words come from Ardour's MIDI Name Documents, Hydrogen's
// kits and DrumGizmo's MIDI maps; no name is a single letter, so a pad's
// name in Velkaro's own exports ("T1", "F2") never reads as a drum.
//
// The rows run from the most specific kind to the least, which settles a
// name that fits two kinds equally well: "Snare Rimshot" is a rim shot,
// "Low Mid Tom" a mid tom, "Low Floor Tom" a floor tom.
struct KindRow
{
    DrumKind kind;
    std::string_view words;
    std::array<int, 3> generalMidi; // ascending, -1 past the last
    std::string_view names;
};

// clang-format off
constexpr std::array<KindRow, 33> kKinds = {{
    {DrumKind::RideBell, "ride bell", {53, -1, -1}, "ride bell, ride cup, cup"},
    {DrumKind::SideStick, "side stick", {37, -1, -1},
     "side stick, sidestick, cross stick, crossstick, xstick, rim click, rimclick, stick"},
    {DrumKind::PedalHiHat, "pedal hi-hat", {44, -1, -1},
     "pedal hat, pedal hihat, pedal hh, pedal hhat, foot hat, foot hihat, foot hh, pd hat, pd hihat, pd hh, phh"},
    {DrumKind::OpenHiHat, "open hi-hat", {46, -1, -1},
     "open hat, open hihat, open hh, open hhat, opened hat, opened hihat, opened hh, op hat, op hihat, op hh, op hhat, "
     "semiopen hat, semiopen hihat, semiopen hh, ohh"},
    {DrumKind::ClosedHiHat, "closed hi-hat", {42, -1, -1}, "hat, hats, hihat, hh, hhat, chh"},
    {DrumKind::FloorTom, "floor tom", {41, 43, -1}, "floor tom, floortom, ftom, tom 4"},
    {DrumKind::MidTom, "mid tom", {47, 48, -1}, "mid tom, middle tom, midtom, rack tom, tom 2, tom"},
    {DrumKind::HighTom, "high tom", {50, -1, -1}, "high tom, hi tom, hitom, hightom, tom 1"},
    {DrumKind::LowTom, "low tom", {45, -1, -1}, "low tom, lo tom, lowtom, tom 3"},
    {DrumKind::RimShot, "rim shot", {-1, -1, -1}, "rimshot, rim shot, rim"},
    {DrumKind::China, "china", {52, -1, -1}, "china, chinese"},
    {DrumKind::Splash, "splash", {55, -1, -1}, "splash"},
    {DrumKind::Crash, "crash", {49, 57, -1}, "crash"},
    {DrumKind::Ride, "ride", {51, 59, -1}, "ride"},
    {DrumKind::Cowbell, "cowbell", {56, -1, -1}, "cowbell, cow bell"},
    {DrumKind::Kick, "kick", {35, 36, -1}, "kick, kik, bd, bass drum, bassdrum, kdrum, acoustic bass"},
    {DrumKind::Snare, "snare", {38, 40, -1}, "snare, snr, sd, sn"},
    {DrumKind::Clap, "clap", {39, -1, -1}, "clap, claps, handclap, handclaps"},
    {DrumKind::Tambourine, "tambourine", {54, -1, -1}, "tambourine, tamb, tambrine"},
    {DrumKind::Vibraslap, "vibraslap", {58, -1, -1}, "vibraslap, vibra slap"},
    {DrumKind::Bongo, "bongo", {60, 61, -1}, "bongo, bongos"},
    {DrumKind::Conga, "conga", {62, 63, 64}, "conga, congas, cga"},
    {DrumKind::Timbale, "timbale", {65, 66, -1}, "timbale, timbales, timbal"},
    {DrumKind::Agogo, "agogo", {67, 68, -1}, "agogo"},
    {DrumKind::Cabasa, "cabasa", {69, -1, -1}, "cabasa"},
    {DrumKind::Maracas, "maracas", {70, -1, -1}, "maracas, maraca"},
    {DrumKind::Whistle, "whistle", {71, 72, -1}, "whistle"},
    {DrumKind::Guiro, "guiro", {73, 74, -1}, "guiro"},
    {DrumKind::Claves, "claves", {75, -1, -1}, "claves, clave"},
    {DrumKind::Woodblock, "woodblock", {76, 77, -1}, "woodblock, wood block, wood"},
    {DrumKind::Cuica, "cuica", {78, 79, -1}, "cuica"},
    {DrumKind::Triangle, "triangle", {80, 81, -1}, "triangle, triang, triangl"},
    {DrumKind::None, "", {-1, -1, -1}, ""},
}};
// clang-format on

constexpr int kFirstDrum = 35;
constexpr int kLastDrum = 81;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

// Bytes of UTF-8 beyond ASCII count as letters, so a word keeps its accents.
bool IsWordByte(char c)
{
    return IsDigit(c) || IsUpper(c) || IsLower(c) || static_cast<unsigned char>(c) >= 0x80;
}

// Latin-1's accented letters (UTF-8 C3 80 to C3 BF) as their plain letter,
// so "Agogô" and "Güiro" are the agogo and the guiro; '_' where none is.
constexpr std::string_view kPlainLetters = "AAAAAAACEEEEIIII_NOOOOO_OUUUUY__aaaaaaaceeeeiiii_nooooo_ouuuuy_y";

std::string WithoutAccents(std::string_view name)
{
    std::string plain;
    plain.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0U;
        if (byte == 0xC3 && next >= 0x80 && next <= 0xBF) {
            plain += kPlainLetters[next - 0x80];
            ++i;
        } else {
            plain += name[i];
        }
    }
    return plain;
}

std::vector<std::string> WordsOf(std::string_view name)
{
    std::vector<std::string> words;
    std::string word;
    char previous = ' ';
    for (const char c : WithoutAccents(name)) {
        const bool breaks = !IsWordByte(c) || (IsLower(previous) && IsUpper(c))
            || (IsDigit(previous) != IsDigit(c) && IsWordByte(previous));
        if (breaks && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
        if (IsWordByte(c))
            word += IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        previous = c;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// One way of naming a kind, its words parsed once.
struct NameRule
{
    DrumKind kind;
    std::size_t row;
    std::vector<std::string> words;
    // A name fitting more words is the more specific; a number counts for
    // less than a word, so "Tom 1 Lo" is a low tom before it is tom 1.
    int weight;
};

std::vector<NameRule> ParseRules()
{
    std::vector<NameRule> rules;
    for (std::size_t row = 0; row < kKinds.size(); ++row) {
        std::string_view names = kKinds[row].names;
        while (!names.empty()) {
            const std::size_t comma = names.find(',');
            NameRule rule{kKinds[row].kind, row, WordsOf(names.substr(0, comma)), 0};
            for (const std::string &word : rule.words)
                rule.weight += IsDigit(word.front()) ? 1 : 2;
            rules.push_back(std::move(rule));
            names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        }
    }
    return rules;
}

const std::vector<NameRule> &Rules()
{
    static const std::vector<NameRule> rules = ParseRules();
    return rules;
}

const KindRow &RowOf(DrumKind kind)
{
    for (const KindRow &row : kKinds)
        if (row.kind == kind)
            return row;
    return kKinds.back();
}

} // namespace

DrumKind KindOfGeneralMidiNote(int note)
{
    if (note < kFirstDrum || note > kLastDrum)
        return DrumKind::None;
    for (const KindRow &row : kKinds)
        if (std::find(row.generalMidi.begin(), row.generalMidi.end(), note) != row.generalMidi.end())
            return row.kind;
    return DrumKind::None;
}

DrumKind KindOfSoundName(std::string_view name)
{
    const std::vector<std::string> words = WordsOf(name);
    const NameRule *best = nullptr;
    for (const NameRule &rule : Rules()) {
        const bool fits = std::all_of(rule.words.begin(), rule.words.end(), [&words](const std::string &word) {
            return std::find(words.begin(), words.end(), word) != words.end();
        });
        if (fits && (!best || rule.weight > best->weight || (rule.weight == best->weight && rule.row < best->row)))
            best = &rule;
    }
    return best ? best->kind : DrumKind::None;
}

std::string_view KindWords(DrumKind kind)
{
    return RowOf(kind).words;
}

std::vector<int> GeneralMidiNotes(DrumKind kind)
{
    std::vector<int> notes;
    for (const int note : RowOf(kind).generalMidi)
        if (note >= 0)
            notes.push_back(note);
    return notes;
}

} // namespace sounds
