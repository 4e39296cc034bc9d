#pragma once
// Flight plans coming back in: X-Plane's ".fms" (version 1100), Microsoft
// Flight Simulator's ".pln", Garmin's ".fpl" (v1) and GPX 1.1 (a route, or
// a track's points when the file has no route), by the file's extension.
// Each point is matched to the database by its whole identifier and kind,
// the nearest within 2 NM of the file's position; a point the database
// lacks is kept as a record of its own (type "W") at that position. The
// plan is saved as the next saved route, its VIA point the first point
// after the departure.

#include <string>
#include <string_view>
#include <vector>

#include "navigate/core/RoutePoint.h"
#include "navigate/core/SavedRoute.h"

namespace navigate {

// A point as the file gives it.
struct PlanPoint {
    std::string ident;  // upper case; may be empty (a track point)
    std::string name;   // the file's description of it, when it has one
    PointKind kind = PointKind::Other;
    bool kindKnown = false;  // false: any kind of the database may match
    GeoPosition position;
};

struct PlanFile {
    bool ok = false;
    std::vector<PlanPoint> points;
    std::string message;  // one sentence naming the file and the line or element
};

// Reads a plan from its text; `fileName` gives the format and the name in
// the messages.
PlanFile parseFlightPlan(std::string_view fileName, const std::string& text);

// Reads the file (missing or unreadable: the message).
PlanFile readFlightPlan(std::string_view fileName);

// How far from the file's position a database point may be.
constexpr double kImportMatchNm = 2.0;

// The route of the points over the database of the data path.
Route matchToDatabase(const std::vector<PlanPoint>& points);

// The record of a point that the database lacks.
datafiles::NavaidRecord userWaypointRecord(const PlanPoint& point, size_t index);

struct ImportResult {
    bool ok = false;
    std::string fileName;  // the saved route's, "Route.004" with the data path
    std::string message;   // why not
    Route route;
};

// Reads, matches and saves the plan as the next saved route.
ImportResult importFlightPlan(std::string_view fileName);

// `navigate --import FILE...`: each file saved as the next saved route, its
// name printed; status 1 when one could not be imported (told on standard
// error), else 0.
int runImports(const std::vector<std::string>& files);

}  // namespace navigate
