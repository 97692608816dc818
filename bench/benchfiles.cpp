/*
 * Builds benchmark input from the test fixture dump: DumpLine repeats the dump up to a byte count,
 * and WriteFile writes bytes through the test support writer, ending the process if that fails.
 */
#include "bench/benchfiles.h"

// lib
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"

// Std
#include <cstdio>
#include <cstdlib>

namespace bench {

std::string DumpLine(std::size_t bytes)
{
    const std::string dump = testsupport::FixtureDump();
    std::string line;
    // The loop can overshoot by up to one whole dump before the cut, so this much room avoids
    // growing the string again.
    line.reserve(bytes + dump.size());
    while (line.size() < bytes)
        line += dump;
    // The last repeat is cut mid-dump so the length is exactly bytes; with bytes 0 the line is
    // empty.
    line.resize(bytes);
    return line;
}

void WriteFile(const QString &path, const std::string &bytes)
{
    if (!testsupport::WriteFile(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace bench
