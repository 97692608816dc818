#include "sounds/soundmap.h"

namespace sounds {

MapRead ReadSoundMap(std::string_view, std::string_view)
{
    return {false, {}, "NOT A SOUND MAP"};
}

MapRead ReadMidiNameDocument(std::string_view)
{
    return {false, {}, "NOT A SOUND MAP"};
}

MapRead ReadHydrogenKit(std::string_view)
{
    return {false, {}, "NOT A SOUND MAP"};
}

MapRead ReadDrumGizmoMap(std::string_view, std::string_view)
{
    return {false, {}, "NOT A SOUND MAP"};
}

MapRead ReadReaperNames(std::string_view, std::string_view)
{
    return {false, {}, "NOT A SOUND MAP"};
}

ListChoice ChooseList(const MapFile &, std::string_view)
{
    return {nullptr, "NO NOTE LIST"};
}

} // namespace sounds
