// lib
#include "dump/dumptext.h"
#include "sounds/fit.h"

// lib
#include <gtest/gtest.h>

// Std
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

using sounds::PadFit;

struct FitCase
{
    const char *name;
    // The map: note and sound, as a sampler names it.
    std::vector<std::pair<int, const char *>> map;
    // The setup: pad and note; every other pad has none.
    std::vector<std::pair<const char *, int>> setup;
    // Each pad of the setup as the fit leaves it: "E2 46 to 26" (changes),
    // "T1 36 fits", "T3 37 missing" (the map has no such kind), "R3 0 no drum".
    std::vector<std::string> expected;
};

std::string Describe(const char *pad, const PadFit &fit)
{
    std::string text = std::string(pad) + ' ' + std::to_string(fit.note);
    switch (fit.outcome) {
    case PadFit::Outcome::Changes:
        return text + " to " + std::to_string(fit.proposed);
    case PadFit::Outcome::Fits:
        return text + " fits";
    case PadFit::Outcome::KindMissing:
        return text + " missing";
    case PadFit::Outcome::NoDrum:
        return text + " no drum";
    }
    return text;
}

// A setup laid for General MIDI, as a drummer lays one: two kicks, two
// snares, the three hi-hats, six toms, two crashes, two rides and the rest.
// clang-format off
const std::vector<std::pair<const char *, int>> kGeneralMidiKit = {
    {"T1", 36}, {"T2", 38}, {"T3", 37}, {"T4", 40}, {"E1", 42}, {"E2", 46}, {"E3", 44}, {"E4", 50},
    {"C1", 48}, {"C2", 47}, {"C3", 45}, {"C4", 43}, {"F1", 41}, {"F2", 49}, {"F3", 57}, {"L1", 51},
    {"L2", 53}, {"L3", 59}, {"L4", 52}, {"L5", 55}, {"R1", 56}, {"R2", 39}, {"R3", 35},
};

const std::vector<FitCase> kCases = {
    // DrumGizmo's style of map: a kick on two notes, several notes for one
    // snare, the open hi-hat off General MIDI's note, a second crash on 52.
    {"DrumGizmo",
     {{35, "KDrumR"}, {36, "KDrumL"}, {37, "SnareRest"}, {38, "Snare"}, {40, "Snare"}, {42, "HihatClosed"},
      {26, "HihatOpen"}, {44, "HihatFoot"}, {48, "Tom1"}, {47, "Tom2"}, {45, "Tom3"}, {43, "FTom1"},
      {41, "FTom2"}, {49, "Crash1"}, {52, "Crash2"}, {51, "Ride"}, {53, "RideBell"}, {55, "Splash"}},
     kGeneralMidiKit,
     {"T1 36 fits", "T2 38 fits", "T3 37 missing", "T4 40 fits", "E1 42 fits", "E2 46 to 26", "E3 44 fits",
      "E4 50 to 48", "C1 48 fits", "C2 47 fits", "C3 45 fits", "C4 43 fits", "F1 41 fits", "F2 49 fits",
      "F3 57 to 52", "L1 51 fits", "L2 53 fits", "L3 59 to 51", "L4 52 missing", "L5 55 fits", "R1 56 missing",
      "R2 39 missing", "R3 35 fits", "R4 -1 no drum"}},
    // A Hydrogen kit without notes of its own: instrument n on note 36 + n
    // (the order of Hydrogen's GMRockKit).
    {"Hydrogen",
     {{36, "Kick"}, {37, "Stick"}, {38, "Snare Jazz"}, {39, "Hand Clap"}, {40, "Snare Rock"}, {41, "Tom Low"},
      {42, "Closed HH"}, {43, "Tom Mid"}, {44, "Pedal HH"}, {45, "Tom Hi"}, {46, "Open HH"}, {47, "Cowbell"},
      {48, "Ride Jazz"}, {49, "Crash"}, {50, "Ride Rock"}, {51, "Crash Jazz"}},
     kGeneralMidiKit,
     {"T1 36 fits", "T2 38 fits", "T3 37 fits", "T4 40 fits", "E1 42 fits", "E2 46 fits", "E3 44 fits",
      "E4 50 to 45", "C1 48 to 43", "C2 47 to 43", "C3 45 fits", "C4 43 fits", "F1 41 fits", "F2 49 fits",
      "F3 57 to 51", "L1 51 to 48", "L2 53 missing", "L3 59 to 50", "L4 52 missing", "L5 55 missing",
      "R1 56 to 47", "R2 39 fits", "R3 35 to 36", "R4 -1 no drum"}},
    // Ardour's map of a drum machine (Korg_Volca_Beats.midnam): ten sounds.
    {"Ardour drum machine",
     {{36, "Kick"}, {38, "Snare"}, {39, "Clap"}, {42, "Closed Hi-hat"}, {43, "Low Tom"}, {46, "Open Hi-hat"},
      {49, "Crash Cymbal"}, {50, "High Tom"}, {67, "Agog\xC3\xB4"}, {75, "Claves"}},
     {{"T1", 36}, {"T2", 40}, {"T3", 37}, {"E1", 42}, {"E2", 46}, {"E3", 44}, {"E4", 50}, {"C1", 47},
      {"C2", 45}, {"C3", 43}, {"F2", 57}, {"F3", 49}, {"L1", 51}, {"L2", 68}, {"L3", 76}, {"R1", 75},
      {"R2", 39}, {"R3", 0}, {"R4", 127}},
     {"T1 36 fits", "T2 40 to 38", "T3 37 missing", "T4 -1 no drum", "E1 42 fits", "E2 46 fits",
      "E3 44 missing", "E4 50 fits", "C1 47 missing", "C2 45 to 43", "C3 43 fits", "C4 -1 no drum",
      "F1 -1 no drum", "F2 57 to 49", "F3 49 fits", "L1 51 missing", "L2 68 to 67", "L3 76 missing",
      "L4 -1 no drum", "L5 -1 no drum", "R1 75 fits", "R2 39 fits", "R3 0 no drum", "R4 127 no drum"}},
    // Ardour's own General MIDI map names its toms by older words ("Low Tom
    // 2" on 41, the low floor tom): a General MIDI setup fits it as it is.
    {"Ardour General MIDI",
     {{35, "Bass Drum 2"}, {36, "Bass Drum 1"}, {37, "Side Stick/Rimshot"}, {38, "Snare Drum 1"},
      {39, "Hand Clap"}, {40, "Snare Drum 2"}, {41, "Low Tom 2"}, {42, "Closed Hi-hat"}, {43, "Low Tom 1"},
      {44, "Pedal Hi-hat"}, {45, "Mid Tom 2"}, {46, "Open Hi-hat"}, {47, "Mid Tom 1"}, {48, "High Tom 2"},
      {49, "Crash Cymbal 1"}, {50, "High Tom 1"}, {51, "Ride Cymbal 1"}, {52, "Chinese Cymbal"},
      {53, "Ride Bell"}, {54, "Tambourine"}, {55, "Splash Cymbal"}, {56, "Cowbell"}, {57, "Crash Cymbal 2"},
      {59, "Ride Cymbal 2"}},
     kGeneralMidiKit,
     {"T1 36 fits", "T2 38 fits", "T3 37 fits", "T4 40 fits", "E1 42 fits", "E2 46 fits", "E3 44 fits",
      "E4 50 fits", "C1 48 fits", "C2 47 fits", "C3 45 fits", "C4 43 fits", "F1 41 fits", "F2 49 fits",
      "F3 57 fits", "L1 51 fits", "L2 53 fits", "L3 59 fits", "L4 52 fits", "L5 55 fits", "R1 56 fits",
      "R2 39 fits", "R3 35 fits", "R4 -1 no drum"}},
    // Crashes and rides keep their order whatever notes the map gives them,
    // and a map with only one of a kind gives every rank its one note.
    {"order kept",
     {{20, "Crash L"}, {21, "Crash R"}, {22, "Ride"}, {23, "Ride 2"}, {24, "Tom Floor"}, {60, "Kick"}},
     {{"T1", 49}, {"T2", 57}, {"T3", 51}, {"T4", 59}, {"E1", 41}, {"E2", 43}, {"E3", 35}, {"E4", 36}},
     {"T1 49 to 20", "T2 57 to 21", "T3 51 to 22", "T4 59 to 23", "E1 41 to 24", "E2 43 to 24",
      "E3 35 to 60", "E4 36 to 60", "C1 -1 no drum", "C2 -1 no drum", "C3 -1 no drum", "C4 -1 no drum",
      "F1 -1 no drum", "F2 -1 no drum", "F3 -1 no drum", "L1 -1 no drum", "L2 -1 no drum", "L3 -1 no drum",
      "L4 -1 no drum", "L5 -1 no drum", "R1 -1 no drum", "R2 -1 no drum", "R3 -1 no drum", "R4 -1 no drum"}},
};
// clang-format on

class FitSetupTest : public testing::TestWithParam<FitCase>
{
};

TEST_P(FitSetupTest, ProposesTheMapsNoteOfEachPadsKind)
{
    const FitCase &fitCase = GetParam();
    sounds::NoteList map;
    for (const auto &[note, sound] : fitCase.map)
        map.sounds[static_cast<std::size_t>(note)] = sound;
    std::array<int, dump::kPadCount> notes;
    notes.fill(-1);
    for (const auto &[pad, note] : fitCase.setup)
        notes[static_cast<std::size_t>(dump::PadIndex(pad))] = note;

    const std::array<PadFit, dump::kPadCount> fits = sounds::FitSetup(notes, map);

    // Read in the pads' own order, T1 to R4, as the expected lines are.
    std::vector<std::string> described;
    for (const char family : std::string("TECFLR"))
        for (char number = '1'; number <= '5'; ++number) {
            const std::string pad{family, number};
            const int index = dump::PadIndex(pad);
            if (index >= 0)
                described.push_back(Describe(pad.c_str(), fits[static_cast<std::size_t>(index)]));
        }
    EXPECT_EQ(described, fitCase.expected);

    // Whatever does not change keeps its note; only a change proposes another.
    for (const PadFit &fit : fits) {
        EXPECT_EQ(fit.proposed != fit.note, fit.outcome == PadFit::Outcome::Changes);
        if (fit.outcome == PadFit::Outcome::Changes) {
            EXPECT_TRUE(map.playsNote(fit.proposed));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, FitSetupTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FitCase> &info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

TEST(FitSetup, AnEmptyMapLeavesEveryDrumMissing)
{
    std::array<int, dump::kPadCount> notes;
    notes.fill(38);
    notes[3] = 200; // a note no field can hold is no note
    const auto fits = sounds::FitSetup(notes, sounds::NoteList{});
    for (std::size_t pad = 0; pad < fits.size(); ++pad) {
        if (pad == 3) {
            EXPECT_EQ(fits[pad].outcome, PadFit::Outcome::NoDrum);
            EXPECT_EQ(fits[pad].proposed, -1);
        } else {
            EXPECT_EQ(fits[pad].outcome, PadFit::Outcome::KindMissing);
            EXPECT_EQ(fits[pad].kind, sounds::DrumKind::Snare);
            EXPECT_EQ(fits[pad].proposed, 38);
        }
    }
}

} // namespace
