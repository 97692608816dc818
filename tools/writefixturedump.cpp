// Writes the test fixture dump to a file, as a MIDI monitor saves it, so the
// screenshot script has a realistic dump to load; with --backup, the same
// dump as a received backup (.syx bytes) with a few pads holding other
// notes, for a comparison to find.

// lib
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"

// Std
#include <cstring>
#include <iostream>

namespace {

// Setup (0-based), pad index in the dump's order, note.
constexpr int kBackupChanges[][3] = {{4, 0, 38}, {4, 5, 42}, {10, 23, 49}};

std::string Backup()
{
    std::string bytes = testsupport::FixtureDumpBytes();
    for (const auto &change : kBackupChanges)
        bytes[static_cast<std::size_t>(58 * change[0] + 11 + 2 * change[1])] = static_cast<char>(change[2]);
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool backup = argc == 3 && std::strcmp(argv[1], "--backup") == 0;
    if (argc != 2 && !backup) {
        std::cerr << "usage: " << argv[0] << " [--backup] FILE\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    return testsupport::WriteFile(path, backup ? Backup() : testsupport::FixtureDumpFile()) ? 0 : 1;
}
