// The navigation program on the world database imported from the shared
// X-Plane data: the automatic route from Boston to San Francisco by VORs
// with 90 NM legs, the database read included, against a plain scanAll of
// the same files; the navigation log of a 40-leg route; its kneeboard PDF.
// bench/navigate/run.sh prints the ratios of one run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "datafiles/AircraftRecord.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "navigate/core/NavLog.h"
#include "navigate/core/RouteFinder.h"
#include "navigate/outputs/Kneeboard.h"

namespace {

namespace fs = std::filesystem;
using namespace navigate;

struct World {
    fs::path dir;
    RoutePoint boston, sanFrancisco;
    Route forty;  // 41 points
    datafiles::AircraftRecord aircraft{};
    bool ready = false;
};

RoutePoint findAirport(const std::string& ident) {
    RoutePoint found;
    datafiles::scanLetter(ident[1], [&](char, uint32_t, const datafiles::NavaidRecord& r) {
        if (found.ident.empty() && wholeIdentifier(r) == ident &&
            kindOfType(r.navaidType.view()) == PointKind::Airport)
            found = makePoint(r);
    });
    return found;
}

World& world() {
    static World w;
    if (w.ready) return w;
    w.dir = fs::temp_directory_path() / "navigate-bench-world";
    fs::create_directories(w.dir);
    std::string shared = VELTARIS_SHARED_DIR "/data/xplane/";
    if (!fs::exists(w.dir / "B.IDX")) {
        std::string cmd = std::string(DBIMPORT_PROGRAM) + " -q " + w.dir.string() + " " + shared +
                          "apt.dat.gz " + shared + "nav.dat.gz";
        if (std::system(cmd.c_str()) != 0) std::abort();
    }
    datafiles::liveSettings().dataPath = w.dir.string() + "/";
    w.boston = findAirport("KBOS");
    w.sanFrancisco = findAirport("KSFO");
    NavaidIndex index = NavaidIndex::fromDatabase(true);
    ChainResult chain = findChain({w.boston, w.sanFrancisco}, index, 80);
    if (w.boston.ident.empty() || w.sanFrancisco.ident.empty() || chain.route.size() < 41) {
        std::fprintf(stderr, "no 40-leg route in %s (%zu points)\n", w.dir.c_str(),
                     chain.route.size());
        std::abort();
    }
    w.forty.assign(chain.route.begin(), chain.route.begin() + 41);
    auto& a = w.aircraft;
    a.nNumber = "N172DM";
    a.climbRate = "580";
    a.takeoffIas = "74";
    for (size_t j = 0; j < 14; ++j) a.cruiseIas[j] = "110";
    a.fuelCruise = "9";
    a.fuelCapacity = "53";
    a.speedsInKnots = 1;
    w.ready = true;
    return w;
}

void BM_ScanAll(benchmark::State& state) {
    world();
    for (auto _ : state) {
        size_t n = 0;
        datafiles::scanAll([&](char, uint32_t, const datafiles::NavaidRecord&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ScanAll)->Unit(benchmark::kMillisecond);

void BM_AutomaticRouteBostonSanFrancisco(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        NavaidIndex index = NavaidIndex::fromDatabase(true);
        ChainResult chain = findChain({w.boston, w.sanFrancisco}, index, 90);
        if (!chain.found) state.SkipWithError("no chain");
        benchmark::DoNotOptimize(chain);
    }
}
BENCHMARK(BM_AutomaticRouteBostonSanFrancisco)->Unit(benchmark::kMillisecond);

void BM_NavLog40Legs(benchmark::State& state) {
    World& w = world();
    FlightChoices choices;
    choices.year = 2026.5;
    choices.wind = {270, 20};
    for (auto _ : state) {
        NavLog log = computeNavLog(w.forty, w.aircraft, choices);
        benchmark::DoNotOptimize(log);
    }
}
BENCHMARK(BM_NavLog40Legs)->Unit(benchmark::kMicrosecond);

void BM_KneeboardPdf40Legs(benchmark::State& state) {
    World& w = world();
    FlightChoices choices;
    choices.year = 2026.5;
    NavLog log = computeNavLog(w.forty, w.aircraft, choices);
    std::string file = (w.dir / "log.pdf").string();
    for (auto _ : state) {
        KneeboardResult r = writeKneeboard(file, w.forty, log, w.aircraft, {});
        if (!r.ok) state.SkipWithError("no PDF");
    }
}
BENCHMARK(BM_KneeboardPdf40Legs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
