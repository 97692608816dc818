#pragma once

// Qt
#include <QByteArray>
#include <QList>

// Std
#include <string_view>

// Files whose names are not UTF-8, made and read back through the system's
// own calls on the bytes: Qt's file classes leave such names out or cannot
// spell them, and the program's own spelling is what the tests check.
namespace testsupport {

// Writes the bytes to the file at path exactly as given. False when any
// part of it fails.
bool WriteRawFile(const QByteArray &path, std::string_view bytes);

// The bytes of the file at path, or "<missing>" when it cannot be opened.
QByteArray ReadRawFile(const QByteArray &path);

bool MakeRawFolder(const QByteArray &path);

// Empties the folder, whatever its entries' names: QTemporaryDir leaves
// behind every name that is not UTF-8, and then the folder too.
void RemoveRawEntries(const QByteArray &folder);

// Every name in the folder, hidden ones too, in byte order; "." and ".."
// left out.
QList<QByteArray> RawEntries(const QByteArray &folder);

} // namespace testsupport
