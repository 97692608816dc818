#include "editor/filepanel.h"

// lib
#include "editor/editor.h"
#include "editor/messages.h"
#include "files/systempath.h"

// Qt
#include <QDir>

namespace editor {

FilePanel::FilePanel(Messages &messages, Editor &editor, QObject *parent)
    : FilePanel(messages, editor, files::ChooseDrives(files::MountedVolumes(), editor.fileListFolder()),
                editor.fileListFolder(), parent)
{
}

FilePanel::FilePanel(Messages &messages, Editor &editor, const files::DriveChoice &drives, const QString &startFolder,
                     QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_editor(editor)
    , m_startFolder(QDir::cleanPath(QDir(startFolder).absolutePath()))
{
    setDrives(drives);
    m_editor.setFileListFolder(m_startFolder);
    readFolderRows();
    readFiles();
    // What the program writes itself shows at once; other programs' files
    // wait for the next change of folder.
    connect(&m_editor, &Editor::dumpSaved, this, &FilePanel::readFiles);
    connect(&m_editor, &Editor::filesWritten, this, &FilePanel::readFiles);
}

const QString &FilePanel::shownFolder() const
{
    return m_editor.fileListFolder();
}

void FilePanel::setDrives(const files::DriveChoice &choice)
{
    m_drives = choice.drives;
    m_driveNames.clear();
    for (const files::MountedVolume &drive : m_drives)
        m_driveNames.append(files::DriveText(drive));
    m_currentDrive = choice.current;
}

void FilePanel::refreshDrives()
{
    files::DriveChoice choice = files::ChooseDrives(files::MountedVolumes(), m_startFolder);
    // The list stays on its drive, even one that has gone since.
    if (m_currentDrive >= 0)
        choice = files::StayOnDrive(choice, m_drives[m_currentDrive]);
    setDrives(choice);
    emit drivesChanged();
    emit currentDriveChanged(m_currentDrive);
}

void FilePanel::chooseDrive(int index)
{
    if (index < 0 || index >= m_drives.size() || index == m_currentDrive)
        return;
    const QString root = m_drives[index].rootPath;
    const QString folder = driveHolding(m_startFolder) == index ? m_startFolder : root;
    if (!files::CanList(folder)) {
        m_messages.setStatus(QStringLiteral("CANNOT OPEN DRIVE: ") + root);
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
    const files::FolderRow chosen = m_folderRows[row];
    if (!files::CanList(chosen.path)) {
        m_messages.setStatus(QStringLiteral("CANNOT OPEN FOLDER: ") + chosen.name);
        return;
    }
    // The drive list names the volume the shown folder lies on, once the user
    // has walked onto another one through the folder list.
    const int holder = driveHolding(chosen.path);
    if (holder >= 0)
        setCurrentDrive(holder);
    moveTo(chosen.path);
}

void FilePanel::readFiles()
{
    m_fileNames = files::FileNames(shownFolder());
    m_files.clear();
    for (const QString &name : m_fileNames)
        m_files.append(files::ShownPath(name));
    emit filesChanged();
}

void FilePanel::pickFile(int row)
{
    if (row < 0 || row >= m_fileNames.size())
        return;
    m_editor.setFileName(m_fileNames[row]);
}

void FilePanel::loadFileRow(int row)
{
    if (row < 0 || row >= m_fileNames.size())
        return;
    pickFile(row);
    m_editor.load();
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
    const QString file = QDir::cleanPath(QDir(m_startFolder).absoluteFilePath(path));
    const QString folder = files::FolderOf(file);
    if (!files::CanList(folder)) {
        m_editor.loadFile(file);
        return;
    }
    const int holder = driveHolding(folder);
    if (holder >= 0)
        setCurrentDrive(holder);
    moveTo(folder);
    m_editor.setFileName(file.mid(file.lastIndexOf(QLatin1Char('/')) + 1));
    m_editor.load();
}

void FilePanel::moveTo(const QString &folder)
{
    m_editor.setFileListFolder(QDir::cleanPath(QDir(folder).absolutePath()));
    readFolderRows();
    readFiles();
}

void FilePanel::readFolderRows()
{
    files::FolderRows folder = files::ReadFolderRows(shownFolder());
    m_folderRows = std::move(folder.rows);
    m_shownFolderRow = folder.shownRow;
    emit folderRowsChanged();
}

int FilePanel::driveHolding(const QString &path) const
{
    return files::VolumeHolding(m_drives, path);
}

void FilePanel::setCurrentDrive(int index)
{
    if (index == m_currentDrive)
        return;
    m_currentDrive = index;
    emit currentDriveChanged(index);
}

} // namespace editor
