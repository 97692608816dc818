#pragma once

// Qt
#include <QByteArray>
#include <QString>

// A path as the program holds it is a QString, so every join, cut and
// comparison of paths works as on any text. The file system's names are
// bytes, though, and some are not UTF-8 (names from an old FAT stick or a zip
// made on Windows): each byte that is not part of a UTF-8 character is held
// as the lone surrogate U+DC00 + byte ("surrogate escape"), so the path goes
// back to the system byte for byte. A valid UTF-8 name is held exactly as Qt
// decodes it. Qt's own file classes (QFile, QFileInfo, QDir) cannot spell
// the escapes: a held path reaches the system through SystemPath alone, and a
// person sees it through ShownPath.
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
