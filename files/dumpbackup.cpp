/*
 * Names, orders and writes dump backups. BackupFileName picks the first free name for a time;
 * BackupOrderKey turns such a name back into a key that sorts; WriteBackup retries naming and
 * creating for as long as CreateFileAtomically reports the name taken.
 */
#include "files/dumpbackup.h"

// lib
#include "files/atomicwriters.h"
#include "files/systempath.h"

// Qt
#include <QDir>
#include <QRegularExpression>

namespace files {

namespace {

// Backup names taken one after another by other programs while writing.
constexpr int kMostBackupAttempts = 100;

} // namespace

QString BackupFileName(const QString &folder, const QDateTime &when)
{
    const QString stem = QStringLiteral("halvoro-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(folder);
    QString name = stem + QStringLiteral(".syx");
    // Numbering starts at "-2": with the bare name and "-2" taken, the result is "-3". The check
    // and the later create are separate steps, hence WriteBackup's retries.
    for (int n = 2; files::KindAt(dir.filePath(name)) != files::PathKind::Nothing; ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".syx");
    return name;
}

QString BackupOrderKey(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^halvoro-(\\d{8})-(\\d{6})(?:-(\\d{1,9}))?\\.syx$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return {};
    // The first of a second has no number of its own; it comes before "-2".
    const int number = match.captured(3).isEmpty() ? 1 : match.captured(3).toInt();
    // Nine-digit zero padding makes text order match number order: "-2" becomes "-000000002" and
    // sorts before "-000000010", while the bare name counts as 1.
    return match.captured(1) + match.captured(2) + QStringLiteral("-%1").arg(number, 9, 10, QLatin1Char('0'));
}

BackupWritten WriteBackup(const QString &folder, const std::string &bytes, const QDateTime &when)
{
    BackupWritten result;
    // Starting from kFileExists makes the loop run at least once. It stops on success, on any
    // other failure, or after kMostBackupAttempts names.
    result.reason = files::kFileExists;
    for (int attempt = 0; attempt < kMostBackupAttempts && result.reason == files::kFileExists; ++attempt) {
        result.name = BackupFileName(folder, when);
        result.reason = files::CreateFileAtomically(QDir(folder).filePath(result.name), bytes);
    }
    // Clearing the name on failure means it is empty whenever a reason is set.
    if (!result.reason.isEmpty())
        result.name.clear();
    return result;
}

} // namespace files
