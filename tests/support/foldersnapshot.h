#pragma once

// lib
#include "tests/support/rawnames.h"

// Qt
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

// System
#include <sys/stat.h>

namespace testsupport {

// Every entry of the folder, hidden ones too, with its bytes: a failed write
// must leave exactly this behind, and no temporary file. Read by bytes, so
// names that are not UTF-8 (and their temporary files) count too.
inline QMap<QByteArray, QByteArray> FolderSnapshot(const QString &folder, const QByteArray &under = QByteArray())
{
    QMap<QByteArray, QByteArray> entries;
    const QByteArray root = QFile::encodeName(folder);
    for (const QByteArray &name : RawEntries(root + under)) {
        const QByteArray relative = under + '/' + name;
        struct stat status = {};
        const bool isFolder = ::lstat((root + relative).constData(), &status) == 0 && S_ISDIR(status.st_mode);
        if (isFolder)
            entries.insert(FolderSnapshot(folder, relative));
        entries.insert(relative, isFolder ? QByteArray("<folder>") : ReadRawFile(root + relative));
    }
    return entries;
}

} // namespace testsupport
