/*
 * Picks a free timestamped .syx name in a folder and writes a received dump there, retrying
 * whenever the chosen name gets taken first.
 */
#include "transfer/dumpbackup.h"

// lib
#include "files/atomicwriters.h"

// Qt
#include <QDir>
#include <QFileInfo>

namespace transfer {

namespace {

// Backup names taken one after another by other programs while writing.
constexpr int kMostBackupAttempts = 100;

} // namespace

// Tries the bare stem, then numbers from 2: with stem.syx and stem-2.syx present, it returns
// stem-3.syx, a name without the folder.
QString BackupFileName(const QString &folder, const QDateTime &when)
{
    const QString stem = QStringLiteral("halvoro-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(folder);
    QString name = stem + QStringLiteral(".syx");
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".syx");
    return name;
}

BackupWritten WriteBackup(const QString &folder, const std::string &bytes, const QDateTime &when)
{
    BackupWritten result;
    result.reason = files::kFileExists;
    // Each attempt checks names afresh; success or any other reason ends the loop.
    for (int attempt = 0; attempt < kMostBackupAttempts && result.reason == files::kFileExists; ++attempt) {
        result.name = BackupFileName(folder, when);
        result.reason = files::CreateFileAtomically(QDir(folder).filePath(result.name), bytes);
    }
    // An empty name means nothing was written.
    if (!result.reason.isEmpty())
        result.name.clear();
    return result;
}

} // namespace transfer
