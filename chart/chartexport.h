#pragma once

// Qt
#include <QString>

// lib
#include "editor/outcome.h"

class QDateTime;

namespace editor {
class Comparison;
class Editor;
class SetupTable;
} // namespace editor

namespace chart {

// Where a chart for the dump at dumpPath goes: beside it, named after the
// dump without its extension, "-chart" and ".pdf" or ".csv". When either of
// the pair exists already, the next free number joins the name
// ("kit-chart-2.pdf"), so a chart never replaces a file. Empty paths when the
// dump path names no file.
struct ChartPaths
{
    QString pdf;
    QString csv;
};
ChartPaths FreeChartPaths(const QString &dumpPath);

// Writes the PDF and the CSV beside the dump through the dumps' own atomic
// save, both or neither: done, in words saying where they went, or refused
// with why not. With a comparison, both mark it (ChartCsv, ChartPdf).
[[nodiscard]] editor::Outcome ExportChart(const editor::SetupTable &table, const QString &dumpPath,
                                          const QDateTime &when, const editor::Comparison *comparison = nullptr);

// The overview's Export chart: the chart of the dump the editor holds, dated
// now and marked with the comparison while one runs.
[[nodiscard]] editor::Outcome ExportHeldChart(const editor::SetupTable &table, const editor::Editor &editor,
                                              const editor::Comparison &comparison);

// The chart as one file at a path the user named, for the command line: the
// PDF page for a ".pdf" name, the CSV table for ".csv". The
// file is replaced atomically, so a failure leaves whatever was there. Worded
// as ExportChart words it, naming the one file.
[[nodiscard]] editor::Outcome WriteChartFile(const editor::SetupTable &table, const QString &dumpPath,
                                             const QString &target, const QDateTime &when);

} // namespace chart
