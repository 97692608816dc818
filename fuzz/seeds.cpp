// Writes the seed corpus of every fuzz target, made from the test fixture
// dump and a few hand-written cases:
//   velkaro_fuzz_seeds <folder>   gives <folder>/<target>/<seed>

// lib
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"

// Std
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
        && Write(root / "loadsave", LoadSaveSeeds());
    return ok ? 0 : 1;
}
