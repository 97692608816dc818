// lib
#include "files/volumes.h"

// Std
#include <string>
#include <vector>

// GTest
#include <gtest/gtest.h>

namespace {

using files::ChooseDrives;
using files::DriveChoice;
using files::MountedVolume;

// Devices, network shares, fuseblk and a squashfs on a disk are offered. Kernel and memory file
// systems, overlays, squashfs on loop devices, /boot and /var, fuse.* types, anything under a dot
// folder, autofs and an empty type are not.
TEST(VolumeFilter, OffersRealFileSystemsOnly)
{
    const struct
    {
        const char *root;
        const char *type;
        const char *device;
        bool offered;
    } cases[] = {
        {"/", "ext4", "/dev/sda2", true},
        {"/home", "btrfs", "/dev/nvme0n1p3", true},
        {"/data", "xfs", "/dev/mapper/vg-data", true},
        {"/media/ana/STICK", "vfat", "/dev/sdb1", true},
        {"/run/media/ana/STICK", "exfat", "/dev/sdb1", true},
        {"/mnt/windows", "fuseblk", "/dev/sda3", true},
        {"/net/share", "nfs4", "nas:/export/share", true},
        {"/mnt/live", "squashfs", "/dev/sdc1", true},
        {"/proc", "proc", "proc", false},
        {"/proc/sys/fs/binfmt_misc", "binfmt_misc", "binfmt_misc", false},
        {"/sys", "sysfs", "sysfs", false},
        {"/sys/fs/cgroup", "cgroup2", "cgroup2", false},
        {"/sys/kernel/debug", "debugfs", "debugfs", false},
        {"/dev", "devtmpfs", "udev", false},
        {"/dev/pts", "devpts", "devpts", false},
        {"/dev/shm", "tmpfs", "tmpfs", false},
        {"/run", "tmpfs", "tmpfs", false},
        {"/run/user/1000", "tmpfs", "tmpfs", false},
        {"/run/user/1000/doc", "fuse.portal", "portal", false},
        {"/run/media", "tmpfs", "tmpfs", false},
        {"/tmp", "tmpfs", "tmpfs", false},
        {"/mnt/ram", "tmpfs", "tmpfs", false},
        {"/", "overlay", "overlay", false},
        {"/var/lib/docker/overlay2/0f3a/merged", "overlay", "overlay", false},
        {"/snap/core22/1380", "squashfs", "/dev/loop3", false},
        {"/mnt/image", "squashfs", "/dev/loop0", false},
        {"/boot", "ext4", "/dev/sda1", false},
        {"/boot/efi", "vfat", "/dev/sda1", false},
        {"/var", "ext4", "/dev/sda4", false},
        {"/home/ana/.gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse", false},
        {"/tmp/.mount_ToolXYZ", "fuse.Tool", "Tool", false},
        {"/home/ana/.cache/mnt", "ext4", "/dev/sdd1", false},
        {"/mnt/auto", "autofs", "systemd-1", false},
        {"/mnt/what", "", "", false},
    };
    // Each case is traced by root, type and device, so a failure names its row.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.type + " " + c.device);
        EXPECT_EQ(files::IsUserVolume(QString::fromLatin1(c.root), c.type, c.device), c.offered);
    }
}

// A root holds a path only at a component boundary: /homes/ana is not on /home. The root / holds
// every path, and an empty root holds none.
TEST(VolumeFilter, PathIsOnComparesWholeComponents)
{
    const struct
    {
        const char *path;
        const char *root;
        bool on;
    } cases[] = {
        {"/home/ana", "/", true},
        {"/", "/", true},
        {"/home/ana", "/home", true},
        {"/home", "/home", true},
        {"/homes/ana", "/home", false},
        {"/ho", "/home", false},
        {"/media/usb/x", "/media/usb", true},
        {"/home/ana", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " on " + c.root);
        EXPECT_EQ(files::PathIsOn(QString::fromLatin1(c.path), QString::fromLatin1(c.root)), c.on);
    }
}

// ChooseDrives keeps the offered volumes, sorted by root, and sets current to the one with the
// longest root that holds the current folder. In these cases only vfat volumes show their type in
// brackets.
TEST(DriveList, ChoosesOfferedVolumesSortedAndStandsOnTheOneHoldingTheCurrentFolder)
{
    const struct
    {
        const char *name;
        // Given in the order reported; a later entry on the same root covers an earlier one.
        QList<MountedVolume> mounted;
        // A volume refused on its own, such as an overlay root or a tmpfs, is still kept when it
        // holds this folder. With no volumes reported, / alone is offered and current is 0.
        const char *currentFolder;
        std::vector<std::string> texts;
        // An index into the chosen drives. For example, /homes/x gives 2 for /homes, not 1 for
        // /home, because components are compared whole.
        int current;
    } cases[] = {
        {"desktop",
         {{"/home", "ext4", "/dev/sda3"},
          {"/", "ext4", "/dev/sda2"},
          {"/proc", "proc", "proc"},
          {"/media/ana/STICK", "vfat", "/dev/sdb1"},
          {"/run/user/1000", "tmpfs", "tmpfs"}},
         "/home/ana/dumps",
         {"/", "/home", "/media/ana/STICK (vfat)"},
         1},
        {"longest root wins, by whole components",
         {{"/", "ext4", "/dev/sda2"}, {"/home", "ext4", "/dev/sda3"}, {"/homes", "ext4", "/dev/sdb1"}},
         "/homes/x",
         {"/", "/home", "/homes"},
         2},
        {"container overlay root is kept when it holds the folder",
         {{"/", "overlay", "overlay"}, {"/proc", "proc", "proc"}, {"/work", "ext4", "/dev/vda"}},
         "/root",
         {"/", "/work"},
         0},
        {"container overlay root is dropped when the folder is elsewhere",
         {{"/", "overlay", "overlay"}, {"/work", "ext4", "/dev/vda"}},
         "/work/main",
         {"/work"},
         0},
        {"the current folder's tmpfs is offered",
         {{"/", "ext4", "/dev/sda2"}, {"/tmp", "tmpfs", "tmpfs"}},
         "/tmp/build",
         {"/", "/tmp"},
         1},
        {"a later mount on the same root covers the earlier",
         {{"/", "ext4", "/dev/sda2"}, {"/mnt/x", "ext4", "/dev/sdc1"}, {"/mnt/x", "vfat", "/dev/sdd1"}},
         "/",
         {"/", "/mnt/x (vfat)"},
         0},
        {"no volumes reported", {}, "/home/ana", {"/"}, 0},
    };
    // SCOPED_TRACE gives the case's name to any failure below.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DriveChoice choice = ChooseDrives(c.mounted, QString::fromLatin1(c.currentFolder));
        std::vector<std::string> texts;
        for (const MountedVolume &drive : choice.drives)
            texts.push_back(files::DriveText(drive).toStdString());
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(choice.current, c.current);
    }
}

} // namespace
