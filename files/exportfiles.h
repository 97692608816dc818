#pragma once

// Qt
#include <QString>

// What the exports share about file names.
namespace files {

// The dump's file name without its extension, which every export is named
// after: "kit.syx" gives "kit"; a name that is all extension (".syx") stays
// whole. Empty for an empty name.
QString DumpStem(const QString &dumpName);

// What a file of that name is exported as, by its extension as written: the
// DAWs look for lower case (Ardour passes over "kit.MIDNAM").
enum class ExportKind { NoteNameDocument, ReaperNoteNames, ChartCsv, ChartPdf, Unknown };
ExportKind ExportKindOf(const QString &path);

} // namespace files
