#pragma once

// lib
#include "files/folderrows.h"
#include "files/volumes.h"

// Qt
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace editor {

class Editor;
class Messages;

// The drive, folder and file lists of the main window and their handlers,
// with no widget in sight. The folder list runs from "/" down to the shown
// folder, then that folder's subfolders; the drive list follows the volume
// the shown folder lies on.
class FilePanel : public QObject
{
    Q_OBJECT

public:
    // Starts at the editor's folder (the process's current folder) on the
    // mounted volumes.
    FilePanel(Messages &messages, Editor &editor, QObject *parent = nullptr);
    // Starts at startFolder, as if it were the process's current folder, with
    // these drives on offer instead of the mounted ones.
    FilePanel(Messages &messages, Editor &editor, const files::DriveChoice &drives, const QString &startFolder,
              QObject *parent = nullptr);

    const QStringList &driveNames() const { return m_driveNames; }
    int currentDrive() const { return m_currentDrive; }
    // Only the tests read the volumes behind the names.
    const QList<files::MountedVolume> &drives() const { return m_drives; }

    const QList<files::FolderRow> &folderRows() const { return m_folderRows; }
    int shownFolderRow() const { return m_shownFolderRow; }
    // The editor's file list folder: the panel moves it, the editor keeps it.
    const QString &shownFolder() const;

    // The file list as shown: a name that is not UTF-8 shows "�" for the
    // bytes it cannot show, so two rows can read alike; each row still
    // names its own file.
    const QStringList &files() const { return m_files; }

    // Reads the mounted volumes again (a stick plugged in since the start);
    // the drive the list stands on stays chosen.
    void refreshDrives();

    // The user picked another drive: the folder list moves to its root, or to
    // the folder the panel started in when that lies on it. Picking the drive
    // already chosen does nothing.
    void chooseDrive(int index);
    // Double-click or Enter on a folder row. The shown folder itself does
    // nothing, so a new file appears only when another folder is chosen.
    void openFolderRow(int row);
    void readFiles();
    void pickFile(int row);
    void loadFileRow(int row);

    // Files named from outside the window, on the command line or in a drop:
    // the first is opened, the others are ignored, as the window holds one dump.
    void openFiles(const QStringList &paths);
    // Shows the file's folder in the lists and its name in the name box, then
    // loads it as Load does. A relative path starts at the process's folder.
    // When the folder cannot be shown (missing, unreadable) the lists and the
    // name box stay as they are and the load reports why.
    void openFile(const QString &path);

signals:
    void drivesChanged();
    void currentDriveChanged(int index);
    void folderRowsChanged();
    void filesChanged();

private:
    void setDrives(const files::DriveChoice &choice);
    // Makes folder the shown one, which raises readFiles.
    void moveTo(const QString &folder);
    void readFolderRows();
    int driveHolding(const QString &path) const;
    void setCurrentDrive(int index);

    Messages &m_messages;
    Editor &m_editor;
    // Where the program started; choosing its drive leads back there.
    QString m_startFolder;
    QList<files::MountedVolume> m_drives;
    QStringList m_driveNames;
    int m_currentDrive = -1;
    QList<files::FolderRow> m_folderRows;
    int m_shownFolderRow = -1;
    QStringList m_files;
    QStringList m_fileNames; // held, row for row with m_files
};

} // namespace editor
