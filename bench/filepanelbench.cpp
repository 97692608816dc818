// lib
#include "bench/benchfiles.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QTemporaryDir>

// Benchmark
#include <benchmark/benchmark.h>

namespace {

constexpr int kFileCount = 10'000;

// A folder of small files, made once for every benchmark below.
const QTemporaryDir &BigFolder()
{
    static const QTemporaryDir dir = [] {
        QTemporaryDir made;
        for (int i = 0; i < kFileCount; ++i)
            bench::WriteFile(made.filePath(QStringLiteral("dump%1.txt").arg(i, 5, 10, QLatin1Char('0'))), "F0 69 ");
        return made;
    }();
    return dir;
}

files::DriveChoice RootOnly()
{
    return {{files::MountedVolume{QStringLiteral("/"), "ext4", "/dev/sda1"}}, 0};
}

// What the file list costs when the folder list moves onto the folder.
void BM_FilePanelReadFiles(benchmark::State &state)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor(messages, box);
    editor::FilePanel panel(messages, editor, RootOnly(), BigFolder().path());
    for (auto _ : state)
        panel.readFiles();
    if (panel.files().size() != kFileCount)
        state.SkipWithError("the file list missed files");
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(BM_FilePanelReadFiles)->Unit(benchmark::kMillisecond);

// The whole panel on the folder: folder rows (subfolders) and file list.
void BM_FilePanelOpenFolder(benchmark::State &state)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor(messages, box);
    for (auto _ : state) {
        editor::FilePanel panel(messages, editor, RootOnly(), BigFolder().path());
        benchmark::DoNotOptimize(panel.files().size());
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(BM_FilePanelOpenFolder)->Unit(benchmark::kMillisecond);

} // namespace
