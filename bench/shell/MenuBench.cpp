// The menu and dialog paths on the headless VGA screen, in the same run as
// the start-up above: a pop-up menu opened and closed, the aircraft editor
// opened on a record and closed, and one converter calculation.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "convert/Conversion.h"
#include "datafiles/AircraftFile.h"
#include "datafiles/Settings.h"
#include "editors/AircraftEditor.h"
#include "kit/Testing.h"
#include "shell/MainScreen.h"
#include "shell/Menus.h"
#include "shell/PopupMenu.h"
#include "shell/ShellState.h"

namespace {

// The main screen in a fresh directory with one aircraft.
void mainScreen() {
    static bool ready = false;
    kit::testing::StartHeadless(640, 480);
    if (!ready) {
        char templ[] = "/tmp/veltaris-menu-bench-XXXXXX";
        if (chdir(mkdtemp(templ)) != 0) std::abort();
        datafiles::loadSettings();
        datafiles::AircraftRecord r{};
        r.nNumber = "N172DM";
        r.typeName = "CESSNA 172S SKYHAWK";
        for (auto& speed : r.cruiseIas) speed = "110";
        datafiles::addAircraft(r);
        ready = true;
    }
    shell::paintDesktop();
    shell::drawExitButton();
    shell::drawTitleBand();
    shell::shellState().menuDepth = 0;
    shell::drawMainButtons();
}

void OpenAndClosePopupMenu(benchmark::State& state) {
    mainScreen();
    for (auto _ : state) {
        shell::openAircraftMenu();
        shell::closePopupMenu(shell::popupMenuAt(1));
    }
}
BENCHMARK(OpenAndClosePopupMenu)->Unit(benchmark::kMicrosecond);

void OpenAndCloseAircraftEditorOnARecord(benchmark::State& state) {
    mainScreen();
    shell::shellState().chosenAircraft = 1;
    for (auto _ : state) {
        editors::openAircraftEditorForEditing();
        editors::abandonAircraftEditor();
    }
}
BENCHMARK(OpenAndCloseAircraftEditorOnARecord)->Unit(benchmark::kMicrosecond);

void ConverterCalculation(benchmark::State& state) {
    for (auto _ : state) {
        auto shown = convert::calculate(convert::Group::Fuel, 1, "     12.5");
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(ConverterCalculation)->Unit(benchmark::kMicrosecond);

}  // namespace
