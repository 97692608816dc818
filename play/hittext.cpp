/*
 * Builds the status line for a struck pad from the pad names, note and velocity.
 */
#include "play/hittext.h"

namespace play {

std::string HitText(const std::vector<std::string_view> &pads, int note, int velocity, int setupIndex)
{
    const std::string what = "NOTE " + std::to_string(note) + ", VELOCITY " + std::to_string(velocity);
    if (pads.empty()) {
        if (setupIndex < 0)
            return what + ": NO PAD SENDS IT";
        // setupIndex 2 is shown as SETUP 3.
        return what + ": NO PAD OF SETUP " + std::to_string(setupIndex + 1) + " SENDS IT";
    }
    // Names are joined with commas and the last with AND: three give "PADS E1, T2 AND C3".
    std::string names(pads.size() == 1 ? "PAD " : "PADS ");
    for (std::size_t i = 0; i < pads.size(); ++i) {
        if (i > 0)
            names += i + 1 == pads.size() ? " AND " : ", ";
        names += pads[i];
    }
    return names + ": " + what;
}

} // namespace play
