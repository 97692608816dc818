#pragma once

// Qt
#include <QByteArray>
#include <QList>
#include <QString>

// Which mounted volumes are a user's drives, what the drive list calls them and
// which of them holds a path: rules on plain values, so they are tested with
// any mount table at all.
namespace files {

// One mounted file system as the system reports it.
struct MountedVolume
{
    QString rootPath;
    QByteArray fileSystemType;
    QByteArray device;
};

// Whether the drive list offers this volume: real file systems a user keeps
// files on, not the kernel's views (/proc, /sys, cgroups), the system's own
// scratch mounts (/run, /dev/shm), container layers or snap images.
bool IsUserVolume(const QString &rootPath, const QByteArray &fileSystemType, const QByteArray &device);

// Whether path lies on the file system mounted at root, comparing whole path
// components ("/home" holds "/home/me" but not "/homes").
bool PathIsOn(const QString &path, const QString &root);

// The volume path lies on: the one with the longest root holding it, or -1.
int VolumeHolding(const QList<MountedVolume> &volumes, const QString &path);

// The drives to offer, sorted by root path, and which of them holds the
// current folder. That one is always offered, whatever its type, so the list
// can show where the program stands (a container's overlay root, say).
struct DriveChoice
{
    QList<MountedVolume> drives;
    int current = -1;
};
DriveChoice ChooseDrives(const QList<MountedVolume> &mounted, const QString &currentFolder);

// The choice standing on `drive`: the offered one of the same root, or else
// `drive` itself added in root order (a stick pulled out since it was chosen).
DriveChoice StayOnDrive(DriveChoice choice, const MountedVolume &drive);

// What the drive list shows: the root path, with the type after it for the
// file systems of other systems and removable media ("/media/usb (vfat)").
QString DriveText(const MountedVolume &volume);

QList<MountedVolume> MountedVolumes();

} // namespace files
