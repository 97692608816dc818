#pragma once

// lib
#include "files/volumes.h"

namespace testsupport {

// The file panel's drives as a single one, "/", so that nothing depends on
// the machine's mounts.
inline files::DriveChoice OneDrive()
{
    files::DriveChoice choice;
    choice.drives = {files::MountedVolume{QStringLiteral("/"), "ext4", "/dev/sda1"}};
    choice.current = 0;
    return choice;
}

} // namespace testsupport
