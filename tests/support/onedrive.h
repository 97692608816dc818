#pragma once

// lib
#include "editor/volumes.h"

namespace testsupport {

// The file panel's drives as a single one, "/", so that nothing depends on
// the machine's mounts.
inline editor::DriveChoice OneDrive()
{
    editor::DriveChoice choice;
    choice.drives = {editor::MountedVolume{QStringLiteral("/"), "ext4", "/dev/sda1"}};
    choice.current = 0;
    return choice;
}

} // namespace testsupport
