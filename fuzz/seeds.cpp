// Writes the seed corpus of every fuzz target, made from the test fixture
// dump and a few hand-written cases:
//   velkaro_fuzz_seeds <folder>   gives <folder>/<target>/<seed>

// lib
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"

// Std
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Seeds = std::vector<std::pair<const char *, std::string>>;

const std::string kBom = "\xEF\xBB\xBF";

// The setup-command fuzzer reads, from the end of its input, the number of
// commands (1 + byte % 24) and then a script of 72 bytes; what is left in
// front is the dump text. Script bytes are read in the order written here:
// 0 s = show, 1 s = record (setup s - 2 for s < 20), 3 = choose a note on
// every pad.
std::string Commands(const std::string &text, std::initializer_list<int> script, int commands)
{
    std::string bytes = text;
    std::string tail(72, '\0');
    std::size_t i = 0;
    for (const int b : script)
        tail[i++] = static_cast<char>(b);
    return bytes + tail + static_cast<char>(commands - 1);
}

Seeds ReadDumpTextSeeds()
{
    const std::string dump = testsupport::FixtureDump();
    return {
        {"fixture_crlf", dump + "\r\n"},
        {"fixture_bom_lf", kBom + dump + "\n"},
        {"blank_lines_first", "\r\n\n \t" + dump + "\r\nsecond line\r\n"},
        {"quoted", "\"F0 69 10, 2A\"\r\n"},
        {"unclosed_quote", "\"F0 69 10\r\nF7\r\n"},
        {"comma", "F0 69,10 F7\r\n"},
        {"lone_cr", "F0 69 10\rF7"},
        {"empty", ""},
        {"binary", testsupport::FixtureDumpBytes()},
    };
}

Seeds HexConversionSeeds()
{
    return {
        {"7F", "7F"},
        {"7f", "7f"},
        {"00", "00"},
        {"5", "5"},
        {"G1", "G1"},
        {"blank", " "},
        {"ceiling", "7FFFFFFF"},
        {"over", "180000000"},
        {"empty", ""},
        {"int16", "\xFF\x7F"},
    };
}

Seeds SetupCommandSeeds()
{
    const std::string dump = testsupport::FixtureDump();
    return {
        {"record_show_setup1", Commands(dump, {3, 1, 2, 0, 2}, 3)},
        {"record_show_setup16", Commands(dump, {3, 1, 17, 0, 17}, 3)},
        {"record_2782", Commands(dump.substr(0, 2782), {3, 1, 17, 0, 17}, 3)},
        {"shifted_show", Commands(" " + dump, {0, 2, 0, 17}, 2)},
        {"empty_record", Commands("", {3, 1, 2}, 2)},
        {"lower_case_show", Commands("f0 69 7f 0a", {0, 2, 1, 2}, 2)},
        {"outside_setups", Commands(dump, {0, 0, 1, 18, 0, 19}, 3)},
    };
}

// The load/save fuzzer reads a name length, the name to save under as well,
// then the file's bytes.
std::string Named(const std::string &name, const std::string &bytes)
{
    return static_cast<char>(name.size()) + name + bytes;
}

Seeds LoadSaveSeeds()
{
    const std::string dump = testsupport::FixtureDump();
    return {
        {"fixture_crlf", Named("copy.txt", dump + "\r\n")},
        {"fixture_bom_lf", Named("dump.txt", kBom + dump + "\n")},
        {"lower_case", Named("l\xC3\xA4rm.txt", "f0 69 10 f7\r\n")},
        {"other_maker", Named(" ", "F0 41 10 F7 \r\n")},
        {"only_crlf", Named("x", "\r\n")},
        {"empty", Named("", "")},
        {"quoted", Named("..", "\"F0 69 10 F7\"\r\n")},
        {"binary", Named("dump.syx", testsupport::FixtureDumpBytes())},
        {"binary_short", Named(".", "\xF0\x69")},
        {"nul", Named(std::string("a\0b", 3), std::string("F0\0 69\0", 7))},
        {"long_name", Named(std::string(100, '\xFF'), dump + "\r\n")},
    };
}

// The MIDI stream fuzzer reads records: a control byte 00-7F and that many
// bytes of noise less one; 80-BF n for the next 1 + n * n / 4 bytes of the
// dump; C0-C5 a real-time byte (F8 FA FB FC FE FF), C6 the message handed
// over, C7 the owning thread taking what came, C8 and C9 floods.
class Stream
{
public:
    Stream &noise(const std::string &bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); i += 128) {
            const std::string piece = bytes.substr(i, 128);
            m_bytes += static_cast<char>(piece.size() - 1);
            m_bytes += piece;
        }
        return *this;
    }

    Stream &dump(std::size_t count)
    {
        while (count > 0) {
            int n = 63;
            while (1 + static_cast<std::size_t>(n * n / 4) > count)
                --n;
            m_bytes += static_cast<char>(0x80 + n);
            count -= 1 + static_cast<std::size_t>(n * n / 4);
        }
        return *this;
    }

    Stream &realTime(int which) { return control(0xC0 + which); }
    Stream &clock() { return realTime(0); }
    Stream &handOver() { return control(0xC6); }
    Stream &take() { return control(0xC7); }
    Stream &tooLong() { return control(0xC8); }
    Stream &overrun() { return control(0xC9); }

    const std::string &bytes() const { return m_bytes; }

private:
    Stream &control(int byte)
    {
        m_bytes += static_cast<char>(byte);
        return *this;
    }

    std::string m_bytes;
};

std::string Hex(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

Seeds MidiStreamSeeds()
{
    const std::size_t size = testsupport::FixtureDumpBytes().size();
    const std::string foreign = Hex({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    const std::string shortHalvoro = Hex({0xF0, 0x69, 0x01, 0x02, 0x03, 0x04, 0x05, 0xF7});
    const std::string note = Hex({0x90, 0x24, 0x7F});

    // JACK hands each message on whole; ALSA hands a SysEx on in pieces
    // wherever clock comes in between.
    Stream jack;
    jack.clock().handOver().noise(note).handOver().realTime(4).handOver().noise(foreign).handOver();
    jack.dump(size).handOver().take();
    Stream alsa;
    for (std::size_t sent = 0; sent < size; sent += 200)
        alsa.dump(std::min<std::size_t>(200, size - sent)).clock().handOver().take();
    Stream byteByByte;
    for (std::size_t sent = 0; sent < size; ++sent) {
        byteByByte.dump(1).realTime(static_cast<int>(sent % 6)).handOver();
        if (sent % 100 == 0)
            byteByByte.take();
    }
    Stream shortFirst;
    shortFirst.noise(shortHalvoro).handOver().take().dump(size);
    Stream brokenOff;
    brokenOff.noise(Hex({0xF0, 0x69}) + std::string(100, '\x22') + note).handOver().take().dump(size);
    Stream halfFirst;
    halfFirst.noise(testsupport::FixtureDumpBytes().substr(0, 400)).handOver().take().dump(size);
    Stream floods;
    floods.noise(Hex({0xF0, 0x69, 0x01})).handOver().tooLong().take().overrun().noise(note).dump(size);
    Stream twice;
    twice.dump(size).noise(testsupport::FixtureDumpBytes()).handOver().take();
    Stream tail;
    tail.dump(size).noise(shortHalvoro + foreign + note).handOver();
    return {
        {"empty", ""},
        {"jack", jack.bytes()},
        {"alsa_pieces", alsa.bytes()},
        {"byte_by_byte", byteByByte.bytes()},
        {"short_halvoro_first", shortFirst.bytes()},
        {"broken_off_first", brokenOff.bytes()},
        {"half_dump_first", halfFirst.bytes()},
        {"floods_first", floods.bytes()},
        {"dump_twice", twice.bytes()},
        {"more_after_the_dump", tail.bytes()},
    };
}

// The MIDI parser fuzzers read a flags byte (bit 2 the stream fed in pieces
// is interrupted, bits 3-7 the number of piece lengths at the end), where it
// is interrupted (byte * size / 255), the stream, then the piece lengths
// (fuzz/parserinput.h).
constexpr int kInterrupted = 4;

std::string Parser(int flags, int interruptAt, const std::string &stream, std::initializer_list<int> pieces)
{
    std::string bytes = Hex({flags | static_cast<int>(pieces.size() << 3), interruptAt}) + stream;
    for (const int length : pieces)
        bytes += static_cast<char>(length);
    return bytes;
}

// SysEx assembler flags: bit 0 a SysEx past the limit under way first, bit 1
// dropOpen() rather than reset() where the stream is interrupted.
Seeds SysexAssemblerSeeds()
{
    const std::string dump = testsupport::FixtureDumpBytes();
    return {
        {"empty", ""},
        {"halvoro_in_pieces",
         Parser(kInterrupted, 128, Hex({0xF8}) + dump.substr(0, 120) + Hex({0xF7, 0xFE}), {1, 50, 0, 60, 3})},
        {"real_time_inside", Parser(0, 60, Hex({0xF0, 0x69, 0xF8, 0x01, 0xFE, 0xFA, 0x02, 0xFC, 0xFF, 0xF7}), {3, 1})},
        {"notes_around",
         Parser(2 | kInterrupted, 200, Hex({0x90, 0x24, 0x7F, 0xF0, 0x69, 0xF7, 0x80, 0x24, 0x00}), {4})},
        {"note_breaks_it_off", Parser(0, 128, Hex({0xF0, 0x69, 0x01, 0x90, 0x24, 0x7F, 0xF7}), {})},
        {"new_start_breaks_it_off",
         Parser(2 | kInterrupted, 100, Hex({0xF0, 0x69, 0x01, 0xF0, 0x69, 0x02, 0xF7}), {2, 2})},
        {"stalled", Parser(2 | kInterrupted, 200, Hex({0xF0, 0x7E, 0x7F, 0x06}), {1})},
        {"stray_end_and_data", Parser(0, 0, Hex({0xF7, 0x01, 0x02, 0x7F, 0xF0, 0xF7}), {})},
        {"over_limit_ended", Parser(1, 128, Hex({0x11, 0xF7, 0xF0, 0x69, 0xF7}), {1})},
        {"over_limit_new_start", Parser(1, 0, Hex({0xF0, 0x69, 0x02, 0xF7}), {})},
        {"over_limit_dropped", Parser(3 | kInterrupted, 128, Hex({0x11, 0xF8, 0x22}), {})},
    };
}

// Channel message flags: bit 0 a Note On (else a Note Off) and bit 1
// velocity 0 (else 64) for the note fed after the stream.
Seeds ChannelMessageSeeds()
{
    return {
        {"empty", ""},
        {"note_on_channel_10", Parser(1, 0x12, Hex({0x99, 0x24, 0x60}), {})},
        {"running_status", Parser(1 | kInterrupted, 128, Hex({0x99, 0x24, 0x60, 0x26, 0x50, 0x24, 0x00}), {4, 1})},
        {"real_time_inside",
         Parser(0, 90, Hex({0xF8, 0x99, 0xF8, 0x24, 0xFE, 0x60, 0xF8, 0x26, 0xFA, 0x50, 0xFC}), {2, 0, 5})},
        {"one_data_byte_kinds", Parser(3, 200, Hex({0xC9, 0x05, 0xD9, 0x40, 0x99, 0x24, 0x60}), {3})},
        {"controllers_and_pitch",
         Parser(1, 60, Hex({0xB9, 0x04, 0x7F, 0xE0, 0x00, 0x40, 0xA9, 0x24, 0x10}), {1, 1, 1})},
        {"sysex_between",
         Parser(kInterrupted, 150, Hex({0x99, 0x24, 0x60, 0xF0, 0x69, 0x24, 0x60, 0xF7, 0x26, 0x60}), {6})},
        {"system_common",
         Parser(1, 128, Hex({0x99, 0x24, 0x60, 0xF2, 0x10, 0x20, 0x26, 0x60, 0xF3, 0x02, 0xF6, 0x24, 0x60}), {})},
        {"stray_data_first", Parser(1, 30, Hex({0x24, 0x60, 0x99, 0x26, 0x60}), {1})},
        {"status_cuts_off", Parser(kInterrupted, 100, Hex({0x99, 0x24, 0x89, 0x24, 0x40}), {2})},
    };
}

// The sound map fuzzer reads a reader byte first (0 and 1 tell the kind,
// 2-5 one reader each), then the file.
std::string Map(int reader, const std::string &bytes)
{
    return static_cast<char>(reader) + bytes;
}

Seeds SoundMapSeeds()
{
    const std::string midnam =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE MIDINameDocument PUBLIC \"-//MIDI Manufacturers "
        "Association//DTD MIDINameDocument 1.0//EN\" \"http://www.midi.org/dtds/MIDINameDocument10.dtd\">\n"
        "<MIDINameDocument><Author>A</Author><MasterDeviceNames><Manufacturer>Alesis</Manufacturer>"
        "<Model>DM5</Model><ChannelNameSet Name=\"Set\"><UsesNoteNameList Name=\"Kit 1\"/><PatchBank>"
        "<PatchNameList><Patch Number=\"1\" Name=\"P\"><NoteNameList><Note Number=\"51\" Name=\"Ride\"/>"
        "</NoteNameList></Patch></PatchNameList></PatchBank></ChannelNameSet>"
        "<NoteNameList Name=\"Kit 1\"><NoteGroup Name=\"G\"><Note Number=\"36\" Name=\"Kick &amp; Sub\"/>"
        "</NoteGroup><Note Number=\"38\" Name=\"Snare\"/></NoteNameList></MasterDeviceNames>"
        "<ExtendingDeviceNames><Model>X</Model><NoteNameList Name=\"Kit 1\"><Note Number=\"40\" Name=\"E\"/>"
        "</NoteNameList></ExtendingDeviceNames></MIDINameDocument>\n";
    const std::string kit = "<drumkit_info xmlns=\"http://www.hydrogen-music.org/drumkit\"><name>Kit</name>"
                            "<instrumentList><instrument><id>0</id><name>Kick</name><midiOutNote>35</midiOutNote>"
                            "<layer><name>l</name></layer></instrument><instrument><id>3</id><name>Snare</name>"
                            "</instrument></instrumentList></drumkit_info>";
    const std::string midimap = "<midimap><map note=\"36\" instr=\"KDrumL\"/><map note=\"36\" instr=\"KDrumR\"/>"
                                "<map note=\"38\" instr=\"Snare\"/></midimap>";
    const std::string reaper = "# MIDI note/CC name map\r\n36 Kick\r\nCC1 Mod\r\n38\tSnare\r\n";
    const std::string bomb = "<!DOCTYPE midimap [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                             "<midimap><map note=\"36\" instr=\"&b;\"/></midimap>";
    return {
        {"midnam", Map(1, midnam)},   {"midnam_alone", Map(2, midnam)},
        {"hydrogen", Map(1, kit)},    {"hydrogen_alone", Map(3, kit)},
        {"midimap", Map(1, midimap)}, {"midimap_alone", Map(4, midimap)},
        {"reaper", Map(0, reaper)},   {"reaper_alone", Map(5, reaper)},
        {"entities", Map(1, bomb)},   {"cut", Map(2, midnam.substr(0, 400))},
    };
}

bool Write(const fs::path &folder, const Seeds &seeds)
{
    for (const auto &[name, bytes] : seeds) {
        if (!testsupport::WriteFile(QString::fromStdString((folder / name).string()), bytes))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const bool ok = Write(root / "readdumptext", ReadDumpTextSeeds())
        && Write(root / "hexconversion", HexConversionSeeds()) && Write(root / "setupcommands", SetupCommandSeeds())
        && Write(root / "loadsave", LoadSaveSeeds()) && Write(root / "midistream", MidiStreamSeeds())
        && Write(root / "sysexassembler", SysexAssemblerSeeds())
        && Write(root / "channelmessages", ChannelMessageSeeds()) && Write(root / "soundmaps", SoundMapSeeds());
    return ok ? 0 : 1;
}
