#include "chart/chartcsv.h"

// lib
#include "dump/dumptext.h"
#include "editor/comparison.h"
#include "editor/setuptable.h"

namespace chart {

namespace {

std::string Quoted(const QString &text)
{
    std::string quoted = "\"";
    for (const char c : text.toStdString()) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string ChartCsv(const editor::SetupTable &table, const editor::Comparison *comparison)
{
    std::string csv = "Setup,Pad,Note number,Entry text";
    if (comparison)
        csv += ',' + Quoted(QStringLiteral("Note number in ") + comparison->fileName());
    csv += "\r\n";
    for (int s = 0; s < dump::kSetupCount; ++s) {
        for (int c = 0; c < dump::kPadCount; ++c) {
            const int note = table.note(s, c);
            csv += std::to_string(s + 1) + ',' + editor::SetupTable::padName(c).toStdString() + ',';
            if (note != editor::SetupTable::kNoNote)
                csv += std::to_string(note);
            csv += ',' + Quoted(table.index(s, c).data(editor::SetupTable::EntryTextRole).toString());
            if (comparison) {
                const int other = comparison->otherNote(s, editor::SetupTable::padOfColumn(c));
                csv += ',';
                if (other != editor::SetupTable::kNoNote)
                    csv += std::to_string(other);
            }
            csv += "\r\n";
        }
    }
    return csv;
}

} // namespace chart
