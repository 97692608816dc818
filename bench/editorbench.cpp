// lib
#include "bench/benchfiles.h"
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "tests/support/fixturedump.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QTemporaryDir>

// Std
#include <cstdint>

// Benchmark
#include <benchmark/benchmark.h>

namespace {

using editor::Editor;

// Walks through the 16 setups so every iteration shows different notes.
void BM_ShowSetup(benchmark::State &state)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor(messages, box);
    editor.setDumpText(testsupport::FixtureDump());
    int index = 0;
    for (auto _ : state) {
        editor.showSetup(index);
        index = (index + 1) & 0xF;
    }
    benchmark::DoNotOptimize(editor.padSelection(0));
}
BENCHMARK(BM_ShowSetup);

// Setup 1 on the pads, then recorded into setups 1 to 16 in turn.
void RecordSetupsInTurn(benchmark::State &state, Editor &editor)
{
    editor.showSetup(0);
    int index = 0;
    for (auto _ : state) {
        editor.recordSetup(index);
        index = (index + 1) & 0xF;
    }
}

void BM_RecordSetup(benchmark::State &state)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor(messages, box);
    editor.setDumpText(testsupport::FixtureDump());
    RecordSetupsInTurn(state, editor);
    benchmark::DoNotOptimize(editor.dumpText().data());
}
BENCHMARK(BM_RecordSetup);

// The same with the table of all setups following: it reads the recorded
// setup's 24 fields again and compares them with the file's.
void BM_RecordSetupWithTable(benchmark::State &state)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor(messages, box);
    editor::SetupTable table(editor);
    editor.setDumpText(testsupport::FixtureDump());
    RecordSetupsInTurn(state, editor);
    benchmark::DoNotOptimize(table.hasUnsaved());
}
BENCHMARK(BM_RecordSetupWithTable);

// A whole new dump taken in: 384 fields read and kept as the file's.
void BM_TableTakesANewDump(benchmark::State &state)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor(messages, box);
    editor::SetupTable table(editor);
    const std::string dump = testsupport::FixtureDump();
    for (auto _ : state)
        editor.setDumpText(dump);
    benchmark::DoNotOptimize(table.note(15, 23));
}
BENCHMARK(BM_TableTakesANewDump);

// Load and verify through the Load button's command, file in the page cache.
void Load(benchmark::State &state, const std::string &bytes)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    bench::WriteFile(dir.filePath(QStringLiteral("dump.txt")), bytes);
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor(messages, box);
    editor.setFileListFolder(dir.path());
    editor.setNameBoxText(QStringLiteral("dump.txt"));
    bool loaded = false;
    for (auto _ : state)
        loaded = editor.load().done();
    if (!loaded)
        state.SkipWithError("the file did not load and verify");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// A dump as a MIDI monitor saves it: one line and CR LF.
void BM_LoadDumpFile(benchmark::State &state)
{
    Load(state, testsupport::FixtureDump() + "\r\n");
}
BENCHMARK(BM_LoadDumpFile);

// One huge line of the given size: the cost per byte must stay flat.
void BM_LoadOneLine(benchmark::State &state)
{
    Load(state, bench::DumpLine(static_cast<std::size_t>(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadOneLine)
    ->Arg(28'000)
    ->Arg(2'800'000)
    ->Arg(28'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// Save over the dump on disk, as the user does after each recording: the
// temporary file is written, synced and renamed over the old one each time.
void BM_SaveDump(benchmark::State &state)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    bench::WriteFile(dir.filePath(QStringLiteral("dump.txt")), testsupport::FixtureDumpFile());
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor(messages, box);
    editor.setFileListFolder(dir.path());
    editor.setNameBoxText(QStringLiteral("dump.txt"));
    editor.load();
    bool saved = false;
    for (auto _ : state)
        saved = editor.save().done();
    if (!saved)
        state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveDump)->Unit(benchmark::kMicrosecond);

} // namespace
