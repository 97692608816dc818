#pragma once

// Qt
#include <QString>

// Std
#include <cstddef>
#include <string>

namespace bench {

// One line of hex pairs of about the given size that loads and verifies: the
// fixture dump repeated, so it starts "F0 69 " and every field is good.
std::string DumpLine(std::size_t bytes);

// Writes the bytes to a file; aborts the run when that fails.
void WriteFile(const QString &path, const std::string &bytes);

} // namespace bench
