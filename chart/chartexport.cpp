#include "chart/chartexport.h"

// lib
#include "chart/chartcsv.h"
#include "chart/chartpdf.h"
#include "editor/comparison.h"
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "files/atomicwriters.h"
#include "files/exportfiles.h"
#include "files/systempath.h"

// Qt
#include <QDateTime>
#include <QFileInfo>

// System
#include <unistd.h>

namespace chart {

namespace {

// Names taken one after another while the chart is written: only another
// program racing for the very same names gets this far.
constexpr int kMostAttempts = 100;

// A free name must not be a dangling link either: the save would write
// through it to wherever it points.
bool Taken(const QString &path)
{
    return files::KindAt(path) != files::PathKind::Nothing || files::IsLink(path);
}

editor::Outcome ChartRefused(const QString &reason)
{
    return editor::Outcome::Refused(QStringLiteral("CHART NOT SAVED: ") + reason);
}

editor::Outcome ChartSaved(const QString &where)
{
    return editor::Outcome::Done(QStringLiteral("CHART SAVED: ") + where);
}

} // namespace

ChartPaths FreeChartPaths(const QString &dumpPath)
{
    // Cut where the dump's name starts, so the folder part stays exactly as
    // the editor spelt it.
    const qsizetype cut = dumpPath.lastIndexOf(QLatin1Char('/')) + 1;
    const QString folder = dumpPath.left(cut);
    const QString name = dumpPath.mid(cut);
    if (name.isEmpty())
        return {};
    const QString base = folder + files::DumpStem(name) + QStringLiteral("-chart");
    for (int n = 1;; ++n) {
        const QString numbered = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        ChartPaths paths{numbered + QStringLiteral(".pdf"), numbered + QStringLiteral(".csv")};
        if (!Taken(paths.pdf) && !Taken(paths.csv))
            return paths;
    }
}

editor::Outcome ExportChart(const editor::SetupTable &table, const QString &dumpPath, const QDateTime &when,
                            const editor::Comparison *comparison)
{
    if (!table.holdsDump())
        return ChartRefused(QStringLiteral("NO DUMP LOADED"));
    const QByteArray pdf = ChartPdf(table, files::ShownPath(QFileInfo(dumpPath).fileName()), when, comparison);
    // A name found free can be taken by another program before the chart
    // lands there: then the next free pair is tried, never the taken one.
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        const ChartPaths paths = FreeChartPaths(dumpPath);
        if (paths.pdf.isEmpty())
            return ChartRefused(QStringLiteral("NO FILE NAME GIVEN"));
        QString problem = files::CreateFileAtomically(paths.pdf, pdf.toStdString());
        if (problem == files::kFileExists)
            continue;
        if (!problem.isEmpty())
            return ChartRefused(problem);
        problem = files::CreateFileAtomically(paths.csv, ChartCsv(table, comparison));
        if (!problem.isEmpty())
            // Half a chart would only puzzle; the PDF was written just now.
            ::unlink(files::SystemPath(paths.pdf).constData());
        if (problem == files::kFileExists)
            continue;
        if (!problem.isEmpty())
            return ChartRefused(problem);
        return ChartSaved(files::ShownPath(paths.pdf) + QStringLiteral(" AND ")
                          + files::ShownPath(QFileInfo(paths.csv).fileName()));
    }
    return ChartRefused(QStringLiteral("NO FREE NAME"));
}

editor::Outcome ExportHeldChart(const editor::SetupTable &table, const editor::Editor &editor,
                                const editor::Comparison &comparison)
{
    return ExportChart(table, editor.filePath(), QDateTime::currentDateTime(),
                       comparison.comparing() ? &comparison : nullptr);
}

editor::Outcome WriteChartFile(const editor::SetupTable &table, const QString &dumpPath, const QString &target,
                               const QDateTime &when)
{
    if (!table.holdsDump())
        return ChartRefused(QStringLiteral("NO DUMP LOADED"));
    const files::ExportKind kind = files::ExportKindOf(target);
    std::string bytes;
    if (kind == files::ExportKind::ChartPdf)
        bytes = ChartPdf(table, files::ShownPath(QFileInfo(dumpPath).fileName()), when).toStdString();
    else if (kind == files::ExportKind::ChartCsv)
        bytes = ChartCsv(table);
    else
        return ChartRefused(QStringLiteral("NOT A .pdf OR .csv FILE NAME"));
    const QString problem = files::ReplaceFileAtomically(target, bytes);
    if (!problem.isEmpty())
        return ChartRefused(problem);
    return ChartSaved(files::ShownPath(target));
}

} // namespace chart
