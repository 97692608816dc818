#pragma once

// Qt
#include <QString>

namespace editor {

class Comparison;
class Editor;
class Messages;
class SoundChoice;
class SoundNames;

// Fits the shown setup to the chosen sampler's map: each pad gets the map's
// note for the kind of drum it plays today (sounds/fit.h). Nothing changes in
// the dump: the proposal is laid over the comparison as a dump held in
// memory, named "fit to <map title>", so the overview marks the pads that
// would change with the notes they would get, and Take setup / Take pad take
// it as they take a backup's. The status line says how many pads would
// change and names the pads left as they are (no kind in the map, no drum
// today). Refused, with the reason on the status line, with no dump, no
// setup shown, or General MIDI chosen. Returns whether a proposal is shown.
bool ProposeFit(Messages &messages, const Editor &editor, Comparison &comparison, const SoundNames &names);

// What a proposal fitted to the names goes by, in the comparison's line and
// in Take's: "fit to DrumGizmo: DRSKit".
QString FitName(const SoundNames &names);

// Ends a fit proposal the comparison shows once other names are chosen: it
// was fitted to the map chosen before. A file compared stays.
void EndFitOnOtherNames(Comparison &comparison, const SoundChoice &choice);

} // namespace editor
