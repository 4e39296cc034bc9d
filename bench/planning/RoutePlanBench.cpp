// Whole plans on the world database, as the pilot makes them on the headless
// VGA screen: from the press on NAVIGATE to the launch of the navigation
// program (not found here, so the launch is only its search), every point
// named through the "ID" prompt and, where several places share the
// identifier, picked from "Which one?" with the keys. Virtual time takes the
// program's own waits (the result boxes) out. Each lookup's time is a
// counter in microseconds, to be set beside scanAll of the same run:
//   - an automatic route: Boston Logan, Albany, over Gardner;
//   - a manual route of ten New England airports.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/AircraftFile.h"
#include "datafiles/Settings.h"
#include "dos/File.h"
#include "kit/Testing.h"
#include "planning/Lookup.h"
#include "planning/RoutePlanning.h"
#include "shell/MainScreen.h"
#include "shell/SelectionList.h"
#include "shell/ShellActions.h"
#include "shell/ShellState.h"

namespace {

namespace kt = kit::testing;
using Clock = std::chrono::steady_clock;

// An identifier and the start of the name of the place meant (the world has
// several BOS).
struct Point {
    const char* id;
    const char* name;
};

// The time of each identifier search of the running plan, in microseconds.
std::map<std::string, double> lookupMicros;

int timedFindById(std::string_view id) {
    const auto start = Clock::now();
    const int found = planning::findById(id);
    lookupMicros[std::string(id)] +=
        std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    return found;
}

// The centres of the buttons, looked up in the dump once: the menus open in
// the same places every time.
std::map<std::string, std::pair<int, int>> centres;

void click(const std::string& caption) {
    auto it = centres.find(caption);
    if (it == centres.end()) {
        std::istringstream dump(kt::Dump());
        for (std::string line; std::getline(dump, line);) {
            int x1, y1, x2, y2;
            if (line.find("\"" + caption + "\"") != std::string::npos &&
                std::sscanf(line.c_str(), " button %d %d %d %d", &x1, &y1, &x2, &y2) == 4)
                it = centres.insert_or_assign(caption, std::pair{(x1 + x2) / 2, (y1 + y2) / 2})
                         .first;
        }
        if (it == centres.end()) return;
    }
    kt::QueueClick(it->second.first, it->second.second);
}

// One point through the "ID" prompt; of several places, the one of that
// name. False when it is not there.
bool choose(const Point& p) {
    click("ID");
    kt::QueueType(p.id);
    kt::QueueKey("Enter");
    kt::RunQueued();
    if (!shell::placeListOpen()) return true;
    const std::string wanted = std::string(p.id) + "  " + p.name;
    const std::vector<planning::Candidate>& candidates = planning::lookupState().candidates;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].listText.rfind(wanted, 0) != 0) continue;
        for (size_t down = 0; down <= i; ++down) kt::QueueKey("Down");
        kt::QueueKey("Enter");
        kt::RunQueued();
        return true;
    }
    return false;
}

void mainScreen() {
    kt::StartHeadless(640, 480);
    shell::ShellState& s = shell::shellState();
    s = shell::ShellState{};
    shell::drawMainButtons();
    planning::connectLookups();
    shell::SelectionLookups lookups;
    lookups.findById = timedFindById;
    lookups.findByName = planning::findByName;
    lookups.listState = planning::listState;
    lookups.listDatabase = planning::listDatabase;
    lookups.reportResult = planning::reportAndContinue;
    lookups.takeListEntry = planning::takeListEntry;
    shell::connectSelectionLookups(lookups);
    shell::ShellActions& a = shell::shellActions();
    a.manualRoute = planning::manualRoute;
    a.automaticRoute = planning::automaticRoute;
}

// NAVIGATE, "YES" for the one aircraft, then the route menu's entries.
bool plan(const std::vector<std::string>& entries, const std::vector<Point>& points,
          bool finished) {
    click("NAVIGATE");
    kt::QueueKey("y");
    kt::RunQueued();
    for (const std::string& entry : entries) {
        click(entry);
        kt::RunQueued();
    }
    for (const Point& p : points)
        if (!choose(p)) return false;
    if (finished) {
        click("FINISHED");
        kt::RunQueued();
    }
    return shell::shellState().menuDepth == 0;
}

void runPlan(benchmark::State& state, const std::vector<std::string>& entries,
             const std::vector<Point>& points, bool finished) {
    mainScreen();
    if (!plan(entries, points, finished)) {  // also finds the buttons
        state.SkipWithError("a point was not found, or the plan did not reach the launch");
        return;
    }
    lookupMicros.clear();
    for (auto _ : state) plan(entries, points, finished);
    for (const auto& [id, micros] : lookupMicros)
        state.counters[id] = micros / static_cast<double>(state.iterations());
    state.counters["points"] =
        static_cast<double>(dos::File::open("Select.dat", dos::File::Mode::Read).size() / 517);
}

void automaticRoutePlan(benchmark::State& state) {
    runPlan(state, {"AUTOMATIC ROUTE", "ALL NAVAIDS"},
            {{"BOS", "BOSTON LOGAN"}, {"ALB", "ALBANY INTL"}, {"GDM", "GARDNER"}}, false);
}
BENCHMARK(automaticRoutePlan)->Unit(benchmark::kMillisecond);

void manualRoutePlan(benchmark::State& state) {
    runPlan(state, {"MANUAL ROUTE"},
            {{"BOS", "BOSTON LOGAN"},
             {"ORH", "WORCESTER"},
             {"BDL", "BRADLEY"},
             {"ALB", "ALBANY INTL"},
             {"BTV", "BURLINGTON INTL"},
             {"CON", "CONCORD MUNI"},
             {"PWM", "PORTLAND"},
             {"PSM", "PORTSMOUTH"},
             {"BED", "LAURENCE"},
             {"PVD", "THEODORE"}},
            true);
}
BENCHMARK(manualRoutePlan)->Unit(benchmark::kMillisecond);

}  // namespace

// One aircraft under the data path, for the chooser's question.
void prepareRoutePlans() {
    if (datafiles::aircraftFileExists()) return;
    datafiles::AircraftRecord r{};
    r.nNumber = "N172DM";
    r.typeName = "CESSNA 172S SKYHAWK";
    datafiles::addAircraft(r);
}
