// "CALC" of the weight-and-balance calculator on the headless VGA screen:
// the plot redrawn (fill, envelope, flood fill, grid) and the dot, for a
// loaded Cessna 172S, against opening and dropping a frame over the whole
// screen in the same run. The goal is well under one 60 Hz frame (16.7 ms).
// Run: build/default/bench/weightbalance/weightbalance_bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "datafiles/AircraftRecord.h"
#include "datafiles/Settings.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "shell/ShellState.h"
#include "weightbalance/Calculator.h"

namespace {

namespace fs = std::filesystem;

// A directory with the one aircraft, as the data path.
class AircraftDirectory {
  public:
    AircraftDirectory() {
        char templ[] = "/tmp/veltaris-wb-bench-XXXXXX";
        dir_ = mkdtemp(templ);
        datafiles::AircraftRecord r{};
        r.nNumber = "N172DM";
        r.typeName = "CESSNA 172S SKYHAWK";
        r.forwardLimit = "35";
        r.aftLimit = "47";
        r.takeoffWeight = "2550";
        r.emptyWeight = "1663";
        r.aircraftMoment = "65855";
        const char* arms[] = {"37", "73", "", "", "95", "123", "48"};
        for (size_t i = 0; i < datafiles::kLoadingArms; ++i) r.arms[i] = arms[i];
        datafiles::writeWord(r.armUnits, 1);
        std::ofstream(dir_ / "Aircraft.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(&r), sizeof r);
        datafiles::liveSettings().dataPath = dir_.string() + "/";
    }
    ~AircraftDirectory() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

  private:
    fs::path dir_;
};

void OpenAndDropFullScreenFrame(benchmark::State& state) {
    kit::testing::StartHeadless(640, 480);
    for (auto _ : state) {
        kit::Frame* f = kit::OpenFrame(0, 0, 639, 479);
        kit::DropFrame(f);
    }
}
BENCHMARK(OpenAndDropFullScreenFrame);

void Calc(benchmark::State& state) {
    AircraftDirectory aircraft;
    kit::testing::StartHeadless(640, 480);
    shell::shellState().chosenAircraft = 1;
    weightbalance::openCalculator();
    if (!weightbalance::calculatorOpen()) {
        state.SkipWithError("the calculator did not open");
        return;
    }
    for (auto _ : state) weightbalance::pressCalc();
    weightbalance::pressExit();
}
BENCHMARK(Calc);

}  // namespace

BENCHMARK_MAIN();
