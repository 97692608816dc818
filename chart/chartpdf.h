#pragma once

// Qt
#include <QByteArray>

class QDateTime;
class QString;

namespace editor {
class Comparison;
class SetupTable;
} // namespace editor

namespace chart {

// One A4 landscape page to tape to the rack: the dump's file name and the
// date at the top, then the 16 setups as rows and the 24 pads, grouped by
// family, as columns; each cell the note number over the short drum name.
// Black on white with grey shading only, so it reads the same printed in
// black and white. A pad recorded but not saved carries a "*" after its
// number, explained under the title; while a file is compared, a pad whose
// note differs from that file's carries a "\u2260". Under a sampler's map the
// cells name its sounds, the title names the map, and a pad whose note the
// map plays nothing on carries a "\u2205" before its number, explained under
// the title.
QByteArray ChartPdf(const editor::SetupTable &table, const QString &dumpName, const QDateTime &when,
                    const editor::Comparison *comparison = nullptr);

} // namespace chart
