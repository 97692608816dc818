// Writes the test fixture dump to a file, as a MIDI monitor saves it, so the
// screenshot script has a realistic dump to load.

// lib
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"

// Std
#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FILE\n";
        return 2;
    }
    return testsupport::WriteFile(QString::fromLocal8Bit(argv[1]), testsupport::FixtureDumpFile()) ? 0 : 1;
}
