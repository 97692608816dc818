#pragma once

// Qt
#include <QString>

// Std
#include <string>

// Whole-file reads and atomic writes for dump files. Failures come back as a
// short upper-case reason for the status line, never as an exception.
namespace editor {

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

FileRead ReadWholeFile(const QString &path);

// A reason from the system in the status line's capitals, except every
// occurrence of path in it: upper-cased, "/home/me/Kit.txt" would name a file
// that is not there.
QString UpperCaseKeepingPath(const QString &reason, const QString &path);

// Writes through a temporary file in the target folder that is renamed over
// the target only once every byte is written and synced to disk (and, for a
// name that is new, the folder too), so a failed save leaves any existing
// file byte-identical and no temporary file behind. A link is followed: the
// file it names is replaced. Returns the reason on failure, an empty text on
// success.
QString WriteFileAtomically(const QString &path, const std::string &bytes);

// The reason WriteNewFileAtomically gives when the name is taken.
inline const QString kFileExists = QStringLiteral("FILE EXISTS");

// As WriteFileAtomically, for a file that must not replace anything: the
// finished file takes the name only if it is still free at that moment, so
// another program creating the same name meanwhile is never overwritten.
// A name taken (a file or even a dangling link) gives kFileExists.
QString WriteNewFileAtomically(const QString &path, const std::string &bytes);

} // namespace editor
