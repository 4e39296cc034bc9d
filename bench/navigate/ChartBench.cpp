// The base map under the chart, drawn on the headless screen into a VGA
// chart's area: the demo route (New England, the fine detail), Heathrow to
// Charles de Gaulle (the fine detail), Boston to San Francisco (the coarse
// one), and the map file read. bench/navigate/chart.sh sets the drawing
// beside the whole chart of today, with and without the map.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "kit/Kit.h"
#include "kit/Testing.h"
#include "navigate/core/BaseMap.h"
#include "navigate/screens/ChartBaseMap.h"

namespace {

using namespace navigate;

std::string mapBytes() {
    std::ifstream in(std::string(VELTARIS_DATA_DIR) + "/basemap.dat", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const BaseMap& map() {
    static BaseMap m = [] {
        BaseMap read;
        std::string problem;
        if (!parseBaseMap(mapBytes(), read, problem)) std::abort();
        return read;
    }();
    return m;
}

// The chart's area of a VGA screen (636 x 390) around a route's box.
MapView chartOf(double south, double west, double north, double east) {
    MapView v;
    v.lat0 = (south + north) / 2;
    v.lon0 = (west + east) / 2;
    v.cosLat = std::cos(v.lat0 * M_PI / 180);
    v.width = 634;
    v.height = 388;
    v.pixelsPerNm = std::min(v.width * 0.86 / ((east - west) * 60 * v.cosLat),
                             v.height * 0.80 / ((north - south) * 60));
    v.cx = v.width / 2;
    v.cy = v.height / 2;
    return v;
}

void drawOnce(benchmark::State& state, const MapView& view) {
    kit::testing::StartHeadless(640, 480);
    kit::SetViewPort(3, 33, 636, 420, true);
    for (auto _ : state) {
        drawChartBaseMap(map(), view);
        benchmark::ClobberMemory();
    }
}

void BM_BaseMapDemoRoute(benchmark::State& state) {
    drawOnce(state, chartOf(42.47, -73.15, 44.47, -71.29));
}
BENCHMARK(BM_BaseMapDemoRoute)->Unit(benchmark::kMicrosecond);

void BM_BaseMapHeathrowToCharlesDeGaulle(benchmark::State& state) {
    drawOnce(state, chartOf(49.01, -0.46, 51.47, 2.55));
}
BENCHMARK(BM_BaseMapHeathrowToCharlesDeGaulle)->Unit(benchmark::kMicrosecond);

void BM_BaseMapBostonToSanFrancisco(benchmark::State& state) {
    drawOnce(state, chartOf(37.62, -122.37, 42.36, -71.01));
}
BENCHMARK(BM_BaseMapBostonToSanFrancisco)->Unit(benchmark::kMicrosecond);

void BM_BaseMapRead(benchmark::State& state) {
    std::string bytes = mapBytes();
    for (auto _ : state) {
        BaseMap m;
        std::string problem;
        benchmark::DoNotOptimize(parseBaseMap(bytes, m, problem));
    }
}
BENCHMARK(BM_BaseMapRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
