#include "bench/benchfiles.h"

// lib
#include "tests/support/fixturedump.h"

// Qt
#include <QFile>

// Std
#include <cstdio>
#include <cstdlib>

namespace bench {

std::string DumpLine(std::size_t bytes)
{
    const std::string dump = testsupport::FixtureDump();
    std::string line;
    line.reserve(bytes + dump.size());
    while (line.size() < bytes)
        line += dump;
    line.resize(bytes);
    return line;
}

void WriteFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace bench
