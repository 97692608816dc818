// lib
#include "daw/notenames.h"
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "tests/support/fixturedump.h"
#include "tests/support/recordingbox.h"

// Benchmark
#include <benchmark/benchmark.h>

namespace {

// The MIDI Name Document of a full dump: 16 setups of 24 pads, every one
// with a note.
void BM_MidiNameDocument(benchmark::State &state)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor(messages, box);
    editor::SetupTable table(editor);
    editor.setDumpText(testsupport::FixtureDump());
    const QString dumpName = QStringLiteral("kit.syx");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string document = daw::MidiNameDocument(table, dumpName);
        bytes = document.size();
        benchmark::DoNotOptimize(document.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MidiNameDocument)->Unit(benchmark::kMicrosecond);

// Reaper's map of one setup, setups in turn.
void BM_ReaperNoteNames(benchmark::State &state)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor(messages, box);
    editor::SetupTable table(editor);
    editor.setDumpText(testsupport::FixtureDump());
    int setup = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(daw::ReaperNoteNames(table, setup).data());
        setup = (setup + 1) & 0xF;
    }
}
BENCHMARK(BM_ReaperNoteNames)->Unit(benchmark::kMicrosecond);

} // namespace
