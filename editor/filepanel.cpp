#include "editor/filepanel.h"

// lib
#include "editor/editor.h"

// Qt
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

// Std
#include <algorithm>
#include <initializer_list>

namespace editor {

namespace {

bool IsOneOf(const QByteArray &value, std::initializer_list<const char *> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char *item) { return value == item; });
}

bool IsUnder(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Kernel views, container layers and memory-backed mounts: nothing a user
// keeps files on.
bool IsSystemType(const QByteArray &type)
{
    return IsOneOf(type, {"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "rootfs", "cgroup",
                          "cgroup2", "securityfs", "debugfs", "tracefs", "pstore", "bpf", "configfs",
                          "fusectl", "mqueue", "hugetlbfs", "autofs", "binfmt_misc", "rpc_pipefs", "nsfs",
                          "efivarfs", "selinuxfs", "nfsd", "overlay", "aufs", "shiftfs", "fuse.lxcfs",
                          "fuse.gvfsd-fuse", "fuse.portal", "fuse.snapfuse", "fuse.squashfuse"})
           || type.isEmpty();
}

// Folders the system keeps to itself; removable media mounted by udisks
// under /run/media stay on offer.
bool IsSystemPlace(const QString &root)
{
    if (IsUnder(root, QStringLiteral("/run/media")))
        return root == QLatin1String("/run/media");
    for (const char *place : {"/proc", "/sys", "/dev", "/run", "/boot", "/efi", "/snap", "/var", "/usr", "/tmp"}) {
        if (IsUnder(root, QLatin1String(place)))
            return true;
    }
    // Hidden mount points: AppImage and gvfs mounts, caches.
    return root.contains(QLatin1String("/."));
}

// File systems of other systems and of removable media, worth naming in the
// drive list.
bool IsForeignType(const QByteArray &type)
{
    return IsOneOf(type, {"vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk", "iso9660", "udf", "hfs", "hfsplus",
                          "apfs", "cifs", "smb3", "nfs", "nfs4", "fuse.sshfs"});
}

void SortByRoot(QList<MountedVolume> &volumes)
{
    std::sort(volumes.begin(), volumes.end(),
              [](const MountedVolume &a, const MountedVolume &b) { return a.rootPath < b.rootPath; });
}

int IndexOfRoot(const QList<MountedVolume> &volumes, const QString &root)
{
    for (int i = 0; i < volumes.size(); ++i) {
        if (volumes[i].rootPath == root)
            return i;
    }
    return -1;
}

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

int VolumeHolding(const QList<MountedVolume> &volumes, const QString &path)
{
    int holder = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString &root = volumes[i].rootPath;
        if (PathIsOn(path, root) && (holder < 0 || root.size() > volumes[holder].rootPath.size()))
            holder = i;
    }
    return holder;
}

bool IsUserVolume(const QString &rootPath, const QByteArray &fileSystemType, const QByteArray &device)
{
    if (IsSystemType(fileSystemType) || IsSystemPlace(rootPath))
        return false;
    // Snaps are squashfs images on loop devices; a squashfs on a real disk
    // partition is somebody's data.
    if (fileSystemType == "squashfs" && device.startsWith("/dev/loop"))
        return false;
    return true;
}

bool PathIsOn(const QString &path, const QString &root)
{
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return !root.isEmpty() && IsUnder(path, root);
}

DriveChoice ChooseDrives(const QList<MountedVolume> &mounted, const QString &currentFolder)
{
    // A later mount on the same root covers the earlier one.
    QList<MountedVolume> volumes;
    for (const MountedVolume &volume : mounted) {
        const int same = IndexOfRoot(volumes, volume.rootPath);
        if (same >= 0)
            volumes[same] = volume;
        else
            volumes.append(volume);
    }

    int holder = VolumeHolding(volumes, currentFolder);
    // Without any volume report (no /proc, say) there is still the root.
    if (holder < 0) {
        volumes.append(MountedVolume{QStringLiteral("/"), {}, {}});
        holder = static_cast<int>(volumes.size()) - 1;
    }
    const QString holderRoot = volumes[holder].rootPath;

    DriveChoice choice;
    for (int i = 0; i < volumes.size(); ++i) {
        const MountedVolume &v = volumes[i];
        if (i == holder || IsUserVolume(v.rootPath, v.fileSystemType, v.device))
            choice.drives.append(v);
    }
    SortByRoot(choice.drives);
    choice.current = IndexOfRoot(choice.drives, holderRoot);
    return choice;
}

QString DriveText(const MountedVolume &volume)
{
    if (!IsForeignType(volume.fileSystemType))
        return volume.rootPath;
    return volume.rootPath + QStringLiteral(" (") + QString::fromLatin1(volume.fileSystemType) + QLatin1Char(')');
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

QList<MountedVolume> MountedVolumes()
{
    QList<MountedVolume> volumes;
    const QList<QStorageInfo> infos = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &info : infos) {
        if (info.isValid())
            volumes.append(MountedVolume{info.rootPath(), info.fileSystemType(), info.device()});
    }
    return volumes;
}

FilePanel::FilePanel(Editor &editor, QObject *parent)
    : FilePanel(editor, ChooseDrives(MountedVolumes(), QDir::currentPath()), QDir::currentPath(), parent)
{
}

FilePanel::FilePanel(Editor &editor, const DriveChoice &drives, const QString &currentFolder, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_processFolder(QDir::cleanPath(QDir(currentFolder).absolutePath()))
    , m_shownFolder(m_processFolder)
{
    setDrives(drives);
    readFolderRows();
    DirDirectoryList_Change();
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
    DriveChoice choice = ChooseDrives(MountedVolumes(), m_processFolder);
    if (m_currentDrive >= 0) {
        // The list stays on its drive, even one that has gone since.
        const MountedVolume current = m_drives[m_currentDrive];
        choice.current = IndexOfRoot(choice.drives, current.rootPath);
        if (choice.current < 0) {
            choice.drives.append(current);
            SortByRoot(choice.drives);
            choice.current = IndexOfRoot(choice.drives, current.rootPath);
        }
    }
    setDrives(choice);
    emit drivesChanged();
    emit currentDriveChanged(m_currentDrive);
}

void FilePanel::drvDriver_Change(int index)
{
    if (index < 0 || index >= m_drives.size() || index == m_currentDrive)
        return;
    const QString root = m_drives[index].rootPath;
    const QString folder = driveHolding(m_processFolder) == index ? m_processFolder : root;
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
    m_editor.setFileListFolder(m_shownFolder);
    m_files = SortedEntries(m_shownFolder, QDir::Files);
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
    // Cleaned, so "Dumps/" is refused as a folder's name, not as a name left out.
    const QFileInfo file(QDir::cleanPath(QDir(m_processFolder).absoluteFilePath(path)));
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
    m_shownFolder = QDir::cleanPath(QDir(folder).absolutePath());
    readFolderRows();
    DirDirectoryList_Change();
}

void FilePanel::readFolderRows()
{
    m_folderRows.clear();
    m_folderRows.append(FolderRow{QStringLiteral("/"), QStringLiteral("/"), 0});
    const QStringList parts = m_shownFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        m_folderRows.append(FolderRow{part, path, static_cast<int>(m_folderRows.size())});
    }
    m_shownFolderRow = static_cast<int>(m_folderRows.size()) - 1;

    const int depth = m_shownFolderRow + 1;
    const QString prefix = parts.isEmpty() ? QString() : m_shownFolder;
    const QStringList subfolders = SortedEntries(m_shownFolder, QDir::Dirs);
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
