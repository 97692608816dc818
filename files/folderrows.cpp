#include "files/folderrows.h"

// Qt
#include <QDir>

// Std
#include <algorithm>

namespace files {

namespace {

// Case-insensitive name order, with case breaking ties so the order never
// depends on the folder's. Sorted here rather than by QDir, which builds a
// file info per entry to sort: a big folder is read much faster.
QStringList SortedEntries(const QString &folder, QDir::Filters filters)
{
    QStringList names = QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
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
        rows.append(FolderRow{part, path, static_cast<int>(rows.size())});
    }
    result.shownRow = static_cast<int>(rows.size()) - 1;

    const int depth = result.shownRow + 1;
    const QString prefix = parts.isEmpty() ? QString() : shown;
    const QStringList subfolders = SortedEntries(shown, QDir::Dirs);
    for (const QString &name : subfolders)
        rows.append(FolderRow{name, prefix + QLatin1Char('/') + name, depth});
    return result;
}

QStringList FileNames(const QString &folder)
{
    return SortedEntries(folder, QDir::Files);
}

QStringList LocalFilePaths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace files
