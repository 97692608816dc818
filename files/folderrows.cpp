#include "files/folderrows.h"

// lib
#include "files/systempath.h"

// Std
#include <algorithm>

// System
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// What an entry is, links followed; the entry's own type spares a stat for
// all but links and file systems that do not give it.
PathKind EntryKind(int folder, const dirent &entry)
{
    if (entry.d_type == DT_REG)
        return PathKind::File;
    if (entry.d_type == DT_DIR)
        return PathKind::Folder;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return PathKind::Other;
    struct stat status = {};
    if (::fstatat(folder, entry.d_name, &status, 0) != 0)
        return PathKind::Nothing;
    if (S_ISREG(status.st_mode))
        return PathKind::File;
    return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::Other;
}

// The entries of folder of the kind wanted, hidden ones left out, held.
// Read with readdir rather than QDir, which leaves out every name that is not
// UTF-8. Case-insensitive name order, with case breaking ties so the order
// never depends on the folder's; sorted here, as QDir would build a file info
// per entry to sort: a big folder is read much faster.
QStringList SortedEntries(const QString &folder, PathKind wanted)
{
    QStringList names;
    DIR *entries = ::opendir(SystemPath(folder).constData());
    if (!entries)
        return names;
    while (const dirent *entry = ::readdir(entries)) {
        // Hidden, and the folder itself and its parent.
        if (entry->d_name[0] == '.')
            continue;
        if (EntryKind(::dirfd(entries), *entry) == wanted)
            names.append(HeldPath(QByteArray(entry->d_name)));
    }
    ::closedir(entries);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace

FolderRows ReadFolderRows(const QString &shown)
{
    FolderRows result;
    QList<FolderRow> &rows = result.rows;
    rows.append(FolderRow{QStringLiteral("/"), QStringLiteral("/"), 0});
    const QStringList parts = shown.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        rows.append(FolderRow{ShownPath(part), path, static_cast<int>(rows.size())});
    }
    result.shownRow = static_cast<int>(rows.size()) - 1;

    const int depth = result.shownRow + 1;
    const QString prefix = parts.isEmpty() ? QString() : shown;
    const QStringList subfolders = SortedEntries(shown, PathKind::Folder);
    for (const QString &name : subfolders)
        rows.append(FolderRow{ShownPath(name), prefix + QLatin1Char('/') + name, depth});
    return result;
}

QStringList FileNames(const QString &folder)
{
    return SortedEntries(folder, PathKind::File);
}

bool CanList(const QString &folder)
{
    const QByteArray path = SystemPath(folder);
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && ::access(path.constData(), R_OK | X_OK) == 0;
}

QStringList LocalFilePaths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            return {};
        // The path's bytes as the URL carries them: toLocalFile() would turn
        // a name that is not UTF-8 into one that is not there.
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        paths.append(url.host().isEmpty() ? HeldPath(bytes) : url.toLocalFile());
    }
    return paths;
}

} // namespace files
