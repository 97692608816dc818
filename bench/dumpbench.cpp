// lib
#include "dump/hextonumber.h"
#include "dump/numbertohex.h"
#include "tests/support/recordingbox.h"

// Std
#include <cstdint>
#include <string>

// Benchmark
#include <benchmark/benchmark.h>

namespace {

// Every two-digit field a dump can hold, so branch prediction sees the mix a
// real setup gives rather than one value over and over.
void BM_HexToNumber(benchmark::State &state)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string fields[256];
    for (int v = 0; v < 256; ++v)
        fields[v] = {kDigits[v >> 4], kDigits[v & 0xF]};
    testsupport::RecordingBox box;
    int v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dump::HexToNumber(fields[v], box));
        v = (v + 1) & 0xFF;
    }
}
BENCHMARK(BM_HexToNumber);

void BM_NumberToHex(benchmark::State &state)
{
    std::int16_t v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dump::NumberToHex(v));
        v = static_cast<std::int16_t>((v + 1) & 0x7F);
    }
}
BENCHMARK(BM_NumberToHex);

} // namespace
