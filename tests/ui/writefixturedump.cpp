// Writes the test fixture dump to a file, as a MIDI monitor saves it, so the
// screenshot script has a realistic dump to load.

// lib
#include "dump/dumptext.h"
#include "tests/support/fixturedump.h"

// Std
#include <fstream>
#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << dump::DumpFileContents(testsupport::FixtureDump());
    return out.good() ? 0 : 1;
}
