// The sound maps' readers on files shaped as the samplers write them, on
// Velkaro's own exports, on every real patch file of Ardour and kit of
// Hydrogen that Debian installs, and on the files a map reader must refuse.

// lib
#include "daw/notenames.h"
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/messages.h"
#include "editor/setuptable.h"
#include "sounds/mapfile.h"
#include "sounds/soundmap.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Std
#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// GTest
#include <gtest/gtest.h>

namespace {

using sounds::MapKind;
using sounds::MapRead;
using sounds::NoteList;

// A list as a test expects it: the notes it names, with their sounds; every
// other note plays nothing.
struct ExpectedList
{
    // The list's own name as the file gives it. A list can share this name with another list in
    // the same file, so the name alone need not pick one.
    std::string name;
    // The name with its source put before it, for example the manufacturer and the first model
    // before a MIDI name list. ChooseList also accepts the title when a name is shared.
    std::string title;
    // Holds only the notes that play. A note missing here is expected to be silent, not to have an
    // empty name.
    std::map<int, std::string> sounds;
};

// Walks every note from 0 to kNoteCount - 1 and keeps only those for which playsNote is true. A
// comparison therefore ignores whatever text a silent note's slot holds, such as the empty name on
// note 83 in AsArdourKeepsThem.
std::map<int, std::string> SoundsOf(const NoteList &list)
{
    std::map<int, std::string> sounds;
    for (int note = 0; note < sounds::kNoteCount; ++note)
        if (list.playsNote(note))
            sounds[note] = list.sounds[static_cast<std::size_t>(note)];
    return sounds;
}

// Lists are compared by position, so the order in which a reader emits them is part of what is
// tested. An ASSERT failure here returns only from this helper; the calling test goes on to its
// next check.
void ExpectLists(const MapRead &read, const std::vector<ExpectedList> &expected)
{
    // Stops before any indexing when the read failed, and prints the reader's reason so a refusal
    // is visible in the failure.
    ASSERT_TRUE(read.ok) << read.reason;
    // The counts must match before lists[i] is indexed in the loop below.
    ASSERT_EQ(read.map.lists.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("list " + std::to_string(i));
        EXPECT_EQ(read.map.lists[i].name, expected[i].name);
        EXPECT_EQ(read.map.lists[i].title, expected[i].title);
        EXPECT_EQ(SoundsOf(read.map.lists[i]), expected[i].sounds);
    }
}

// The XML declaration and the public document type that the installed patch files open with, so
// the fixtures start the way real files do.
const std::string kArdourDoctype =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE MIDINameDocument PUBLIC \"-//MIDI Manufacturers Association//DTD MIDINameDocument 1.0//EN\" "
    "\"http://www.midi.org/dtds/MIDINameDocument10.dtd\">\n";

// Wraps the given device elements in a complete document with an Author element. The cases below
// then differ only in their devices.
std::string Midnam(const std::string &devices)
{
    return kArdourDoctype + "<MIDINameDocument>\n<Author>Test</Author>\n" + devices + "</MIDINameDocument>\n";
}

// ---------------------------------------------------------------------------
// MIDI Name Documents

struct MidnamCase
{
    // Becomes the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P, so it must be
    // a unique identifier.
    const char *name;
    std::string document;
    // The expected lists, in the order the reader must produce them.
    std::vector<ExpectedList> lists;
};

// GoogleTest calls PrintTo to show a parameter in failure messages. Printing only the name keeps
// whole XML documents out of the output.
void PrintTo(const MidnamCase &c, std::ostream *out)
{
    *out << c.name;
}

// Cases 0 and 1 are reused by ChoosingAList and ListsEveryNoteListSortedByTitle. Reordering them
// or changing their content changes what those tests expect.
std::vector<MidnamCase> MidnamCases()
{
    // Case 0 shows several rules. A patch that only refers to "Kit 1" adds no list of its own,
    // while a patch holding an unnamed inline list yields a list named after the patch ("Rock"). A
    // title uses only the first Model element. "&amp;" is read as "&". A list whose only note has
    // an empty name ("Empty") is absent from the result.
    return {
        {"SeveralDevicesAndLists",
         Midnam("<MasterDeviceNames><Manufacturer>Alesis</Manufacturer><Model>DM5</Model>\n"
                "<CustomDeviceMode Name=\"Default\"><ChannelNameSetAssignments>"
                "<ChannelNameSetAssign Channel=\"10\" NameSet=\"Drums\"/></ChannelNameSetAssignments>"
                "</CustomDeviceMode>\n"
                "<ChannelNameSet Name=\"Drums\"><AvailableForChannels><AvailableChannel Channel=\"10\"/>"
                "</AvailableForChannels><UsesNoteNameList Name=\"Kit 1\"/><PatchBank Name=\"Kits\"><PatchNameList>"
                "<Patch Number=\"1\" Name=\"One\"><UsesNoteNameList Name=\"Kit 1\"/></Patch>"
                "<Patch Number=\"2\" Name=\"Two\"><UsesNoteNameList Name=\"Kit 2\"/></Patch>"
                "</PatchNameList></PatchBank></ChannelNameSet>\n"
                "<NoteNameList Name=\"Kit 1\"><Note Number=\"36\" Name=\"Kick\"/>"
                "<Note Number=\"38\" Name=\"Snare &amp; Rim\"/></NoteNameList>\n"
                "<NoteNameList Name=\"Kit 2\"><Note Number=\"35\" Name=\"Big Kick\"/></NoteNameList>\n"
                "</MasterDeviceNames>\n"
                "<MasterDeviceNames><Manufacturer>Roland</Manufacturer><Model>TD-9</Model><Model>TD-9K</Model>\n"
                "<ChannelNameSet Name=\"Kit Set\"><AvailableForChannels><AvailableChannel Channel=\"10\"/>"
                "</AvailableForChannels><NoteNameList Name=\"Inline\"><Note Number=\"49\" Name=\"Crash\"/>"
                "</NoteNameList><PatchBank><PatchNameList>"
                "<Patch Number=\"1\" Name=\"Rock\"><NoteNameList><Note Number=\"51\" Name=\"Ride\"/></NoteNameList>"
                "</Patch></PatchNameList></PatchBank></ChannelNameSet>\n"
                "<NoteNameList Name=\"Kit 1\"><Note Number=\"40\" Name=\"E-Snare\"/></NoteNameList>\n"
                "</MasterDeviceNames>\n"),
         {{"Kit 1", "Alesis DM5: Kit 1", {{36, "Kick"}, {38, "Snare & Rim"}}},
          {"Kit 2", "Alesis DM5: Kit 2", {{35, "Big Kick"}}},
          {"Inline", "Roland TD-9: Inline", {{49, "Crash"}}},
          {"Rock", "Roland TD-9: Rock", {{51, "Ride"}}},
          {"Kit 1", "Roland TD-9: Kit 1", {{40, "E-Snare"}}}}},
        {"NotesInNoteGroups",
         Midnam("<MasterDeviceNames><Manufacturer>Alesis</Manufacturer><Model>DM5</Model>"
                "<NoteNameList Name=\"Standard Set\"><NoteGroup Name=\"Hi-Hat\">"
                "<Note Number=\"42\" Name=\"Brt Clsd\"/><Note Number=\"46\" Name=\"Brt Open\"/></NoteGroup>"
                "<Note Number=\"36\" Name=\"Kick\"/><NoteGroup Name=\"Toms\"><Note Number=\"45\" Name=\"Tom\"/>"
                "</NoteGroup></NoteNameList></MasterDeviceNames>"),
         {{"Standard Set",
           "Alesis DM5: Standard Set",
           {{36, "Kick"}, {42, "Brt Clsd"}, {45, "Tom"}, {46, "Brt Open"}}}}},
        // Ardour keeps one list of a name in a device, the later; its first
        // note name stays when a number comes twice; an empty name names
        // nothing (Ardour's Yamaha NP-V80 has one).
        {"AsArdourKeepsThem",
         Midnam("<MasterDeviceNames><Manufacturer>Roland</Manufacturer><Model>SC-88</Model>"
                "<NoteNameList Name=\"Room Set\"><Note Number=\"25\" Name=\"Snare Roll\"/></NoteNameList>"
                "<NoteNameList Name=\"Empty\"><Note Number=\"30\" Name=\"\"/></NoteNameList>"
                "<NoteNameList Name=\"Room Set\"><Note Number=\"27\" Name=\"High Q\"/>"
                "<Note Number=\"27\" Name=\"Second\"/><Note Number=\"83\" Name=\"\"/></NoteNameList>"
                "</MasterDeviceNames>"),
         {{"Room Set", "Roland SC-88: Room Set", {{27, "High Q"}}}}},
        {"ExtendingDeviceNames",
         Midnam("<ExtendingDeviceNames><Manufacturer>Roland</Manufacturer><Model>JV-1080</Model>"
                "<NoteNameList Name=\"Country Kit\"><Note Number=\"36\" Name=\"Kick\"/></NoteNameList>"
                "</ExtendingDeviceNames>"),
         {{"Country Kit", "Roland JV-1080: Country Kit", {{36, "Kick"}}}}},
    };
}

// Holds no state; it exists only so the cases can be run through TEST_P.
class MidnamReading : public testing::TestWithParam<MidnamCase>
{
};

TEST_P(MidnamReading, ReadsEveryListThatNamesANote)
{
    // Reads the document with the reader for this format directly.
    const MapRead read = sounds::ReadMidiNameDocument(GetParam().document);
    ExpectLists(read, GetParam().lists);
    // The map records which reader produced it.
    EXPECT_EQ(read.map.kind, MapKind::MidiNameDocument);
    // The same through the reader that tells the kind, whatever the name.
    ExpectLists(sounds::ReadSoundMap(GetParam().document, "kit.txt"), GetParam().lists);
}

// Uses each case's name as the test's name, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(RealShapedFiles, MidnamReading, testing::ValuesIn(MidnamCases()),
                         [](const testing::TestParamInfo<MidnamCase> &info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Velkaro's own exports read back

class OwnExports : public testing::Test
{
protected:
    // Runs before each test, so every test starts from the same fixture dump loaded into the
    // editor that m_table reads.
    void SetUp() override { m_editor.setDumpText(testsupport::FixtureDump()); }

    // Setup s's names as the Reaper export writes them, read by hand.
    std::map<int, std::string> ReaperLines(int setup) const
    {
        // Parses the Reaper export independently of the map readers, so the tests compare two
        // separate readings of the same setup.
        std::map<int, std::string> names;
        std::istringstream lines(daw::ReaperNoteNames(m_table, setup));
        std::string line;
        while (std::getline(lines, line)) {
            // Skips blank lines and lines starting with "#", the export's comment lines.
            if (line.empty() || line[0] == '#')
                continue;
            const std::size_t blank = line.find(' ');
            // Takes the digits before the first space as the note, and everything after that
            // space, spaces included, as the name.
            names[std::stoi(line.substr(0, blank))] = line.substr(blank + 1);
        }
        return names;
    }

    // m_editor is built from m_messages and m_box, and m_table from m_editor. Members initialise
    // in declaration order, so these declarations must stay in this order.
    editor::Messages m_messages;
    testsupport::RecordingBox m_box;
    editor::Editor m_editor{m_messages, m_box};
    editor::SetupTable m_table{m_editor};
};

TEST_F(OwnExports, MidiNameDocumentReadsBackAsItsSixteenSetups)
{
    // The file name passed to the exporter shows up in every list's title, and the ".midnam" name
    // handed to ReadSoundMap is an ordinary one.
    const MapRead read = sounds::ReadSoundMap(daw::MidiNameDocument(m_table, QStringLiteral("kit.syx")), "kit.midnam");
    ASSERT_TRUE(read.ok) << read.reason;
    // One list per setup, all 16 of them, in setup order.
    ASSERT_EQ(read.map.lists.size(), 16u);
    for (int setup = 0; setup < 16; ++setup) {
        SCOPED_TRACE("setup " + std::to_string(setup + 1));
        const NoteList &list = read.map.lists[static_cast<std::size_t>(setup)];
        EXPECT_EQ(list.name, "Setup " + std::to_string(setup + 1));
        EXPECT_EQ(list.title, "Halvoro (kit.syx): " + list.name);
        // Without this check, two empty maps would compare equal and the check below would pass
        // without testing anything.
        ASSERT_FALSE(ReaperLines(setup).empty());
        EXPECT_EQ(SoundsOf(list), ReaperLines(setup));
        // ChooseList returns a pointer into read.map.lists rather than a copy, so each setup's
        // unique name must lead back to exactly this element.
        EXPECT_EQ(sounds::ChooseList(read.map, list.name).list, &list);
    }
}

// Regression test: a note that every pad sends is named after all 24 pads,
// longer than a sampler names a sound; with a map's long sound after them the
// program refused to read its own export.
TEST_F(OwnExports, ANoteOfEveryPadUnderAMapReadsBack)
{
    // Writes the same two-character value into each pad's field of setup 0 by overwriting the two
    // bytes before FieldPosition. After this every pad names one note, and that note's name joins
    // all the pads.
    std::string text = m_editor.dumpText();
    for (int pad = 0; pad < dump::kPadCount; ++pad)
        text.replace(static_cast<std::size_t>(dump::FieldPosition(0, pad) - 1), 2, "24");
    m_editor.setDumpText(text);
    // A one-note sound map whose 80-byte sound for note 36 is appended after the pads in the
    // note's exported name.
    sounds::NoteList map;
    map.title = "Sampler: Kit";
    map.sounds[36] = std::string(80, 'k');
    m_table.setSoundNames(editor::SoundNames(map));

    const MapRead read = sounds::ReadSoundMap(daw::MidiNameDocument(m_table, QStringLiteral("kit.syx")), "kit.midnam");
    ASSERT_TRUE(read.ok) << read.reason;
    // Both exports must carry the same long name for note 36.
    EXPECT_EQ(read.map.lists[0].sounds[36], ReaperLines(0).at(36));
    // 94 bytes of pad names, one separator byte and the 80-byte sound make 175 bytes, which stays
    // within the 256-byte limit the readers enforce.
    EXPECT_EQ(read.map.lists[0].sounds[36].size(), 94u + 1 + 80);
}

TEST_F(OwnExports, ReaperNamesReadBackExactly)
{
    // Checks the first, a middle and the last setup.
    for (int setup : {0, 7, 15}) {
        // The same file name is used for every setup, so the list is always named "kit-setup-1":
        // the file name without its extension, with "Reaper: " added for the title.
        const MapRead read = sounds::ReadSoundMap(daw::ReaperNoteNames(m_table, setup), "kit-setup-1.txt");
        ExpectLists(read, {{"kit-setup-1", "Reaper: kit-setup-1", ReaperLines(setup)}});
    }
}

// ---------------------------------------------------------------------------
// Hydrogen kits

std::string Instrument(const std::string &id, const std::string &name, const std::string &outNote)
{
    // The instrument's name is the only name the reader should take. The midiOut elements are
    // written only when outNote is non-empty, matching kits that carry no notes.
    std::string xml = "<instrument><id>" + id + "</id><name>" + name + "</name><volume>1</volume>";
    if (!outNote.empty())
        xml += "<midiOutChannel>-1</midiOutChannel><midiOutNote>" + outNote + "</midiOutNote>";
    // A layer's and a component's own names are not the instrument's.
    xml += "<instrumentComponent><component_id>0</component_id><layer><name>layer</name>"
           "<filename>k.flac</filename></layer></instrumentComponent></instrument>";
    // One instrument element, meant to be concatenated with others inside Kit's instrumentList.
    return xml;
}

// With withNamespace the root gets a default namespace, which must not stop the reader from
// finding its elements. The "&amp;" in info is a predefined entity and must not be counted as a
// declared one.
std::string Kit(const std::string &name, const std::string &instruments, bool withNamespace = false)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<drumkit_info")
        + (withNamespace ? " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xmlns=\"http://www.hydrogen-music.org/drumkit\""
                         : "")
        + ">\n<name>" + name + "</name><author>A</author><info>Kit &amp; more</info>"
        + "<componentList><drumkitComponent><id>0</id><name>Main</name></drumkitComponent></componentList>"
        + "<instrumentList>" + instruments + "</instrumentList></drumkit_info>\n";
}

struct HydrogenCase
{
    // Used as the test's name, as in MidnamCase.
    const char *name;
    std::string kit;
    ExpectedList list;
};

void PrintTo(const HydrogenCase &c, std::ostream *out)
{
    *out << c.name;
}

// Instruments by position start at note 36, so of the 95 built here only positions 0 to 91 fit: 36
// + 91 = 127. Positions 92 to 94 would fall past 127 and are expected to be dropped.
std::vector<HydrogenCase> HydrogenCases()
{
    std::string many;
    for (int i = 0; i < 95; ++i)
        many += Instrument(std::to_string(i), "I" + std::to_string(i), "");
    std::map<int, std::string> manySounds;
    for (int i = 0; i < 92; ++i)
        manySounds[36 + i] = "I" + std::to_string(i);
    // In the positional case the ids 0, 10, 1 and 11 are ignored: positions 0 to 3 land on 36 to
    // 39, and position 2, which has an empty name, leaves 38 silent. In the case with notes, Stick
    // has id 9 and no note, so it lands on 36 + 9 = 45, and Agogo loses 56 to Cowbell, which came
    // first.
    return {
        // Without notes of their own: by position, whatever the ids say.
        {"WithoutNotesByPosition",
         Kit("Colombo",
             Instrument("0", "BassDrum", "") + Instrument("10", "Stick", "") + Instrument("1", "", "")
                 + Instrument("11", "Snare", "")),
         {"Colombo", "Hydrogen: Colombo", {{36, "BassDrum"}, {37, "Stick"}, {39, "Snare"}}}},
        // Every instrument on 60, the placeholder older Hydrogens saved.
        {"AllOnOneNoteByPosition",
         Kit("Audiophob", Instrument("0", "Kick", "60") + Instrument("1", "Snare", "60"), true),
         {"Audiophob", "Hydrogen: Audiophob", {{36, "Kick"}, {37, "Snare"}}}},
        // Notes of their own: on them, the first of a note winning, one
        // without a note on 36 + its id.
        {"WithNotesOfTheirOwn",
         Kit("Forzee",
             Instrument("0", "Kick", "35") + Instrument("1", "Tom", "41") + Instrument("2", "Cowbell", "56")
                 + Instrument("3", "Agogo", "56") + Instrument("9", "Stick", ""),
             true),
         {"Forzee", "Hydrogen: Forzee", {{35, "Kick"}, {41, "Tom"}, {45, "Stick"}, {56, "Cowbell"}}}},
        {"PastTheLastNote", Kit("Rumpf", many), {"Rumpf", "Hydrogen: Rumpf", manySounds}},
    };
}

class HydrogenReading : public testing::TestWithParam<HydrogenCase>
{
};

TEST_P(HydrogenReading, NamesTheNoteHydrogenPlaysEachInstrumentOn)
{
    const MapRead read = sounds::ReadHydrogenKit(GetParam().kit);
    ExpectLists(read, {GetParam().list});
    EXPECT_EQ(read.map.kind, MapKind::HydrogenKit);
    // Read again through the reader that detects the kind, under the usual kit file name.
    ExpectLists(sounds::ReadSoundMap(GetParam().kit, "drumkit.xml"), {GetParam().list});
}

INSTANTIATE_TEST_SUITE_P(RealShapedFiles, HydrogenReading, testing::ValuesIn(HydrogenCases()),
                         [](const testing::TestParamInfo<HydrogenCase> &info) { return info.param.name; });

// ---------------------------------------------------------------------------
// DrumGizmo maps and Reaper's names

TEST(DrumGizmoReading, SeveralNotesPerInstrumentAndInstrumentsPerNote)
{
    // Note 36 appears with KDrumL, KDrumR and KDrumL again. The expected name joins the first two
    // in the order first seen and drops the repeat. The entry with cc and no instr names no note.
    const std::string map = "<?xml version='1.0' encoding='UTF-8'?>\n<midimap>\n"
                            "  <map note=\"35\" instr=\"KDrumL\"/>\n  <map note=\"36\" instr=\"KDrumL\"/>\n"
                            "  <map note=\"36\" instr=\"KDrumR\"/>\n  <map note=\"36\" instr=\"KDrumL\"/>\n"
                            "  <map note=\"38\" instr=\"Snare\"/>\n  <map note=\"40\" instr=\"Snare\"/>\n"
                            "  <map note=\"51\" cc=\"4\"/>\n</midimap>\n";
    // The list's name comes from the file name without its extension.
    const ExpectedList expected{"Midimap_full",
                                "DrumGizmo: Midimap_full",
                                {{35, "KDrumL"}, {36, "KDrumL + KDrumR"}, {38, "Snare"}, {40, "Snare"}}};
    ExpectLists(sounds::ReadDrumGizmoMap(map, "Midimap_full.xml"), {expected});
    ExpectLists(sounds::ReadSoundMap(map, "Midimap_full.xml"), {expected});
}

TEST(ReaperReading, CommentsControllersAndLineEnds)
{
    // Starts with a UTF-8 byte order mark that must be skipped. The text mixes "\r\n" and "\n"
    // line ends, and the last line has none.
    const std::string text = "\xEF\xBB\xBF# MIDI note/CC name map\r\n"
                             "// a comment\r\n"
                             "\r\n"
                             "36 Kick\r\n"
                             "CC1 Mod Wheel\r\n"
                             "cc64 Sustain\r\n"
                             "38\tSnare - Center  \r\n"
                             "  40 E-Snare\n"
                             "36 Second Kick\n"
                             "41\n"
                             "42 Hi-Hat \xE2\x80\x93 Closed";
    // Of the lines in the text: "#" and "//" lines are comments; CC lines in either case are
    // dropped; a tab also separates a note from its name; the spaces before and after a line are
    // trimmed; the second 36 loses to the first; "41" has no name; the en dash stays as UTF-8.
    const ExpectedList expected{"Getgood",
                                "Reaper: Getgood",
                                {{36, "Kick"}, {38, "Snare - Center"}, {40, "E-Snare"}, {42, "Hi-Hat – Closed"}}};
    ExpectLists(sounds::ReadReaperNames(text, "Getgood.txt"), {expected});
    // Reaper's lines are read as such even under another name.
    ExpectLists(sounds::ReadSoundMap(text, "Getgood.map"), {expected});
}

// ---------------------------------------------------------------------------
// What is refused, and why

struct Refusal
{
    const char *name;
    // Fed unchanged to ReadSoundMap together with fileName. The extension alone never decides the
    // kind, as the .midnam and .syx cases show.
    std::string bytes;
    std::string fileName;
    // Compared exactly, so a change to the wording of a message must be made here too.
    std::string reason;
};

void PrintTo(const Refusal &r, std::ostream *out)
{
    *out << r.name;
}

// A document naming one note in list "L", used to test number and name limits one at a time.
std::string OneNote(const std::string &number, const std::string &name)
{
    return Midnam("<MasterDeviceNames><Manufacturer>M</Manufacturer><Model>X</Model>"
                  "<NoteNameList Name=\"L\"><Note Number=\""
                  + number + "\" Name=\"" + name + "\"/></NoteNameList></MasterDeviceNames>");
}

std::vector<Refusal> Refusals()
{
    // Three nested entity declarations that would expand to 10 × 10 × 10 = 1000 characters. It is
    // refused for declaring entities at all, whatever size the expansion would reach.
    const std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE MIDINameDocument [\n"
                               "<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
                               "<MIDINameDocument><Author>&c;</Author></MIDINameDocument>\n";
    // An external entity declared in a midimap's internal subset.
    const std::string external = "<?xml version=\"1.0\"?>\n<!DOCTYPE midimap [\n"
                                 "<!ENTITY secret SYSTEM \"file:///etc/passwd\">\n]>\n"
                                 "<midimap><map note=\"36\" instr=\"&secret;\"/></midimap>\n";
    // A parameter entity in a kit's internal subset. All three kinds of declaration get the same
    // refusal.
    const std::string parameter = "<?xml version=\"1.0\"?>\n<!DOCTYPE drumkit_info [\n"
                                  "<!ENTITY % remote SYSTEM \"http://example.invalid/x.dtd\">\n%remote;\n]>\n"
                                  "<drumkit_info><name>K</name></drumkit_info>\n";
    return {
        {"NoneOfTheKinds", "F0 69 10 00 F7\r\n", "kit.txt", "NOT A SOUND MAP"},
        {"BinaryDump", std::string("\xF0\x69\x10\x00\xF7", 5), "kit.syx", "NOT A SOUND MAP"},
        {"OtherXml", "<?xml version=\"1.0\"?>\n<html><body/></html>", "page.xml", "NOT A SOUND MAP"},
        {"Empty", "", "empty.midnam", "NOT A SOUND MAP"},
        {"BrokenXml", "<midimap>\n<map note=\"36\" instr=\"K\">\n</midimap>\n", "midimap.xml", "BROKEN XML AT LINE 3"},
        {"CutShortXml", OneNote("36", "Kick").substr(0, 300), "cut.midnam", "THE XML ENDS SHORT AT LINE 5"},
        {"OverTheSize", "# " + std::string(sounds::kMaxMapBytes, 'x'), "big.txt", "FILE OVER 4 MB"},
        {"MidnamNamingNoNote",
         Midnam("<MasterDeviceNames><Model>X</Model><NoteNameList Name=\"L\"/>"
                "</MasterDeviceNames>"),
         "x.midnam", "THE MAP NAMES NO NOTE"},
        {"ReaperNamingNoNote", "# MIDI note/CC name map\nCC1 Mod\n", "x.txt", "THE MAP NAMES NO NOTE"},
        {"HydrogenNamingNoNote", Kit("K", ""), "drumkit.xml", "THE MAP NAMES NO NOTE"},
        {"NoteOver127", OneNote("130", "Kick"), "x.midnam", "NOTE 130 IS OUTSIDE 0 TO 127"},
        {"NoteBelow0", "-1 Kick\n", "x.txt", "NOTE -1 IS OUTSIDE 0 TO 127"},
        {"NoteOfManyDigits", "<midimap><map note=\"99999999999999999999\" instr=\"K\"/></midimap>", "m.xml",
         "NOTE 999999999999\xE2\x80\xA6 IS OUTSIDE 0 TO 127"},
        {"NoteNotANumber", OneNote("C1", "Kick"), "x.midnam", "NOTE \"C1\" IS NOT A NUMBER"},
        {"NoteWithoutANumber", "<midimap><map instr=\"K\"/></midimap>", "m.xml", "NOTE \"\" IS NOT A NUMBER"},
        {"HydrogenNoteNotANumber", Kit("K", Instrument("0", "Kick", "sixty")), "drumkit.xml",
         "NOTE \"sixty\" IS NOT A NUMBER"},
        {"NameOf257Bytes", OneNote("36", std::string(257, 'k')), "x.midnam",
         "THE NAME OF NOTE 36 IS LONGER THAN 256 BYTES"},
        {"NameWithATab", OneNote("36", "Kick&#9;Left"), "x.midnam", "THE NAME OF NOTE 36 HOLDS A CONTROL CHARACTER"},
        {"NameWithALineEnd", Kit("K", Instrument("0", "Kick\nLeft", "")), "drumkit.xml",
         "THE NAME OF NOTE 36 HOLDS A CONTROL CHARACTER"},
        {"ReaperNameWithAControl", "36 Ki\x01ck\n", "x.txt", "THE NAME OF NOTE 36 HOLDS A CONTROL CHARACTER"},
        {"ReaperNameNotUtf8", "36 Caf\xE9\n", "x.txt", "THE NAME OF NOTE 36 IS NOT UTF-8 TEXT"},
        {"ReaperLineOfNoNote", "36 Kick\nhello\n", "x.txt", "LINE 2 NAMES NO NOTE"},
        {"TwoInstrumentsTooLongTogether",
         "<midimap><map note=\"36\" instr=\"" + std::string(128, 'a') + "\"/><map note=\"36\" instr=\""
             + std::string(128, 'b') + "\"/></midimap>",
         "m.xml", "THE NAME OF NOTE 36 IS LONGER THAN 256 BYTES"},
        {"KitWithoutAName", Kit("", Instrument("0", "Kick", "")), "drumkit.xml", "THE KIT HAS NO NAME"},
        {"EntityExpansionBomb", laughs, "bomb.midnam", "THE FILE DECLARES XML ENTITIES"},
        {"ExternalEntity", external, "midimap.xml", "THE FILE DECLARES XML ENTITIES"},
        {"ParameterEntity", parameter, "drumkit.xml", "THE FILE DECLARES XML ENTITIES"},
        // No document type: XML itself refuses it.
        {"UndeclaredEntity", Kit("&kit;", Instrument("0", "Kick", "")), "drumkit.xml", "BROKEN XML AT LINE 3"},
        // An external document type is never fetched, so its entities stay
        // unknown: the text that uses one is refused, not read without it.
        {"EntityOfAnExternalDocumentType",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE drumkit_info SYSTEM \"file:///etc/passwd\">\n"
             + Kit("K", Instrument("0", "Kick &secret;", "")).substr(39),
         "drumkit.xml", "THE FILE USES AN XML ENTITY IT DOES NOT DECLARE"},
    };
}

class Refusing : public testing::TestWithParam<Refusal>
{
};

TEST_P(Refusing, SaysWhy)
{
    // Every refusal goes through the reader that detects the kind, as a user's file would.
    const MapRead read = sounds::ReadSoundMap(GetParam().bytes, GetParam().fileName);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.reason, GetParam().reason);
    // A refused read carries no partial lists.
    EXPECT_TRUE(read.map.lists.empty());
}

// Names each test after its Refusal, as in the other suites.
INSTANTIATE_TEST_SUITE_P(BadFiles, Refusing, testing::ValuesIn(Refusals()),
                         [](const testing::TestParamInfo<Refusal> &info) { return info.param.name; });

TEST(Refusing, NameOfExactly256BytesIsKept)
{
    // The limit counts bytes, not characters, and a name of exactly 256 bytes is still accepted.
    const std::string name = std::string(254, 'k') + "\xC3\xA9"; // 256 bytes, 255 characters
    const MapRead read = sounds::ReadSoundMap(OneNote("36", name), "x.midnam");
    ASSERT_TRUE(read.ok) << read.reason;
    EXPECT_EQ(read.map.lists[0].sounds[36], name);
}

// ---------------------------------------------------------------------------
// Choosing a list

TEST(ChoosingAList, ByNameTitleOrTheOnlyOne)
{
    // Reuses case 0, whose lists are Kit 1, Kit 2, Inline, Rock and Kit 1 at indices 0 to 4.
    const MapRead several = sounds::ReadMidiNameDocument(MidnamCases()[0].document);
    ASSERT_TRUE(several.ok) << several.reason;
    const auto &lists = several.map.lists;

    // A name held by only one list picks that list.
    EXPECT_EQ(sounds::ChooseList(several.map, "Kit 2").list, &lists[1]);
    // A title picks the later "Kit 1", which its name alone could not.
    EXPECT_EQ(sounds::ChooseList(several.map, "Roland TD-9: Kit 1").list, &lists[4]);

    struct Case
    {
        std::string name;
        std::string reason;
    };
    // An empty name with several lists, a name shared by two lists, and a name that matches only
    // when case is ignored are each refused, with a reason listing what to name instead. Matching
    // is case-sensitive.
    for (const Case &c : std::vector<Case>{
             {"", "THE FILE HOLDS 5 NOTE LISTS: Kit 1, Kit 2, Inline, Rock, Kit 1; NAME ONE"},
             {"Kit 1", "2 NOTE LISTS ARE NAMED Kit 1: Alesis DM5: Kit 1, Roland TD-9: Kit 1; NAME ONE BY ITS TITLE"},
             {"kit 2", "NO NOTE LIST IS NAMED kit 2; THE FILE HOLDS Kit 1, Kit 2, Inline, Rock, Kit 1"},
         }) {
        // A refused choice gives a null list together with its reason.
        const sounds::ListChoice choice = sounds::ChooseList(several.map, c.name);
        EXPECT_EQ(choice.list, nullptr) << c.name;
        EXPECT_EQ(choice.reason, c.reason);
    }

    // With a single list, both an empty name and the list's name taken from the file pick it.
    const MapRead one = sounds::ReadReaperNames("36 Kick\n", "one.txt");
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(sounds::ChooseList(one.map, "").list, &one.map.lists[0]);
    EXPECT_EQ(sounds::ChooseList(one.map, "one").list, &one.map.lists[0]);
}

// ---------------------------------------------------------------------------
// Real files that Debian installs

std::vector<QString> Files(const QString &folder, const QString &pattern)
{
    // Only files matching the pattern, sorted by name. A folder that does not exist yields no
    // entries, so the callers skip their tests.
    std::vector<QString> paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        paths.push_back(dir.filePath(name));
    return paths;
}

// The system folder these tests read; the tests skip themselves when it is absent.
const QString kArdourPatches = QStringLiteral("/usr/share/ardour7/patchfiles");

TEST(RealFiles, EveryArdourPatchFileReadsOrNamesNoNote)
{
    // Each document must either read or be refused for naming no note; any other reason fails the
    // test.
    const std::vector<QString> paths = Files(kArdourPatches, QStringLiteral("*.midnam"));
    if (paths.empty())
        GTEST_SKIP() << "Ardour's patch files are not installed (Debian ardour-data)";
    int withNotes = 0;
    int lists = 0;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A plain byte search, independent of the reader, decides which of the two outcomes to
        // expect.
        const bool namesNotes = file.readAll().contains("<Note ");
        const MapRead read = sounds::ReadSoundMapFile(path);
        if (namesNotes) {
            ASSERT_TRUE(read.ok) << read.reason;
            ++withNotes;
            lists += static_cast<int>(read.map.lists.size());
        } else {
            // A document whose bytes contain no "<Note " must be refused with exactly this reason.
            EXPECT_EQ(read.reason, "THE MAP NAMES NO NOTE");
        }
    }
    // Ardour 7.3's files (Debian 12): 454 documents, 37 of them name notes,
    // in 513 NoteNameLists, 507 once a name given twice in a device counts
    // once.
    std::cout << paths.size() << " files, " << withNotes << " naming notes, " << lists << " note lists\n";
    // Only a lower bound, so installing more patch files does not break the test.
    EXPECT_GE(withNotes, 37);
}

TEST(RealFiles, ArdourFactsCheckedByHand)
{
    // When the folder is missing, the reader reports FOLDER NOT FOUND, and that reason is used as
    // the signal to skip.
    const MapRead dm5 = sounds::ReadSoundMapFile(kArdourPatches + QStringLiteral("/Alesis_DM5.midnam"));
    if (!dm5.ok && dm5.reason == "FOLDER NOT FOUND")
        GTEST_SKIP() << "Ardour's patch files are not installed (Debian ardour-data)";
    ASSERT_TRUE(dm5.ok) << dm5.reason;
    // The expected count of lists in this one file.
    EXPECT_EQ(dm5.map.lists.size(), 21u);
    const sounds::ListChoice standard = sounds::ChooseList(dm5.map, "Standard Set");
    ASSERT_NE(standard.list, nullptr) << standard.reason;
    EXPECT_EQ(standard.list->title, "Alesis DM5: Standard Set");
    // A note nested in a NoteGroup must still be named.
    EXPECT_EQ(standard.list->sounds[42], "Brt Clsd"); // inside a NoteGroup

    // Two lists named "Room Set": the later, as Ardour keeps it.
    const MapRead sc88 = sounds::ReadSoundMapFile(kArdourPatches + QStringLiteral("/Roland_SC_88.midnam"));
    ASSERT_TRUE(sc88.ok) << sc88.reason;
    const sounds::ListChoice room = sounds::ChooseList(sc88.map, "Room Set");
    ASSERT_NE(room.list, nullptr) << room.reason;
    EXPECT_FALSE(room.list->playsNote(25));
    EXPECT_EQ(room.list->sounds[27], "High Q");
}

TEST(RealFiles, EveryHydrogenKitReads)
{
    const QString kits = QStringLiteral("/usr/share/hydrogen/data/drumkits");
    // One kit per folder, each read from its drumkit.xml.
    const QStringList folders = QDir(kits).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (folders.isEmpty())
        GTEST_SKIP() << "Hydrogen's kits are not installed (Debian hydrogen-drumkits)";
    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const MapRead read = sounds::ReadSoundMapFile(kits + QLatin1Char('/') + folder
                                                      + QStringLiteral("/drumkit.xml"));
        ASSERT_TRUE(read.ok) << read.reason;
        // A kit always gives exactly one list, titled from its own name.
        ASSERT_EQ(read.map.lists.size(), 1u);
        EXPECT_EQ(read.map.kind, MapKind::HydrogenKit);
        EXPECT_EQ(read.map.lists[0].title, "Hydrogen: " + read.map.lists[0].name);
    }
    // Checked against the files: ForzeeStereo's instruments carry General
    // MIDI notes (its kick on 35); Colombo's ids are out of order and it
    // carries none, so its instruments go by position.
    const MapRead forzee = sounds::ReadSoundMapFile(kits + QStringLiteral("/ForzeeStereo/drumkit.xml"));
    // The kit's own name is taken from inside the file, not from its folder.
    ASSERT_TRUE(forzee.ok);
    EXPECT_EQ(forzee.map.lists[0].name, "Forzee Stereo Drumkit");
    EXPECT_EQ(forzee.map.lists[0].sounds[35], "Kick (Tama Superstar 22\")");
    EXPECT_EQ(forzee.map.lists[0].sounds[41], "Tom Low (Tama Superstar 16\")");
    // Checks, on a real file, the rule that instruments without notes go by position.
    const MapRead colombo = sounds::ReadSoundMapFile(kits + QStringLiteral("/ColomboAcousticDrumkit/drumkit.xml"));
    ASSERT_TRUE(colombo.ok);
    EXPECT_EQ(colombo.map.lists[0].sounds[36], "BassDrum");
    EXPECT_EQ(colombo.map.lists[0].sounds[37], "Stick");
}

// ---------------------------------------------------------------------------
// Files and folders

class MapFiles : public testing::Test
{
protected:
    // Joins a relative name to the temporary folder, which QTemporaryDir removes when the fixture
    // is destroyed.
    QString path(const QString &name) const { return m_folder.filePath(name); }
    QTemporaryDir m_folder;
};

TEST_F(MapFiles, ReadsWhatIsThereAndSaysWhyNot)
{
    const std::string midimap = "<midimap><map note=\"36\" instr=\"KDrumL\"/></midimap>";
    ASSERT_TRUE(testsupport::WriteFile(path(QStringLiteral("DRSKit/midimap.xml")), midimap));
    ASSERT_TRUE(testsupport::WriteFile(path(QStringLiteral("DRSKit/Midimap_no_whiskers.xml")), midimap));
    ASSERT_TRUE(testsupport::WriteFile(path(QStringLiteral("kit-setup-3.txt")), "36 Kick\n"));
    // A sparse file one byte over the limit, so the size is refused without writing the data.
    ASSERT_TRUE(testsupport::WriteSparseFile(path(QStringLiteral("huge.midnam")),
                                             static_cast<qint64>(sounds::kMaxMapBytes) + 1));

    struct Case
    {
        QString name;
        // An empty name means the read is expected to be refused, with reason below.
        std::string listName; // empty: refused
        std::string reason;
    };
    // A kit's midimap.xml takes its list name from the folder, while any other file name gives its
    // own stem. A missing file and a missing folder get different reasons, and a folder given as
    // the path gets its own.
    for (const Case &c : std::vector<Case>{
             // A kit's plain midimap.xml goes by the kit's folder.
             {QStringLiteral("DRSKit/midimap.xml"), "DRSKit", ""},
             {QStringLiteral("DRSKit/Midimap_no_whiskers.xml"), "Midimap_no_whiskers", ""},
             {QStringLiteral("kit-setup-3.txt"), "kit-setup-3", ""},
             {QStringLiteral("huge.midnam"), "", "FILE OVER 4 MB"},
             {QStringLiteral("gone.midnam"), "", "FILE NOT FOUND"},
             {QStringLiteral("nowhere/gone.midnam"), "", "FOLDER NOT FOUND"},
             {QStringLiteral("DRSKit"), "", "NAME IS A FOLDER"},
         }) {
        SCOPED_TRACE(c.name.toStdString());
        const MapRead read = sounds::ReadSoundMapFile(path(c.name));
        // A successful read carries an empty reason.
        EXPECT_EQ(read.reason, c.reason);
        // Success is expected exactly when a list name is given, so the list is indexed only after
        // a successful read.
        ASSERT_EQ(read.ok, !c.listName.empty());
        if (read.ok) {
            EXPECT_EQ(read.map.lists[0].name, c.listName);
        }
    }
}

TEST_F(MapFiles, ArdourFoldersOfEveryVersionSystemAndUser)
{
    // This user folder has patch files and is expected to be found.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("config/ardour8/patchfiles"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("config/ardour6")))); // no patch files: left out
    // Saved so the variable can be restored right after the call, before any check can fail and
    // leave it changed for later tests.
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    const std::vector<QString> folders = sounds::ArdourPatchFolders();
    qputenv("XDG_CONFIG_HOME", before);

    std::vector<QString> expected;
    // The system folder comes first, and only if it exists on this machine; the user folder
    // follows.
    if (QDir(kArdourPatches).exists())
        expected.push_back(kArdourPatches);
    expected.push_back(path(QStringLiteral("config/ardour8/patchfiles")));
    EXPECT_EQ(folders, expected);
}

TEST_F(MapFiles, ListsEveryNoteListSortedByTitle)
{
    // Two good documents in different folders. The broken document and the one whose only note has
    // an empty name give no lists, and the .txt file contributes none either.
    ASSERT_TRUE(testsupport::WriteFile(path(QStringLiteral("b/two.midnam")), MidnamCases()[0].document));
    ASSERT_TRUE(testsupport::WriteFile(path(QStringLiteral("a/one.midnam")), MidnamCases()[1].document));
    ASSERT_TRUE(testsupport::WriteFile(path(QStringLiteral("a/broken.midnam")), "<MIDINameDocument>"));
    ASSERT_TRUE(testsupport::WriteFile(path(QStringLiteral("a/none.midnam")), OneNote("36", "").c_str()));
    ASSERT_TRUE(testsupport::WriteFile(path(QStringLiteral("a/reaper.txt")), "36 Kick\n"));

    // Lists are merged from both folders and sorted by title across them, not by folder.
    const std::vector<sounds::OfferedList> offered = sounds::ListNoteLists(
        {path(QStringLiteral("a")), path(QStringLiteral("b"))});
    std::vector<std::string> seen;
    for (const sounds::OfferedList &list : offered)
        seen.push_back(list.title + " | " + list.name + " | " + std::to_string(list.notes) + " | "
                       + QDir(m_folder.path()).relativeFilePath(list.path).toStdString());
    // The name column is the list's name, except when two lists in one file share it: then the
    // title is offered, so it picks one list. The count column gives the number of notes named.
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "Alesis DM5: Kit 1 | Alesis DM5: Kit 1 | 2 | b/two.midnam",
                  "Alesis DM5: Kit 2 | Kit 2 | 1 | b/two.midnam",
                  "Alesis DM5: Standard Set | Standard Set | 4 | a/one.midnam",
                  "Roland TD-9: Inline | Inline | 1 | b/two.midnam",
                  "Roland TD-9: Kit 1 | Roland TD-9: Kit 1 | 1 | b/two.midnam",
                  "Roland TD-9: Rock | Rock | 1 | b/two.midnam",
              }));
    // Each offered name picks its list again.
    for (const sounds::OfferedList &list : offered) {
        const MapRead read = sounds::ReadSoundMapFile(list.path);
        const sounds::ListChoice choice = sounds::ChooseList(read.map, list.name);
        ASSERT_NE(choice.list, nullptr) << choice.reason;
        EXPECT_EQ(choice.list->title, list.title);
    }
}

TEST(RealFiles, ListingArdourOnTwoThreadsAtOnceGivesTheSame)
{
    if (!QDir(kArdourPatches).exists())
        GTEST_SKIP() << "Ardour's patch files are not installed (Debian ardour-data)";
    std::vector<sounds::OfferedList> first;
    std::vector<sounds::OfferedList> second;
    // second is written only by the other thread and read only after join, so the two calls share
    // no variable of the test.
    std::thread other([&second] { second = sounds::ListNoteLists({kArdourPatches}); });
    first = sounds::ListNoteLists({kArdourPatches});
    other.join();
    // Both calls must agree entry by entry, which they can only do if neither disturbs the other.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].title, second[i].title);
        EXPECT_EQ(first[i].notes, second[i].notes);
    }
    // The order checked is by title, ignoring case, the same order ListNoteLists returned above.
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end(), [](const auto &a, const auto &b) {
        return QString::fromStdString(a.title).compare(QString::fromStdString(b.title), Qt::CaseInsensitive) < 0;
    }));
}

} // namespace
