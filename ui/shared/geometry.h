#pragma once

// lib
#include "dump/dumptext.h"

// Qt
#include <QRect>
#include <QSize>

// Std
#include <array>
#include <cstddef>
#include <string_view>

// Where every control of both windows sits. The layout was drawn in twips
// (1440 to the inch), so 15 twips make one pixel at 96 dots per inch; every
// value here divides by 15 exactly. Nothing moves when a window is resized.
namespace ui::geometry {

constexpr int kTwipsPerPixel = 15;

// Left, top, width and height in twips, measured from the client area's
// top-left corner.
struct Place
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr int ToPixels(int twips)
{
    return twips / kTwipsPerPixel;
}

inline QRect ToPixels(const Place &place)
{
    return {ToPixels(place.left), ToPixels(place.top), ToPixels(place.width), ToPixels(place.height)};
}

inline QSize ClientSize(const Place &area)
{
    return {ToPixels(area.width), ToPixels(area.height)};
}

struct NamedPlace
{
    std::string_view name;
    Place place;
};

// ---- Form1 -----------------------------------------------------------------

// The strip below the instrument (from 8610 down) holds the MIDI controls at
// left 120-9720, in two rows, and the Overview button at the first row's
// right end; the sounds row lies under them.
constexpr Place kForm1Client = {0, 0, 11205, 10110};

constexpr int kSetupCount = 16;
static_assert(kSetupCount == dump::kSetupCount, "a setup button and a record button for every setup of the dump");

// The setup buttons and the record buttons beside them, top to bottom.
constexpr Place Option1(int index)
{
    return {120, 240 + 360 * index, 855, 375};
}
constexpr Place Command9(int index)
{
    return {960, 240 + 360 * index, 375, 375};
}

constexpr int kPadSelectorWidth = 2295;
constexpr int kPadSelectorHeight = 315;

// The pad selectors in keyboard order, each near its pad on the instrument.
constexpr std::array<NamedPlace, dump::kPadCount> kPadSelectors = {{
    {"T1", {5040, 960, kPadSelectorWidth, kPadSelectorHeight}},
    {"F2", {6000, 3000, kPadSelectorWidth, kPadSelectorHeight}},
    {"F1", {4680, 1560, kPadSelectorWidth, kPadSelectorHeight}},
    {"T2", {4080, 2160, kPadSelectorWidth, kPadSelectorHeight}},
    {"T3", {3600, 2760, kPadSelectorWidth, kPadSelectorHeight}},
    {"T4", {3120, 3360, kPadSelectorWidth, kPadSelectorHeight}},
    {"F3", {3240, 3840, kPadSelectorWidth, kPadSelectorHeight}},
    {"E1", {2760, 4320, kPadSelectorWidth, kPadSelectorHeight}},
    {"E2", {2280, 4680, kPadSelectorWidth, kPadSelectorHeight}},
    {"E3", {1920, 5040, kPadSelectorWidth, kPadSelectorHeight}},
    {"E4", {1560, 5400, kPadSelectorWidth, kPadSelectorHeight}},
    {"L1", {8400, 1080, kPadSelectorWidth, kPadSelectorHeight}},
    {"L2", {8400, 1560, kPadSelectorWidth, kPadSelectorHeight}},
    {"L3", {8400, 2040, kPadSelectorWidth, kPadSelectorHeight}},
    {"L4", {8400, 2520, kPadSelectorWidth, kPadSelectorHeight}},
    {"L5", {8400, 3000, kPadSelectorWidth, kPadSelectorHeight}},
    {"C1", {8160, 3480, kPadSelectorWidth, kPadSelectorHeight}},
    {"C2", {7680, 3960, kPadSelectorWidth, kPadSelectorHeight}},
    {"C3", {7080, 4440, kPadSelectorWidth, kPadSelectorHeight}},
    {"C4", {6480, 4920, kPadSelectorWidth, kPadSelectorHeight}},
    {"R1", {5760, 5280, kPadSelectorWidth, kPadSelectorHeight}},
    {"R2", {5280, 5640, kPadSelectorWidth, kPadSelectorHeight}},
    {"R3", {4800, 6000, kPadSelectorWidth, kPadSelectorHeight}},
    {"R4", {4320, 6360, kPadSelectorWidth, kPadSelectorHeight}},
}};

// Every placed name is a pad of the dump's pad order, and no pad is placed
// twice: with as many places as pads, each pad has a selector.
constexpr bool PlacesEveryPadOnce()
{
    for (std::size_t i = 0; i < kPadSelectors.size(); ++i) {
        int inPadOrder = 0;
        for (const std::string_view pad : dump::kPadOrder)
            inPadOrder += pad == kPadSelectors[i].name ? 1 : 0;
        if (inPadOrder != 1)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kPadSelectors[j].name == kPadSelectors[i].name)
                return false;
        }
    }
    return true;
}
static_assert(PlacesEveryPadOnce(), "the pad selectors must name every pad of dump::kPadOrder once");

// The pads from left to right as they lie on the instrument, the higher first
// where two share a left edge: the order in which a line of text names them.
constexpr std::array<std::string_view, dump::kPadCount> PadsLeftToRight()
{
    std::array<std::string_view, dump::kPadCount> names{};
    std::array<Place, dump::kPadCount> places{};
    for (std::size_t i = 0; i < kPadSelectors.size(); ++i) {
        std::size_t at = i;
        const Place &place = kPadSelectors[i].place;
        for (; at > 0; --at) {
            const Place &before = places[at - 1];
            if (before.left < place.left || (before.left == place.left && before.top < place.top))
                break;
            names[at] = names[at - 1];
            places[at] = places[at - 1];
        }
        names[at] = kPadSelectors[i].name;
        places[at] = place;
    }
    return names;
}

constexpr bool PadsLieAsTheDumpNamesThem()
{
    const auto names = PadsLeftToRight();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] != dump::kPadsLeftToRight[i])
            return false;
    return true;
}
static_assert(PadsLieAsTheDumpNamesThem(), "dump::kPadsLeftToRight must follow the pads' places on the picture");

// Pictures and labels, listed from the bottom of the stack to its top. The
// fill sits under the instrument picture and shows through its body.
constexpr Place kHalvorocolor = {1920, 120, 6615, 8055};
constexpr Place kImage3 = {1920, 120, 6675, 8055};
constexpr Place kLabel1 = {240, 7680, 1335, 255};
constexpr Place kLabel2 = {2040, 3120, 1215, 615};
constexpr Place kImage2 = {1680, 480, 1950, 2625};
constexpr Place kFilemessage = {4080, 7920, 2895, 495};
constexpr Place kStatus = {3960, 7080, 3135, 615};

// The colour buttons by number, Command1 first.
constexpr std::array<Place, 8> kColourButtons = {{
    {120, 7920, 255, 255},
    {360, 7920, 255, 255},
    {600, 7920, 255, 255},
    {840, 7920, 255, 255},
    {600, 8160, 255, 255},
    {120, 8160, 255, 255},
    {360, 8160, 255, 255},
    {840, 8160, 255, 255},
}};

constexpr Place kDrvDriver = {8760, 5880, 2295, 315};
constexpr Place kDirDirectoryList = {8760, 6240, 2295, 990};
constexpr Place kFilFileList = {8760, 7320, 2295, 870};
constexpr Place kNamebox = {8760, 8280, 2295, 285};
constexpr Place kCmdLoad = {7680, 6720, 975, 375};
constexpr Place kSave = {7680, 7200, 975, 375};
constexpr Place kHelp = {7680, 7680, 975, 375};
constexpr Place kQuit = {7680, 8160, 975, 375};
constexpr Place kOverview = {9840, 8700, 1245, 375};

// The MIDI strip along the bottom, left to right. It keeps to 120..9720 so
// that the corner to its right stays free for another button. Its second
// row plays the kit: Listen below the input list, the port and the channel
// to play notes to lined up with the row above.
constexpr Place kMidiStrip = {120, 8700, 9600, 855};
constexpr Place kMidiInputLabel = {120, 8760, 900, 255};
constexpr Place kMidiInputPorts = {1080, 8730, 2880, 315};
constexpr Place kReceive = {4080, 8700, 1080, 375};
constexpr Place kMidiOutputLabel = {5280, 8760, 900, 255};
constexpr Place kMidiOutputPorts = {6240, 8730, 2280, 315};
constexpr Place kSend = {8640, 8700, 1080, 375};
constexpr Place kPlayRow = {120, 9180, 9600, 375};
constexpr Place kListen = {1080, 9180, 1080, 375};
constexpr Place kPlayToLabel = {2280, 9240, 720, 255};
constexpr Place kPlayToPorts = {3000, 9210, 2160, 315};
constexpr Place kPlayChannelLabel = {5280, 9240, 900, 255};
constexpr Place kPlayChannel = {6240, 9210, 900, 315};
constexpr Place kHitLog = {7320, 9180, 1080, 375};
constexpr Place kLearn = {8520, 9180, 1080, 375};

// The sampler's map the pads are named by, under the MIDI strip, its
// controls in the columns of the strip's first row.
constexpr Place kSoundsRow = {120, 9660, 9600, 375};
constexpr Place kSoundsLabel = {120, 9720, 900, 255};
constexpr Place kSoundsList = {1080, 9690, 2880, 315};
constexpr Place kAddSounds = {4080, 9660, 1080, 375};
constexpr Place kFitSetup = {5280, 9660, 1080, 375};

// The no-sound mark of a pad: a badge centred on its selector's top-left
// corner, where it covers no other selector.
constexpr int kNoSoundMarkSize = 210;
constexpr Place NoSoundMark(const Place &selector)
{
    return {selector.left - kNoSoundMarkSize / 2, selector.top - kNoSoundMarkSize / 2, kNoSoundMarkSize,
            kNoSoundMarkSize};
}

constexpr bool Overlap(const Place &a, const Place &b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
        && b.top < a.top + a.height;
}

constexpr bool NoSoundMarksCoverNoOtherSelector()
{
    for (const NamedPlace &marked : kPadSelectors)
        for (const NamedPlace &other : kPadSelectors)
            if (other.name != marked.name && Overlap(NoSoundMark(marked.place), other.place))
                return false;
    return true;
}
static_assert(NoSoundMarksCoverNoOtherSelector(), "a pad's no-sound mark must leave every other selector clear");

// A place inside the strip, from a place in the window.
constexpr Place InMidiStrip(const Place &place)
{
    return {place.left - kMidiStrip.left, place.top - kMidiStrip.top, place.width, place.height};
}

// A place inside the strip's second row, from a place in the window.
constexpr Place InPlayRow(const Place &place)
{
    return {place.left - kPlayRow.left, place.top - kPlayRow.top, place.width, place.height};
}

// A place inside the sounds row, from a place in the window.
constexpr Place InSoundsRow(const Place &place)
{
    return {place.left - kSoundsRow.left, place.top - kSoundsRow.top, place.width, place.height};
}

// Pixel sizes the artwork is drawn for.
constexpr QSize kInstrumentPicture = {445, 537};
constexpr QSize kLogoPicture = {130, 175};
constexpr QSize kRecordPicture = {20, 20};
constexpr QSize kIconPicture = {16, 16};

// ---- formhelp --------------------------------------------------------------

constexpr Place kFormhelpClient = {0, 0, 9120, 5715};

constexpr Place kHelpTitle = {120, 120, 3855, 495};
constexpr Place kHelpLabel1 = {120, 720, 2775, 255};
constexpr Place kHelpLabel2 = {120, 1200, 7695, 495};
constexpr Place kHelpLabel3 = {120, 1920, 7695, 615};
constexpr Place kHelpLabel4 = {120, 2760, 7695, 495};
constexpr Place kHelpLabel5 = {120, 3480, 7695, 495};
constexpr Place kHelpLabel6 = {360, 4200, 6975, 735};

} // namespace ui::geometry
