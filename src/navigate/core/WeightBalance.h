#pragma once
// Weight and balance along the route: the aircraft loaded as the pilot says
// (the stations in pounds) with the fuel at the ramp (full tanks unless the
// pilot gives less), at three points: the ramp; the take-off, the start-up
// and take-off fuel burnt; the landing, the trip fuel of the navigation log
// burnt too. Each point is the calculator's sum for that load (the load
// sheet), the fuel in whole US gallons at 6 lb each, and is judged against
// the envelope that the calculator's chart draws.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/AircraftRecord.h"
#include "loadsheet/LoadSheet.h"
#include "navigate/core/NavLog.h"

namespace navigate {

// Pounds at each station.
struct StationLoad {
    int pilot = 0, copilot = 0;
    int row2 = 0, row3 = 0, row4 = 0;
    int forwardBaggage = 0, aftBaggage = 0;
};

struct BalancePoint {
    const char* name = "";   // "ramp", "takeoff", "landing"
    const char* title = "";  // "RAMP", "TAKE-OFF", "LANDING"
    const char* where = "";  // "the ramp", "take-off", "landing"
    double fuel = 0;         // on board, in the settings' unit
    int64_t usGallons = 0;   // as it is weighed
    // False for the landing when a leg cannot be flown: the trip fuel is
    // not known, so neither is the landing (no figures, no verdict).
    bool known = true;
    loadsheet::Totals totals;
    unsigned passed = 0;  // loadsheet::LimitPassed bits
};

struct Balance {
    // The record lacks a figure of the load sheet: the sentence that says
    // so, and no points.
    std::string problem;
    loadsheet::AircraftFigures figures;
    std::array<BalancePoint, 3> points;
    // For each point outside the envelope or over the maximum take-off
    // weight, a sentence naming the point and the limit.
    std::vector<std::string> warnings;
    bool ok() const { return problem.empty(); }
};

// What the pilot says of the load; the fuel at the ramp, nothing for full
// tanks. `given`: the pilot asked about the load (a LOAD answer, --load,
// --fuel or --wb), so that it is told and printed.
struct LoadChoice {
    StationLoad load;
    std::optional<double> rampFuel;
    bool given = false;
};

Balance computeBalance(const datafiles::AircraftRecord& aircraft, const LoadChoice& choice,
                       const NavLog& log, int fuelUnit);

// The fuel at the ramp is more than the tanks hold: the sentence, or
// nothing.
std::optional<std::string> rampFuelProblem(const LoadChoice& choice, const NavLog& log,
                                           int fuelUnit);

// The three points as tab-separated text: a header "point weight cg moment
// within", then ramp, takeoff and landing: pounds, inches to a hundredth,
// pound-inches, yes or no ("-" throughout for a landing not known).
std::string balanceTable(const Balance& balance);

}  // namespace navigate
