#pragma once

// Qt
#include <QString>

// Std
#include <string>

namespace files {

struct FileRead
{
    bool ok = false;
    std::string bytes;
    QString reason; // set when !ok
};

// A dump takes a few kilobytes. A file of gigabytes (a disk image picked by
// mistake) is refused before reading: read whole, it could end the program on
// std::bad_alloc.
constexpr qint64 kMaxReadBytes = qint64{1} << 30;

// The whole of a regular file at a held path (files/systempath.h), or why not. Half a file is never given: a
// read that fails part way fails the whole.
FileRead ReadWholeFile(const QString &path);

} // namespace files
