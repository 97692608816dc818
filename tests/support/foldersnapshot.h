#pragma once

// lib
#include "tests/support/readfile.h"

// Qt
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QString>

namespace testsupport {

// Every entry of the folder, hidden ones too, with its bytes: a failed write
// must leave exactly this behind, and no temporary file.
inline QMap<QString, QByteArray> FolderSnapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(QDir(folder).relativeFilePath(path),
                       it.fileInfo().isDir() ? QByteArray("<folder>") : ReadFile(path));
    }
    return entries;
}

} // namespace testsupport
