// Pick lists of a world-size database (80,000 entries, the "DATABASE" list)
// on the headless screen: adding the entries and showing the list, one page
// down, one line down, a line-down arrow held for a second, a slider drag.
// Each runs beside the same work on a list of 40 entries, the reference: a
// ratio near 1 says the length of the list costs nothing but the adding.
//
//   build/default/bench/widgets/widgets_bench

#include <benchmark/benchmark.h>

#include "TestLists.h"
#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

using namespace widgets;
namespace kt = kit::testing;

constexpr int kRows = 20;

// A shown list of `entries` entries, and its arrows and thumb on the screen.
struct Shown {
    explicit Shown(int entries) {
        kt::StartHeadless();
        t = test::OpenTestList(entries, kRows);
        const kit::Rect frame = kit::FrameRect(t.frame);
        right = frame.x1 + PickBox(t.list).x2;
        top = frame.y1 + PickBox(t.list).y1;
        bottom = frame.y1 + PickBox(t.list).y2;
        downArrow = kit::ClickAreaAt(t.frame, right - 6, bottom - 4);
    }
    ~Shown() { kit::DropFrame(t.frame); }
    test::TestList t;
    int right, top, bottom;
    kit::ClickArea* downArrow;
};

void AddAndShow(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    kt::StartHeadless();
    for (auto _ : state) {
        test::TestList t = test::OpenTestList(entries, kRows);
        benchmark::DoNotOptimize(t.list);
        state.PauseTiming();
        kit::DropFrame(t.frame);
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(AddAndShow)->Arg(40)->Arg(80000)->Unit(benchmark::kMillisecond);

// The toolkit's bare option menu filled with the same texts: what adding
// costs below this layer.
void AddOptionEntriesOnly(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    kt::StartHeadless();
    for (auto _ : state) {
        kit::OptionMenu* menu = kit::CreateOptionMenu(kit::LargeFont());
        for (int i = 1; i <= entries; ++i) {
            kit::AddOptionEntry(menu, test::entryText(i), false, kit::NullAction);
        }
        benchmark::DoNotOptimize(menu);
        state.PauseTiming();
        kit::DropOptionMenu(menu);
        state.ResumeTiming();
    }
}
BENCHMARK(AddOptionEntriesOnly)->Arg(80000)->Unit(benchmark::kMillisecond);

void PageDown(benchmark::State& state) {
    Shown s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (PickTopRow(s.t.list) + kRows > PickEntryCount(s.t.list)) {
            state.PauseTiming();
            PickSliderMoved(s.t.frame, PickSliderArea(s.t.list));  // position 0: the top
            kit::SetSliderPosition(PickSliderArea(s.t.list), 0, 1);
            PickSliderMoved(s.t.frame, PickSliderArea(s.t.list));
            state.ResumeTiming();
        }
        PickPageDown(s.t.frame, PickSliderArea(s.t.list));
    }
}
BENCHMARK(PageDown)->Arg(40)->Arg(80000)->Unit(benchmark::kMicrosecond);

// One line: a click on the down arrow.
void LineDown(benchmark::State& state) {
    Shown s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (PickTopRow(s.t.list) + kRows > PickEntryCount(s.t.list)) {
            state.PauseTiming();
            kit::SetSliderPosition(PickSliderArea(s.t.list), 0, 1);
            PickSliderMoved(s.t.frame, PickSliderArea(s.t.list));
            state.ResumeTiming();
        }
        PickLineDown(s.t.frame, s.downArrow);
    }
}
BENCHMARK(LineDown)->Arg(40)->Arg(80000)->Unit(benchmark::kMicrosecond);

// The down arrow held for a second of the toolkit's clock: seventeen lines.
void LineDownHeldOneSecond(benchmark::State& state) {
    Shown s(static_cast<int>(state.range(0)));
    uint32_t lines = 0;
    for (auto _ : state) {
        const uint32_t before = PickTopRow(s.t.list);
        kt::QueueMove(s.right - 6, s.bottom - 4);
        kt::QueueDown();
        kt::OnInputRanOut([] {
            kit::Delay(1000);
            kt::QueueUp();
            kt::OnInputRanOut(nullptr);
        });
        kt::RunQueued();
        lines += PickTopRow(s.t.list) - before;
        state.PauseTiming();
        kit::SetSliderPosition(PickSliderArea(s.t.list), 0, 1);
        PickSliderMoved(s.t.frame, PickSliderArea(s.t.list));
        state.ResumeTiming();
    }
    state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kAvgIterations);
}
BENCHMARK(LineDownHeldOneSecond)->Arg(80000)->Unit(benchmark::kMicrosecond);

// The thumb dragged from the top to the middle of the track and released.
void SliderDrag(benchmark::State& state) {
    Shown s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const kit::Rect thumb = kit::ClickAreaScreenRect(PickSliderArea(s.t.list));
        kt::QueueMove(thumb.x1 + 5, thumb.y1 + 3);
        kt::QueueDown();
        kt::QueueMove(thumb.x1 + 5, (s.top + s.bottom) / 2);
        kt::QueueUp();
        kt::RunQueued();
        state.PauseTiming();
        kit::SetSliderPosition(PickSliderArea(s.t.list), 0, 1);
        PickSliderMoved(s.t.frame, PickSliderArea(s.t.list));
        state.ResumeTiming();
    }
}
BENCHMARK(SliderDrag)->Arg(40)->Arg(80000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
