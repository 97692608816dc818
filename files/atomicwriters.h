#pragma once

// Qt
#include <QString>

// Std
#include <string>

// The two ways the program puts a user's file on disk. Each writes through a
// temporary file in the target's folder that takes the final name only once
// every byte is written, synced to disk and closed (and, for a name that is
// new, once its folder is synced too), so a failure leaves any existing file
// byte-identical and no temporary file behind. Each returns the reason on
// failure, an empty text on success. Paths are held paths (files/systempath.h).
namespace files {

// Saving: replaces whatever file has the name. A link is followed, so the
// file it names is replaced, with its permissions kept.
QString ReplaceFileAtomically(const QString &path, const std::string &bytes);

// The reason CreateFileAtomically gives when the name is taken.
inline const QString kFileExists = QStringLiteral("FILE EXISTS");

// Backups and charts: a new file that must not replace anything. The finished
// file takes the name only if it is still free at that moment, so another
// program creating the same name meanwhile is never overwritten. A name taken
// (a file or even a dangling link) gives kFileExists.
QString CreateFileAtomically(const QString &path, const std::string &bytes);

} // namespace files
