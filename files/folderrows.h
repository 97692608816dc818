#pragma once

// Qt
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the file panel's folder and file lists show, read from the file
// system with no widget and no command in sight. Names and paths are held
// paths (files/systempath.h), so a name that is not UTF-8 is listed too.
namespace files {

// One line of the folder list.
struct FolderRow
{
    QString name; // as shown, ShownPath of the name
    QString path; // held
    int depth = 0;
};

struct FolderRows
{
    QList<FolderRow> rows;
    int shownRow = -1; // the row of the folder shown
};

// The folder list for shown, a clean absolute path: "/" down to the shown
// folder, then that folder's subfolders one level deeper, in name order.
FolderRows ReadFolderRows(const QString &shown);

// The names of the files in folder, in name order, held.
QStringList FileNames(const QString &folder);

// Whether the folder's lists can be read: a folder that can be opened and
// entered. As root every folder can; only one gone or no folder fails.
bool CanList(const QString &folder);

// The files a drop names: the local path of every URL, or none at all when one
// of them is no local file (a web address, a remote share), which the window
// then refuses.
QStringList LocalFilePaths(const QList<QUrl> &urls);

} // namespace files
