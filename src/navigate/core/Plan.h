#pragma once
// One flight: what was handed over, the route made of it, the pilot's
// choices and the navigation log, as the screens and the command line share
// them.

#include <optional>
#include <string>

#include "navigate/core/Inputs.h"
#include "navigate/core/NavLog.h"
#include "navigate/core/RouteFinder.h"
#include "navigate/core/WeightBalance.h"

namespace navigate {

struct Plan {
    Inputs inputs;
    Route chosen;              // the points as handed over (a recalled route's, as saved)
    Route route;               // the route flown
    bool manual = false;       // the points as given: a manual or a recalled route
    bool chainFailed = false;  // no chain within the leg length: the direct legs
    std::string routeMessage;  // why the direct legs, when so
    double legLengthNm = kDefaultLegLengthNm;
    FlightChoices choices;
    NavLog log;
    LoadChoice load;
    Balance balance;  // with the log
};

// Reads the inputs; false with the message when one is missing or malformed.
bool loadPlan(Plan& plan, std::string& message);

// Makes the route: the points as given, or the chain of navaids over the
// database (read once and kept in `index` for a later leg length).
void makeRoute(Plan& plan, std::optional<NavaidIndex>& index);

// The log from the route and the choices, and the weight and balance with it.
void computeLog(Plan& plan);

}  // namespace navigate
