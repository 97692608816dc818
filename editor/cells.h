#pragma once

// lib
#include "dump/dumptext.h"

// Qt
#include <QString>

// Std
#include <cstddef>

// The grid of setups and pads that the tables and the comparison index.
namespace editor {

// Whether a setup and a pad (or a table's column) name a cell of the grid.
inline bool IsCell(int setup, int pad)
{
    return setup >= 0 && setup < dump::kSetupCount && pad >= 0 && pad < dump::kPadCount;
}

// An index already checked, as the arrays take it.
inline std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}

// Marks a changed cell in its text, so it stands out in any view, colour or no.
inline const QString kUnsavedMarker = QStringLiteral("\u2022 ");
// Marks a note the chosen sampler's map plays nothing on, the same way.
inline const QString kNoSoundMarker = QStringLiteral("\u2205 ");

} // namespace editor
