// Reading sound maps: the largest of Ardour's patch files, from disk and from
// memory, and listing the note lists of all of them, as the window offers
// them. Needs Debian's ardour-data; without it each says so and skips.

// lib
#include "sounds/mapfile.h"
#include "sounds/soundmap.h"

// Qt
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Std
#include <cstdint>
#include <string>
#include <vector>

// Benchmark
#include <benchmark/benchmark.h>

namespace {

// The largest .midnam of Ardour's folders on this machine (Ardour 7.3's
// Roland_SC_88_Pro.midnam, 477 KB), or empty.
QString LargestPatchFile()
{
    QString largest;
    qint64 size = -1;
    for (const QString &folder : sounds::ArdourPatchFolders()) {
        const QDir dir(folder);
        for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.midnam")}, QDir::Files)) {
            if (file.size() > size) {
                size = file.size();
                largest = file.filePath();
            }
        }
    }
    return largest;
}

void BM_ReadLargestArdourFile(benchmark::State &state)
{
    const QString path = LargestPatchFile();
    if (path.isEmpty()) {
        state.SkipWithError("no Ardour patch files (Debian ardour-data)");
        return;
    }
    for (auto _ : state) {
        // Ardour 7.3's largest file names patches and no note: read to its
        // end all the same, and refused.
        const sounds::MapRead read = sounds::ReadSoundMapFile(path);
        benchmark::DoNotOptimize(read.map.lists.data());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}
BENCHMARK(BM_ReadLargestArdourFile)->Unit(benchmark::kMillisecond);

// The same file's bytes parsed, without the read from disk.
void BM_ParseLargestArdourFile(benchmark::State &state)
{
    const QString path = LargestPatchFile();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no Ardour patch files (Debian ardour-data)");
        return;
    }
    const std::string bytes = file.readAll().toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(sounds::ReadSoundMap(bytes, "file.midnam").map.lists.data());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseLargestArdourFile)->Unit(benchmark::kMillisecond);

// Every note list of every patch file in Ardour's folders, sorted by title.
void BM_ListArdourNoteLists(benchmark::State &state)
{
    const std::vector<QString> folders = sounds::ArdourPatchFolders();
    if (folders.empty()) {
        state.SkipWithError("no Ardour patch folders (Debian ardour-data)");
        return;
    }
    std::size_t lists = 0;
    for (auto _ : state) {
        const std::vector<sounds::OfferedList> offered = sounds::ListNoteLists(folders);
        lists = offered.size();
        benchmark::DoNotOptimize(offered.data());
    }
    state.counters["lists"] = static_cast<double>(lists);
}
BENCHMARK(BM_ListArdourNoteLists)->Unit(benchmark::kMillisecond);

} // namespace
