// The toolkit's costs that every screen pays, each against a plain copy of
// the same number of pixels measured in the same run:
//   a frame over the whole VGA screen, opened and dropped (save and restore);
//   one screenful of text in the large font.
// Run: build/default/bench/kit/kit_bench

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

// The reference: copying a VGA screen's bytes once (what a save costs at the
// least).
void ScreenCopyReference(benchmark::State& state) {
    std::vector<uint8_t> a(640 * 480, 3), b(640 * 480);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScreenCopyReference);

void OpenAndDropFullScreenFrame(benchmark::State& state) {
    kit::testing::StartHeadless(640, 480);
    for (auto _ : state) {
        kit::Frame* f = kit::OpenFrame(0, 0, 639, 479);
        kit::DropFrame(f);
    }
}
BENCHMARK(OpenAndDropFullScreenFrame);

// Fills the screen once: the cheapest way to touch every pixel.
void FullScreenFillReference(benchmark::State& state) {
    kit::testing::StartHeadless(640, 480);
    int c = 0;
    for (auto _ : state) kit::FillSolidRect(0, 0, 639, 479, ++c & 15);
}
BENCHMARK(FullScreenFillReference);

// 40 lines of 80 characters in the 12-pixel font on a cleared screen.
void ScreenfulOfLargeText(benchmark::State& state) {
    kit::testing::StartHeadless(640, 480);
    kit::SelectFont(kit::LargeFont());
    std::string line;
    for (int i = 0; i < 80; ++i) line += static_cast<char>('A' + i % 26 + (i % 3 == 0 ? 32 : 0));
    for (auto _ : state) {
        kit::FillSolidRect(0, 0, 639, 479, 1);
        kit::SetColour(15);
        for (int row = 0; row < 40; ++row) kit::WriteText(0, row * 12, line);
    }
    state.counters["chars"] =
        benchmark::Counter(40.0 * 80, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ScreenfulOfLargeText);

}  // namespace

BENCHMARK_MAIN();
