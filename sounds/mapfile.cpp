#include "sounds/mapfile.h"

namespace sounds {

MapRead ReadSoundMapFile(const QString &)
{
    return {false, {}, "FILE NOT FOUND"};
}

std::vector<QString> ArdourPatchFolders()
{
    return {};
}

std::vector<OfferedList> ListNoteLists(const std::vector<QString> &)
{
    return {};
}

} // namespace sounds
