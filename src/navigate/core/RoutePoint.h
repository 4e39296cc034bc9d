#pragma once
// A point of the route: its record as the database or the hand-off gives it,
// and what the navigation reads from it.

#include <string>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "navigate/core/Geodesy.h"

namespace navigate {

enum class PointKind { Airport, Vor, VorDme, Vortac, Ndb, Other };

// "A" and "*" airports (also "S" seaplane bases and "H" heliports), "V" VOR,
// "D" VOR-DME, "T" VORTAC, "N" NDB; any case.
PointKind kindOfType(std::string_view navaidType);
bool isVorKind(PointKind kind);
const char* kindText(PointKind kind);  // "AIRPORT", "VOR", "VOR-DME", "VORTAC", "NDB", "POINT"

struct RoutePoint {
    datafiles::NavaidRecord record{};  // the name without a saved route's marker
    GeoPosition position;
    PointKind kind = PointKind::Other;
    std::string ident;  // the whole identifier: "KJFK", "EGLL", "BOS"
    std::string name;
    std::string state;
    double elevationFt = 0;
    bool fromChain = false;  // found by the automatic route, not chosen by the pilot
    bool overfly = false;    // the navaid to overfly that the pilot chose
    char savedVia = 0;       // a recalled route's VIA mark ("O", "C", "M"), else 0
};

// The whole identifier: the description where it keeps the identifier that
// `id` was cut from (it ends with the id, or an airport's four-character
// code was shortened to a local one), else the id.
std::string wholeIdentifier(const datafiles::NavaidRecord& record);

RoutePoint makePoint(const datafiles::NavaidRecord& record);

// The frequency that the point is flown by: VOR or NDB slot, empty for an
// airport. Its unit: "MHz" from 10 up, else "kHz".
std::string navFrequency(const RoutePoint& point);

using Route = std::vector<RoutePoint>;

// The box of a route's points, its longitudes taken on from the departure's
// across the 180th meridian (so east may pass 180 and west -180).
struct RouteBox {
    double south = 90, north = -90, west = 1e9, east = -1e9;
    double middleLat() const { return (south + north) / 2; }
    double middleLon() const { return (west + east) / 2; }
};
RouteBox routeBox(const Route& route);

}  // namespace navigate
