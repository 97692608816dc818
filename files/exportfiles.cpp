/*
 * Derives export names from a dump's name and tells an export's kind from its path's last
 * extension, matched exactly and case-sensitively.
 */
#include "files/exportfiles.h"

// Qt
#include <QFileInfo>

namespace files {

QString DumpStem(const QString &dumpName)
{
    // All but the last extension: "kit.v2.syx" gives "kit.v2".
    const QString stem = QFileInfo(dumpName).completeBaseName();
    return stem.isEmpty() ? dumpName : stem;
}

ExportKind ExportKindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("midnam"))
        return ExportKind::NoteNameDocument;
    if (suffix == QLatin1String("txt"))
        return ExportKind::ReaperNoteNames;
    if (suffix == QLatin1String("csv"))
        return ExportKind::ChartCsv;
    if (suffix == QLatin1String("pdf"))
        return ExportKind::ChartPdf;
    return ExportKind::Unknown;
}

} // namespace files
