/*
 * Takes a flight from the handed-over files to its log in three steps that share one Plan and must
 * run in order: loadPlan fills the chosen points, makeRoute turns them into the route, and
 * computeLog works from that route. After a change of leg length the last two are run again; after
 * a change of wind, altitude or load, computeLog is enough.
 */
#include "navigate/core/Plan.h"

#include "datafiles/HandoffFiles.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "navigate/core/SavedRoute.h"

namespace navigate {

bool loadPlan(Plan& plan, std::string& message) {
    InputsResult r = readInputs(plan.inputs);
    // On failure the chosen points are left as they were.
    if (!r.ok) {
        message = r.message;
        return false;
    }
    plan.chosen.clear();
    const auto& points = plan.inputs.points;
    for (size_t i = 0; i < points.size(); ++i) {
        if (plan.inputs.recalled) {
            plan.chosen.push_back(recalledPoint(points[i]));
        } else {
            plan.chosen.push_back(makePoint(points[i]));
            // An automatic route: departure, navaid to overfly, destination.
            if (plan.inputs.planMode == datafiles::kAutomaticRoute && i > 0 &&
                i + 1 < points.size())
                plan.chosen.back().overfly = true;
        }
    }
    // A recall comes with the automatic plan mode, so it needs its own test to keep its saved
    // points.
    plan.manual = plan.inputs.recalled || plan.inputs.planMode == datafiles::kManualRoute;
    return true;
}

void makeRoute(Plan& plan, std::optional<NavaidIndex>& index) {
    // Clears what an earlier call left, so an old failure does not outlast a new leg length.
    plan.chainFailed = false;
    plan.routeMessage.clear();
    if (plan.manual) {
        plan.route = plan.chosen;
        return;
    }
    if (!datafiles::databasePresent()) {
        plan.chainFailed = true;
        plan.routeMessage = "The navaid database was not found" +
                            (datafiles::dataPath().empty() ? std::string(" in this directory")
                                                           : " under " + datafiles::dataPath()) +
                            ": no chain of navaids can be found.";
        plan.route = directRoute(plan.chosen);
        return;
    }
    // The VOR-only choice is fixed when the index is made; to change it, the caller must empty the
    // index first.
    if (!index) index = NavaidIndex::fromDatabase(plan.inputs.vorOnly);
    ChainResult chain = findChain(plan.chosen, *index, plan.legLengthNm);
    if (chain.found) {
        plan.route = std::move(chain.route);
    } else {
        // The route is filled with the direct legs even so, and a log can still be made.
        plan.chainFailed = true;
        plan.routeMessage = chain.message;
        plan.route = directRoute(plan.chosen);
    }
}

void computeLog(Plan& plan) {
    // The balance takes the log, so the log is made first.
    plan.log = computeNavLog(plan.route, plan.inputs.aircraft, plan.choices);
    plan.balance = computeBalance(plan.inputs.aircraft, plan.load, plan.log,
                                  datafiles::liveSettings().fuelUnit);
}

}  // namespace navigate
