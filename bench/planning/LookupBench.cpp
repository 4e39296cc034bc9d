// The lookups on a world database, beside scanAll of the same letter files
// in the same run (the reference): a name search that reads all 26 files,
// "DATABASE" from the press on its button to the list of every record shown
// on the headless VGA screen, and that list scrolled by a page.
//
//   bench/planning/run.sh     (imports the world database, prints the ratios)
//   build/default/bench/planning/planning_bench DIR   (a database in DIR)

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "planning/Lookup.h"
#include "shell/HeapTuning.h"
#include "shell/MainScreen.h"
#include "shell/SelectionList.h"
#include "shell/ShellState.h"

namespace {

namespace kt = kit::testing;

// The machine is shared with other work: the fastest repetition is the
// figure least disturbed by it, reported beside the median.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void scanAll(benchmark::State& state) {
    uint64_t records = 0;
    for (auto _ : state) {
        uint64_t seen = 0;
        datafiles::scanAll([&](char, uint32_t, const datafiles::NavaidRecord& r) {
            seen += r.name.length;  // a lookup looks at every record
            ++records;
        });
        benchmark::DoNotOptimize(seen);
    }
    state.counters["records"] = static_cast<double>(records / state.iterations());
}
BENCHMARK(scanAll)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The navaid menu's selection list on the headless VGA screen.
void openSelectionList() {
    kt::StartHeadless(640, 480);
    shell::drawMainButtons();
    planning::connectLookups();
    shell::ShellState& s = shell::shellState();
    s.menuDepth = 0;
    s.activity = shell::Activity::kNavaids;
    s.subMode = shell::PlanMode::kEdit;
    shell::openSelectionList({});
}

// A name search over the 26 files, of a name that the world has 18 times:
// the scan, the progress box and the "Which one?" list.
void findByName(benchmark::State& state) {
    openSelectionList();
    int found = 0;
    for (auto _ : state) {
        found = planning::findByName("MEMORIAL HOSPITAL");
        state.PauseTiming();
        shell::removePlaceList();
        state.ResumeTiming();
    }
    state.counters["matches"] = found;
}
BENCHMARK(findByName)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The centre of the button with that caption, from the dump.
std::pair<int, int> buttonCentre(const std::string& caption) {
    std::istringstream dump(kt::Dump());
    for (std::string line; std::getline(dump, line);) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (line.find("\"" + caption + "\"") == std::string::npos ||
            std::sscanf(line.c_str(), " button %d %d %d %d", &x1, &y1, &x2, &y2) != 4)
            continue;
        return {(x1 + x2) / 2, (y1 + y2) / 2};
    }
    return {0, 0};
}

void databaseList(benchmark::State& state) {
    openSelectionList();
    const auto [x, y] = buttonCentre("DATABASE");
    uint32_t listed = 0;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        kt::QueueClick(x, y);
        kt::RunQueued();
        listed = shell::placeListSize();
        state.PauseTiming();
        shell::removePlaceList();
        shell::pointerToSelectionList(false);
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Pages faulted in by one list: what the heap gave back and took again.
    state.counters["page_faults"] = static_cast<double>(usage.ru_minflt - before.ru_minflt) /
                                    static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(databaseList)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// PgDn on the whole-database list, from its top to its end and round again.
void databasePageDown(benchmark::State& state) {
    openSelectionList();
    planning::listDatabase();
    kt::QueueKey("Down");  // the first entry highlighted
    kt::RunQueued();
    int pages = 0;
    for (auto _ : state) {
        kt::QueueKey("PgDn");
        kt::RunQueued();
        if (++pages == 1000) {
            state.PauseTiming();
            kt::QueueKey("Home");
            kt::RunQueued();
            pages = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(databasePageDown)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace

void prepareRoutePlans();  // RoutePlanBench.cpp

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::cerr << "usage: planning_bench [BENCHMARK OPTIONS] DATABASE_DIRECTORY\n";
        return 2;
    }
    std::string dir = std::filesystem::absolute(argv[1]).string();
    if (dir.back() != '/') dir += '/';
    datafiles::liveSettings().dataPath = dir;
    shell::keepFreedHeapForReuse();  // as veltaris does at start-up
    // The plans write their hand-off files into a directory of their own,
    // and find no navigation program to start.
    char scratch[] = "/tmp/veltaris-plan-bench-XXXXXX";
    if (mkdtemp(scratch) == nullptr || chdir(scratch) != 0) return 1;
    setenv("PATH", "/nonexistent", 1);
    prepareRoutePlans();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(scratch);
}
