#pragma once

// Qt
#include <QString>
#include <QStringList>

namespace files {

// The names of the dump files in folder that a dump can be compared with:
// every regular file whose first bytes are a Halvoro dump's, as a binary
// .syx file (F0 69) or as text whose first item starts "F0 69", whatever its
// name. The received backups come first, the newest first by the time in
// their names; the other dumps follow in the file list's name order.
QStringList DumpFilesToCompare(const QString &folder);

// Whether the file's first bytes are those of a Halvoro dump, by the markers
// Load checks. Only the start of the file is read, so a folder of many files
// is sorted quickly; reading a file whole stays the comparison's job.
bool StartsLikeDump(const QString &path);

} // namespace files
