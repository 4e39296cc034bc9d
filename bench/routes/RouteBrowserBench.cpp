// The saved route browser on the headless VGA screen, over the route menu:
// opened and cancelled with 4 saved routes (the reference of the run) and
// with 999, and with 999 opened and paged to the last page (250 pages by
// PgDn) before it is cancelled. Routes of 12 points, as a chain of navaids
// saves them.
//
//   build/default/bench/routes/routes_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "datafiles/RouteFiles.h"
#include "datafiles/Settings.h"
#include "dos/File.h"
#include "kit/Testing.h"
#include "routes/RouteBrowser.h"
#include "shell/MainScreen.h"
#include "shell/Menus.h"
#include "shell/ShellState.h"

namespace {

namespace fs = std::filesystem;
namespace kt = kit::testing;

constexpr int kPoints = 12;

datafiles::NavaidRecord point(const std::string& id, const std::string& name) {
    datafiles::NavaidRecord r{};
    r.id = id;
    r.name = name;
    r.state = "MA";
    return r;
}

fs::path routeDirectoryPath(int count) {
    return fs::temp_directory_path() /
           ("veltaris-routes-bench-" + std::to_string(getpid()) + "-" + std::to_string(count));
}

// A directory of `count` saved routes, made once for each count.
std::string routeDirectory(int count) {
    const fs::path dir = routeDirectoryPath(count);
    if (!fs::exists(dir)) {
        fs::create_directories(dir);
        for (int n = 1; n <= count; ++n) {
            std::vector<datafiles::NavaidRecord> points;
            points.push_back(point("BED", "*LAURENCE G HANSCOM"));
            points.push_back(point("GDM", "!CGARDNER VOR-DME"));
            for (int i = 2; i < kPoints - 1; ++i)
                points.push_back(point("N" + std::to_string(i), "*NDB"));
            points.push_back(point("BTV", "*BURLINGTON INTL"));
            dos::File f =
                dos::File::create((dir / ("Route." + datafiles::routeNumberText(n))).string());
            f.write(points.data(), points.size() * sizeof points[0]);
        }
    }
    return dir.string() + "/";
}

void overTheRouteMenu(int count) {
    datafiles::liveSettings().dataPath = routeDirectory(count);
    kt::StartHeadless(640, 480);
    shell::ShellState& s = shell::shellState();
    s = shell::ShellState{};
    s.chosenAircraft = 1;
    shell::drawMainButtons();
    shell::openRouteMenu();
}

void openAndCancel(benchmark::State& state) {
    overTheRouteMenu(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        routes::openRouteBrowser();
        kt::QueueKey("Esc");
        kt::RunQueued();
    }
}
BENCHMARK(openAndCancel)->Arg(4)->Arg(999)->Unit(benchmark::kMicrosecond);

void openAndPageToTheLast(benchmark::State& state) {
    overTheRouteMenu(999);
    for (auto _ : state) {
        routes::openRouteBrowser();
        for (int page = 1; page < 250; ++page) kt::QueueKey("PgDn");
        kt::QueueKey("Esc");
        kt::RunQueued();
    }
}
BENCHMARK(openAndPageToTheLast)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int count : {4, 999}) fs::remove_all(routeDirectoryPath(count));
}
