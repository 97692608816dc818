#pragma once

// Std
#include <string>
#include <string_view>
#include <vector>

namespace play {

// What the status line says of a pad struck: the pads whose note came in,
// in the order given ("PAD T1: NOTE 36, VELOCITY 96", "PADS E1, T2 AND C3:
// ..."), or that no pad of the shown setup sends it ("NOTE 40, VELOCITY 96:
// NO PAD OF SETUP 3 SENDS IT"; "NO PAD SENDS IT" while no setup is shown).
// setupIndex counts from 0, or is negative for none.
std::string HitText(const std::vector<std::string_view> &pads, int note, int velocity, int setupIndex);

} // namespace play
