#pragma once

// Qt
#include <QByteArray>
#include <QString>

// A held path: a QString in which each byte of a name that is not UTF-8 (an
// old FAT stick's, a Windows zip's) is the lone surrogate U+DC00 + byte, so
// it goes back to the system byte for byte; a UTF-8 name is held as Qt spells
// it. QFile, QFileInfo and QDir cannot spell the escapes: the system gets a
// held path through SystemPath only, a person sees it through ShownPath.
namespace files {

// The bytes the system knows the held path by.
QByteArray SystemPath(const QString &path);

// A path or name from the system (readdir, readlink, argv), held.
QString HeldPath(const QByteArray &bytes);

// The held path for a person: each byte that is not UTF-8 shows as "�".
QString ShownPath(const QString &path);

// What is at the held path, links followed, as QFileInfo tells it for a name
// it can spell: nothing (also a dangling link), a regular file, a folder or
// something else (a pipe, a device, a socket).
enum class PathKind { Nothing, File, Folder, Other };
PathKind KindAt(const QString &path);

// The folder part of a held path, as QFileInfo::path() cuts it: "." for a
// bare name, "/" for a name in the root.
QString FolderOf(const QString &path);

// Whether the held path is a link itself, dangling or not.
bool IsLink(const QString &path);

// The path of the file two held paths lead to is the same: the same file on
// disk, or the same cleaned path when either is not there.
bool SameFile(const QString &a, const QString &b);

} // namespace files
