#include "editor/filepanel.h"

// lib
#include "editor/editor.h"

// Qt
#include <QDir>
#include <QFileInfo>

// Std
#include <algorithm>

namespace editor {

namespace {

// Case-insensitive name order, with case breaking ties so the order never
// depends on the folder's. Sorting here rather than in QDir, which builds a
// file info per entry to sort, takes a third of the time on a big folder.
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

FilePanel::FilePanel(Editor &editor, QObject *parent)
    : FilePanel(editor, ChooseDrives(MountedVolumes(), editor.fileListFolder()), editor.fileListFolder(), parent)
{
}

FilePanel::FilePanel(Editor &editor, const DriveChoice &drives, const QString &startFolder, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_startFolder(QDir::cleanPath(QDir(startFolder).absolutePath()))
{
    setDrives(drives);
    m_editor.setFileListFolder(m_startFolder);
    readFolderRows();
    DirDirectoryList_Change();
}

const QString &FilePanel::shownFolder() const
{
    return m_editor.fileListFolder();
}

void FilePanel::setDrives(const DriveChoice &choice)
{
    m_drives = choice.drives;
    m_driveNames.clear();
    for (const MountedVolume &drive : m_drives)
        m_driveNames.append(DriveText(drive));
    m_currentDrive = choice.current;
}

void FilePanel::refreshDrives()
{
    DriveChoice choice = ChooseDrives(MountedVolumes(), m_startFolder);
    // The list stays on its drive, even one that has gone since.
    if (m_currentDrive >= 0)
        choice = StayOnDrive(choice, m_drives[m_currentDrive]);
    setDrives(choice);
    emit drivesChanged();
    emit currentDriveChanged(m_currentDrive);
}

void FilePanel::drvDriver_Change(int index)
{
    if (index < 0 || index >= m_drives.size() || index == m_currentDrive)
        return;
    const QString root = m_drives[index].rootPath;
    const QString folder = driveHolding(m_startFolder) == index ? m_startFolder : root;
    if (!canOpen(folder)) {
        m_editor.setStatus(QStringLiteral("CANNOT OPEN DRIVE: ") + root);
        // The list shows the drive the user picked; put it back.
        emit currentDriveChanged(m_currentDrive);
        return;
    }
    setCurrentDrive(index);
    moveTo(folder);
}

void FilePanel::openFolderRow(int row)
{
    if (row < 0 || row >= m_folderRows.size() || row == m_shownFolderRow)
        return;
    const FolderRow chosen = m_folderRows[row];
    if (!canOpen(chosen.path)) {
        m_editor.setStatus(QStringLiteral("CANNOT OPEN FOLDER: ") + chosen.name);
        return;
    }
    // The drive list names the volume the shown folder lies on, once the user
    // has walked onto another one through the folder list.
    const int holder = driveHolding(chosen.path);
    if (holder >= 0)
        setCurrentDrive(holder);
    moveTo(chosen.path);
}

void FilePanel::DirDirectoryList_Change()
{
    m_files = SortedEntries(shownFolder(), QDir::Files);
    emit filesChanged();
}

void FilePanel::filFileList_Click(int row)
{
    if (row < 0 || row >= m_files.size())
        return;
    m_editor.setNameBoxText(m_files[row]);
}

void FilePanel::filFileList_DblClick(int row)
{
    if (row < 0 || row >= m_files.size())
        return;
    filFileList_Click(row);
    m_editor.cmdLoad_Click();
}

void FilePanel::openFiles(const QStringList &paths)
{
    if (!paths.isEmpty())
        openFile(paths.first());
}

void FilePanel::openFile(const QString &path)
{
    // Relative to the folder the program started in, as a shell means it;
    // cleaned, so "Dumps/" is refused as a folder's name, not as a name left out.
    const QFileInfo file(QDir::cleanPath(QDir(m_startFolder).absoluteFilePath(path)));
    const QString folder = file.absolutePath();
    if (!canOpen(folder)) {
        m_editor.loadFile(file.filePath());
        return;
    }
    const int holder = driveHolding(folder);
    if (holder >= 0)
        setCurrentDrive(holder);
    moveTo(folder);
    m_editor.setNameBoxText(file.fileName());
    m_editor.cmdLoad_Click();
}

bool FilePanel::canOpen(const QString &folder)
{
    // As root every folder reads, so there only a folder that has gone or is
    // no folder fails; for other users the permission bits count too.
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

void FilePanel::moveTo(const QString &folder)
{
    m_editor.setFileListFolder(QDir::cleanPath(QDir(folder).absolutePath()));
    readFolderRows();
    DirDirectoryList_Change();
}

void FilePanel::readFolderRows()
{
    const QString &shown = shownFolder();
    m_folderRows.clear();
    m_folderRows.append(FolderRow{QStringLiteral("/"), QStringLiteral("/"), 0});
    const QStringList parts = shown.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        m_folderRows.append(FolderRow{part, path, static_cast<int>(m_folderRows.size())});
    }
    m_shownFolderRow = static_cast<int>(m_folderRows.size()) - 1;

    const int depth = m_shownFolderRow + 1;
    const QString prefix = parts.isEmpty() ? QString() : shown;
    const QStringList subfolders = SortedEntries(shown, QDir::Dirs);
    for (const QString &name : subfolders)
        m_folderRows.append(FolderRow{name, prefix + QLatin1Char('/') + name, depth});
    emit folderRowsChanged();
}

int FilePanel::driveHolding(const QString &path) const
{
    return VolumeHolding(m_drives, path);
}

void FilePanel::setCurrentDrive(int index)
{
    if (index == m_currentDrive)
        return;
    m_currentDrive = index;
    emit currentDriveChanged(index);
}

} // namespace editor
