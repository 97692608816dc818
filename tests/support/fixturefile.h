#pragma once

// Qt
#include <QString>

// Std
#include <string_view>

namespace testsupport {

// Writes the bytes to the file at path exactly as given (no line end is
// added), making any missing folders on the way. False when any part of it
// fails, so callers can assert on it; every test, benchmark and tool that
// puts a file on disk for the editor writes it here.
bool WriteFile(const QString &path, std::string_view bytes);

// A file of that many bytes, all zero, which takes no room on disk (a sparse
// file): for files too large to write out. False when any part of it fails.
bool WriteSparseFile(const QString &path, qint64 size);

} // namespace testsupport
