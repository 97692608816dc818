#pragma once

// Std
#include <string>

namespace editor {
class Comparison;
class SetupTable;
} // namespace editor

namespace chart {

// The table as CSV for a spreadsheet: one header row, then one row per setup
// and pad (setup by setup, pads in the table's column order), fields
// "setup,pad,note number,entry text". The entry text is always quoted, so the
// blank some entries end in survives; a pad without a note has both its note
// number and its text empty. UTF-8 (all of it ASCII under General MIDI),
// lines ended by CR LF. Under a sampler's map the entry is the map's
// ("38 / D3 / Snare Center"), the fourth column is "Entry in <map title>"
// and a fifth, "Plays in <map title>", reads "yes" or "no" for each pad with
// a note, so a filter finds the pads that play nothing. While a file is
// compared, a last column "Note number in <file name>" holds that file's note
// for each pad, empty where it holds none.
std::string ChartCsv(const editor::SetupTable &table, const editor::Comparison *comparison = nullptr);

} // namespace chart
