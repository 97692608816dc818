// Prints the notes the fixture dump gives the pads of one setup, one line for
// each pad selector in the window's keyboard order: the pad's name, a tab,
// and the note's entry as the selector shows it. The Orca test expects to
// hear these.
//   velkaro_fixture_notes SETUP    (1-16)

// lib
#include "dump/dumptext.h"
#include "editor/notelist.h"
#include "tests/support/fixturedump.h"
#include "ui/shared/geometry.h"

// Std
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const int setup = argc == 2 ? std::atoi(argv[1]) : 0;
    if (setup < 1 || setup > dump::kSetupCount) {
        std::fprintf(stderr, "usage: velkaro_fixture_notes SETUP (1-%d)\n", dump::kSetupCount);
        return 2;
    }
    for (const ui::geometry::NamedPlace &pad : ui::geometry::kPadSelectors) {
        const int note = testsupport::FixtureNote(setup - 1, dump::PadIndex(pad.name));
        std::printf("%.*s\t%s\n", static_cast<int>(pad.name.size()), pad.name.data(),
                    editor::NoteEntries()[static_cast<std::size_t>(note)].c_str());
    }
    return 0;
}
