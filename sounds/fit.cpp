#include "sounds/fit.h"

namespace sounds {

std::array<PadFit, dump::kPadCount> FitSetup(const std::array<int, dump::kPadCount> &notes, const NoteList &)
{
    std::array<PadFit, dump::kPadCount> fits{};
    for (std::size_t pad = 0; pad < fits.size(); ++pad) {
        fits[pad].note = notes[pad];
        fits[pad].proposed = notes[pad];
    }
    return fits;
}

} // namespace sounds
