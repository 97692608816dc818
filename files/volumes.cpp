/*
 * Sorts a mount table into the drives a user is offered, names them and finds which one holds a
 * path. ChooseDrives first keeps one entry per root, with the later mount replacing the earlier.
 * It then picks the volume holding the current folder by longest matching root, keeps that volume
 * plus those IsUserVolume accepts, sorts them by root and records the holder's index. StayOnDrive
 * points an existing choice at a given drive, adding that drive if it is no longer listed.
 * MountedVolumes reads the live table through QStorageInfo and drops invalid entries.
 */
#include "files/volumes.h"

// Qt
#include <QStorageInfo>

// Std
#include <algorithm>
#include <initializer_list>

namespace files {

namespace {

bool IsOneOf(const QByteArray &value, std::initializer_list<const char *> list)
{
    // Compares by content against each C string; an empty list matches nothing.
    return std::any_of(list.begin(), list.end(), [&](const char *item) { return value == item; });
}

bool IsUnder(const QString &path, const QString &folder)
{
    // Appending '/' makes whole components match: "/run/media/x" is under "/run/media", but
    // "/run/mediax" is not.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Kernel views, container layers and memory-backed mounts: nothing a user
// keeps files on.
bool IsSystemType(const QByteArray &type)
{
    // A mount with an empty type also counts as a system one.
    return IsOneOf(type,
                   {"proc",        "sysfs",         "devtmpfs",       "devpts",     "tmpfs",      "ramfs",
                    "rootfs",      "cgroup",        "cgroup2",        "securityfs", "debugfs",    "tracefs",
                    "pstore",      "bpf",           "configfs",       "fusectl",    "mqueue",     "hugetlbfs",
                    "autofs",      "binfmt_misc",   "rpc_pipefs",     "nsfs",       "efivarfs",   "selinuxfs",
                    "nfsd",        "overlay",       "aufs",           "shiftfs",    "fuse.lxcfs", "fuse.gvfsd-fuse",
                    "fuse.portal", "fuse.snapfuse", "fuse.squashfuse"})
        || type.isEmpty();
}

// Folders the system keeps to itself; removable media mounted by udisks
// under /run/media stay on offer.
bool IsSystemPlace(const QString &root)
{
    // This check must come before the loop, where "/run" would catch every removable medium; only
    // the bare "/run/media" folder itself is refused.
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
    return IsOneOf(type,
                   {"vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk", "iso9660", "udf", "hfs", "hfsplus", "apfs",
                    "cifs", "smb3", "nfs", "nfs4", "fuse.sshfs"});
}

void SortByRoot(QList<MountedVolume> &volumes)
{
    // This is a plain QString ordering, so "/" sorts before every other root.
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

} // namespace

int VolumeHolding(const QList<MountedVolume> &volumes, const QString &path)
{
    int holder = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString &root = volumes[i].rootPath;
        // The longest holding root wins, and ties keep the earlier index. For example,
        // "/home/me/x" with roots "/" and "/home" picks "/home", because 5 > 1.
        if (PathIsOn(path, root) && (holder < 0 || root.size() > volumes[holder].rootPath.size()))
            holder = i;
    }
    return holder;
}

bool IsUserVolume(const QString &rootPath, const QByteArray &fileSystemType, const QByteArray &device)
{
    // A squashfs on a loop device is also refused; every other mount is offered.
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
    // IsUnder would need "//" here, so the root gets its own rule, which holds every absolute
    // path.
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    // An empty root holds nothing.
    return !root.isEmpty() && IsUnder(path, root);
}

DriveChoice ChooseDrives(const QList<MountedVolume> &mounted, const QString &currentFolder)
{
    // A later mount on the same root covers the earlier one.
    QList<MountedVolume> volumes;
    for (const MountedVolume &volume : mounted) {
        const int same = IndexOfRoot(volumes, volume.rootPath);
        // Replacing in place keeps the position where the root first appeared.
        if (same >= 0)
            volumes[same] = volume;
        else
            volumes.append(volume);
    }

    int holder = VolumeHolding(volumes, currentFolder);
    // Without any volume report (no /proc, say) there is still the root.
    if (holder < 0) {
        // This fallback volume has an empty type and device, which DriveText shows as the bare
        // "/".
        volumes.append(MountedVolume{QStringLiteral("/"), {}, {}});
        holder = static_cast<int>(volumes.size()) - 1;
    }
    const QString holderRoot = volumes[holder].rootPath;

    DriveChoice choice;
    for (int i = 0; i < volumes.size(); ++i) {
        const MountedVolume &v = volumes[i];
        // The holder is kept even when its type or place would be refused.
        if (i == holder || IsUserVolume(v.rootPath, v.fileSystemType, v.device))
            choice.drives.append(v);
    }
    SortByRoot(choice.drives);
    choice.current = IndexOfRoot(choice.drives, holderRoot);
    return choice;
}

DriveChoice StayOnDrive(DriveChoice choice, const MountedVolume &drive)
{
    // The match is by root alone, so an offered entry keeps its own type and device.
    choice.current = IndexOfRoot(choice.drives, drive.rootPath);
    if (choice.current < 0) {
        choice.drives.append(drive);
        SortByRoot(choice.drives);
        choice.current = IndexOfRoot(choice.drives, drive.rootPath);
    }
    return choice;
}

QString DriveText(const MountedVolume &volume)
{
    if (!IsForeignType(volume.fileSystemType))
        return volume.rootPath;
    // For example, a cifs share at "/mnt/share" reads "/mnt/share (cifs)".
    return volume.rootPath + QStringLiteral(" (") + QString::fromLatin1(volume.fileSystemType) + QLatin1Char(')');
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

} // namespace files
