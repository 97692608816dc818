// lib
#include "sounds/drumkinds.h"

// lib
#include <gtest/gtest.h>

// Std
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sounds::DrumKind;
using sounds::KindOfGeneralMidiNote;
using sounds::KindOfSoundName;

// Pairs a sound name, as written in a sampler's map, with the kind KindOfSoundName must read from
// it.
struct NamedKind
{
    const char *name;
    DrumKind kind;
};

// Names as real maps write them: Ardour's MIDI Name Documents (ardour-data),
// Hydrogen's kits (hydrogen-drumkits), DrumGizmo's MIDI maps, and Velkaro's
// own exports with the pads before the drum.
// clang-format off
const NamedKind kNames[] = {
    // DrumGizmo
    {"KDrumL", DrumKind::Kick}, {"KdrumR", DrumKind::Kick}, {"Snare", DrumKind::Snare},
    {"SnareRest", DrumKind::Snare}, {"HihatClosed", DrumKind::ClosedHiHat}, {"HihatOpen", DrumKind::OpenHiHat},
    {"HihatFoot", DrumKind::PedalHiHat}, {"Tom1", DrumKind::HighTom}, {"Tom2", DrumKind::MidTom},
    {"Tom3", DrumKind::LowTom}, {"FTom1", DrumKind::FloorTom}, {"FTom2", DrumKind::FloorTom},
    {"Ride", DrumKind::Ride}, {"RideBell", DrumKind::RideBell}, {"China", DrumKind::China},
    {"Splash", DrumKind::Splash}, {"Crash1", DrumKind::Crash}, {"CrashL", DrumKind::Crash},
    // Hydrogen
    {"Kick", DrumKind::Kick}, {"BassDrum", DrumKind::Kick}, {"Stick", DrumKind::SideStick},
    {"Snare Jazz", DrumKind::Snare}, {"Hand Clap", DrumKind::Clap}, {"Tom Low", DrumKind::LowTom},
    {"Closed HH", DrumKind::ClosedHiHat}, {"Tom Mid", DrumKind::MidTom}, {"Pedal HH", DrumKind::PedalHiHat},
    {"Tom Hi", DrumKind::HighTom}, {"Open HH", DrumKind::OpenHiHat}, {"Ride Jazz", DrumKind::Ride},
    {"Hi Hat Opened", DrumKind::OpenHiHat}, {"Floor Tom", DrumKind::FloorTom}, {"Pearl Tom Floor", DrumKind::FloorTom},
    {"Crash Left", DrumKind::Crash}, {"ride-cup", DrumKind::RideBell}, {"crash16inch", DrumKind::Crash},
    {"Snare Rimshot (Pearl Free Floating Maple 14x3.5)", DrumKind::RimShot},
    {"Rim Click (Pearl Free Floating Maple 14x3.5)", DrumKind::SideStick},
    {"Hi-Hat Semiopen (Paiste Alpha Metal edge 14\")", DrumKind::OpenHiHat},
    {"Sabian Hat Semi-Open", DrumKind::OpenHiHat}, {"VariBreaks Hat 1 Pd", DrumKind::PedalHiHat},
    {"Hat Op Dirty", DrumKind::OpenHiHat}, {"Zildjian Splash Choke", DrumKind::Splash},
    {"Maraca", DrumKind::Maracas}, {"Bongo Hi", DrumKind::Bongo}, {"Woodblock Lo", DrumKind::Woodblock},
    {"Clave", DrumKind::Claves}, {"Djembe1 Slap", DrumKind::None}, {"Finger Snaps", DrumKind::None},
    // Ardour
    {"Side Stick/Rimshot", DrumKind::SideStick}, {"Cross Stick", DrumKind::SideStick},
    {"Open Rim Shot", DrumKind::RimShot}, {"Hi-Hat Pedal", DrumKind::PedalHiHat},
    {"TR909 PHH 1", DrumKind::PedalHiHat}, {"Cym OHH", DrumKind::OpenHiHat}, {"Op HiHat", DrumKind::OpenHiHat},
    {"Low Tom 2", DrumKind::LowTom}, {"High Tom 1", DrumKind::HighTom}, {"Tom 1 Lo", DrumKind::LowTom},
    {"Mid Tom H", DrumKind::MidTom}, {"Floor Tom L", DrumKind::FloorTom}, {"Ride Cymbal Cup", DrumKind::RideBell},
    {"Ride Cymbal-Bell", DrumKind::RideBell}, {"Cup Cym", DrumKind::RideBell}, {"China Cym", DrumKind::China},
    {"Chinese Cymbal", DrumKind::China}, {"Crash/Ride", DrumKind::Crash}, {"TR808Cowbell", DrumKind::Cowbell},
    {"Tamb Shake", DrumKind::Tambourine}, {"Vibra Slap", DrumKind::Vibraslap}, {"Cga Open Hi", DrumKind::Conga},
    {"Hi Timbal", DrumKind::Timbale}, {"High Agog\xC3\xB4", DrumKind::Agogo}, {"Short G\xC3\xBCiro", DrumKind::Guiro},
    {"Open Cu\xC3\xAD" "ca", DrumKind::Cuica}, {"Low Wood Block", DrumKind::Woodblock},
    {"Open Triangl", DrumKind::Triangle}, {"Long Whistle", DrumKind::Whistle}, {"Cabasa Up", DrumKind::Cabasa},
    {"Snare Drum 2", DrumKind::Snare}, {"SD-Orchestral", DrumKind::Snare}, {"Metronome Bell", DrumKind::None},
    {"Sticks", DrumKind::None}, {"Cymbal", DrumKind::None}, {"Brt Clsd", DrumKind::None},
    // Velkaro's own exports: the pads' names are no drum.
    {"T1 Acoustic Bass", DrumKind::Kick}, {"E1, T2 Acoustic Snare", DrumKind::Snare},
    {"F2 Low Floor Tom", DrumKind::FloorTom}, {"F1 Hi Mid Tom", DrumKind::MidTom}, {"L3", DrumKind::None},
    {"C1, R4", DrumKind::None},
    // Odd spellings and the empty name.
    {"", DrumKind::None}, {"   ", DrumKind::None}, {"KICK", DrumKind::Kick}, {"hi_hat_open", DrumKind::OpenHiHat},
    {"\xC3\x97\xC3\x97", DrumKind::None},
};
// clang-format on

class KindOfSoundNameTest : public testing::TestWithParam<NamedKind>
{
};

TEST_P(KindOfSoundNameTest, NamesTheKindTheMapMeans)
{
    // On failure, the words of the kind that was actually read are printed beside the name.
    EXPECT_EQ(KindOfSoundName(GetParam().name), GetParam().kind)
        << '"' << GetParam().name << "\" read as " << sounds::KindWords(KindOfSoundName(GetParam().name));
}

// The table shows the reading ignores case and separators ("KICK", "hi_hat_open"), knows short
// forms ("Cga", "Tamb", "OHH", "PHH") and UTF-8 accented letters, skips leading pad labels, and
// gives None to blank names and to words that name no one drum, such as "Cymbal" or "Sticks".
INSTANTIATE_TEST_SUITE_P(RealMaps, KindOfSoundNameTest, testing::ValuesIn(kNames));

// The notes of General MIDI's percussion map, each with its kind.
TEST(DrumKinds, GeneralMidiNotesHaveTheirKindBothWays)
{
    // clang-format off
    const std::vector<std::pair<DrumKind, std::vector<int>>> expected = {
        {DrumKind::Kick, {35, 36}}, {DrumKind::SideStick, {37}}, {DrumKind::Snare, {38, 40}},
        {DrumKind::Clap, {39}}, {DrumKind::FloorTom, {41, 43}}, {DrumKind::ClosedHiHat, {42}},
        {DrumKind::PedalHiHat, {44}}, {DrumKind::LowTom, {45}}, {DrumKind::OpenHiHat, {46}},
        {DrumKind::MidTom, {47, 48}}, {DrumKind::Crash, {49, 57}}, {DrumKind::HighTom, {50}},
        {DrumKind::Ride, {51, 59}}, {DrumKind::China, {52}}, {DrumKind::RideBell, {53}},
        {DrumKind::Tambourine, {54}}, {DrumKind::Splash, {55}}, {DrumKind::Cowbell, {56}},
        {DrumKind::Vibraslap, {58}}, {DrumKind::Bongo, {60, 61}}, {DrumKind::Conga, {62, 63, 64}},
        {DrumKind::Timbale, {65, 66}}, {DrumKind::Agogo, {67, 68}}, {DrumKind::Cabasa, {69}},
        {DrumKind::Maracas, {70}}, {DrumKind::Whistle, {71, 72}}, {DrumKind::Guiro, {73, 74}},
        {DrumKind::Claves, {75}}, {DrumKind::Woodblock, {76, 77}}, {DrumKind::Cuica, {78, 79}},
        {DrumKind::Triangle, {80, 81}}, {DrumKind::RimShot, {}}, {DrumKind::None, {}},
    };
    // clang-format on
    int notes = 0;
    for (const auto &[kind, gm] : expected) {
        // For each kind, GeneralMidiNotes must list exactly these notes in this order, and each of
        // those notes must read back as that kind.
        EXPECT_EQ(sounds::GeneralMidiNotes(kind), gm) << sounds::KindWords(kind);
        for (const int note : gm)
            EXPECT_EQ(KindOfGeneralMidiNote(note), kind) << note;
        notes += static_cast<int>(gm.size());
        // KindWords must be empty exactly for None and for no other kind.
        EXPECT_EQ(sounds::KindWords(kind).empty(), kind == DrumKind::None);
    }
    // The notes add up to 47, the General MIDI percussion range 35 to 81; RimShot and None have no
    // note of their own.
    EXPECT_EQ(notes, 81 - 35 + 1);
    // Notes below 35 or above 81, negative values and 128 included, read as None.
    for (const int outside : {-1, 0, 34, 82, 127, 128})
        EXPECT_EQ(KindOfGeneralMidiNote(outside), DrumKind::None) << outside;
}

// Ardour's own General MIDI map names every percussion note of General MIDI
// in words of its own ("Bass Drum 2", "Vibra Slap", "Low Tom 2" for the low
// floor tom): each must read as General MIDI's kind of that note, toms as
// some tom.
TEST(DrumKinds, ArdoursGeneralMidiMapReadsAsGeneralMidi)
{
    std::string path;
    // The search scans /usr/share for a directory with the checked prefix that holds
    // patchfiles/MIDI.midnam; if several qualify, the last one the iterator yields wins, and
    // directory_iterator's order is unspecified.
    for (const auto &entry : std::filesystem::directory_iterator("/usr/share"))
        if (entry.path().filename().string().rfind("ardour", 0) == 0
            && std::filesystem::exists(entry.path() / "patchfiles" / "MIDI.midnam"))
            path = (entry.path() / "patchfiles" / "MIDI.midnam").string();
    // The test fails rather than skips when no such file is installed.
    ASSERT_FALSE(path.empty()) << "no /usr/share/ardour*/patchfiles/MIDI.midnam: install Debian's ardour-data";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string document = text.str();
    // Only self-closing Note elements with Number before Name in exactly this form are matched; an
    // empty Name is allowed and must read as the note's kind.
    const std::regex note("<Note Number=\"([0-9]+)\" Name=\"([^\"]*)\"/>");
    const auto isTom = [](DrumKind kind) {
        return kind == DrumKind::HighTom || kind == DrumKind::MidTom || kind == DrumKind::LowTom
            || kind == DrumKind::FloorTom;
    };
    int read = 0;
    for (auto it = std::sregex_iterator(document.begin(), document.end(), note); it != std::sregex_iterator(); ++it) {
        // The first group matches digits only, so stoi always gets a number.
        const int number = std::stoi((*it)[1]);
        const DrumKind gm = KindOfGeneralMidiNote(number);
        const DrumKind named = KindOfSoundName((*it)[2].str());
        // Tom notes are checked loosely because the file's tom words do not follow General MIDI's
        // tom sizes; any tom kind passes.
        if (isTom(gm))
            EXPECT_TRUE(isTom(named)) << number << ' ' << (*it)[2];
        else
            EXPECT_EQ(named, gm) << number << ' ' << (*it)[2];
        ++read;
    }
    // 47 matches means one per General MIDI percussion note, as counted above; any other Note
    // entries in the file change this count.
    EXPECT_EQ(read, 47);
}

} // namespace
