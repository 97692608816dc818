/*
 * Turns the setup table into CSV text: a header, then one row per setup and pad. The header's
 * columns depend on two things: whether a sampler's map replaces the General MIDI names, and
 * whether a comparison is given. Each row must add exactly the same optional fields, so that data
 * stays under its header.
 */
#include "chart/chartcsv.h"

// lib
#include "dump/dumptext.h"
#include "editor/comparison.h"
#include "editor/setuptable.h"
#include "files/csvfield.h"

namespace chart {

std::string ChartCsv(const editor::SetupTable &table, const editor::Comparison *comparison)
{
    const editor::SoundNames &names = table.soundNames();
    // Any name set other than General MIDI counts as a map, which renames the fourth column and
    // adds the "Plays in" column.
    const bool map = !names.isGeneralMidi();
    const QString title = QString::fromStdString(names.title());
    std::string csv = "Setup,Pad,Note number,";
    csv += map ? files::QuotedCsvField(QStringLiteral("Entry in ") + title) : std::string("Entry text");
    if (map)
        csv += ',' + files::QuotedCsvField(QStringLiteral("Plays in ") + title);
    if (comparison)
        csv += ',' + files::QuotedCsvField(QStringLiteral("Note number in ") + comparison->fileName());
    csv += "\r\n";
    for (int s = 0; s < dump::kSetupCount; ++s) {
        for (int c = 0; c < dump::kPadCount; ++c) {
            const int note = table.note(s, c);
            // Setups are written counting from 1, so s = 0 becomes "1".
            csv += std::to_string(s + 1) + ',' + editor::SetupTable::padName(c).toStdString() + ',';
            if (note != editor::SetupTable::kNoNote)
                csv += std::to_string(note);
            const QModelIndex cell = table.index(s, c);
            csv += ',' + files::QuotedCsvField(cell.data(editor::SetupTable::EntryTextRole).toString());
            // A word to filter on, where the entry only lacks a sound.
            if (map) {
                csv += ',';
                // A pad without a note leaves this field empty but keeps its comma, so the column
                // count never changes.
                if (note != editor::SetupTable::kNoNote)
                    csv += cell.data(editor::SetupTable::NoSoundRole).toBool() ? "no" : "yes";
            }
            if (comparison) {
                // The comparison is looked up by pad, not by table column, so the column index is
                // converted first.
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
