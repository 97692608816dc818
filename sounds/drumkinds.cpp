#include "sounds/drumkinds.h"

namespace sounds {

DrumKind KindOfGeneralMidiNote(int)
{
    return DrumKind::None;
}

DrumKind KindOfSoundName(std::string_view)
{
    return DrumKind::None;
}

std::string_view KindWords(DrumKind)
{
    return {};
}

} // namespace sounds
