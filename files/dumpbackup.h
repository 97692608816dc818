#pragma once

// Qt
#include <QDateTime>
#include <QString>

// Std
#include <string>

namespace files {

// The name a received dump is kept under in folder: "halvoro-YYYYMMDD-HHMMSS.syx"
// for the time given, with "-2", "-3", ... before ".syx" when that is taken.
QString BackupFileName(const QString &folder, const QDateTime &when);

// Where a backup name stands among the others: keys that sort in the order
// the backups were made (by the time in the name, then "-2", "-3", ...).
// Empty for any name BackupFileName does not make.
QString BackupOrderKey(const QString &name);

struct BackupWritten
{
    QString name;   // the file's name in the folder, when written
    QString reason; // set when nothing was written
};

// Keeps a received dump as a new file of its own in folder, never over
// another: the next free name when another program takes one meanwhile.
BackupWritten WriteBackup(const QString &folder, const std::string &bytes, const QDateTime &when);

} // namespace files
