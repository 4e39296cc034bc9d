#pragma once
// Saving a route as the next saved route file (dataPath + "Route.NNN"), and
// reading a recalled one back. Each point is its database record with a
// marker in front of its name:
//   "*" + name        a point of the route (departure, navaids, destination)
//   "!" + K + name    the VIA point, the one the route browser shows, where
//                     K tells how it came into the route: "O" the navaid to
//                     overfly that the pilot chose, "C" the first navaid of a
//                     chain the program found, "M" the first point after the
//                     departure of a manual route.

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "navigate/core/RoutePoint.h"

namespace navigate {

enum class ViaKind : char { Overfly = 'O', Chain = 'C', Manual = 'M' };

// The point the browser shows as VIA: the navaid to overfly, else the first
// navaid of the chain, else the first point after the departure of a route
// of three or more points; none (route.size()) for two points.
size_t viaPoint(const Route& route, bool manual);

// The records as they are saved.
std::vector<datafiles::NavaidRecord> savedRecords(const Route& route, bool manual);

struct SaveResult {
    bool ok = false;
    uint32_t number = 0;
    std::string fileName;  // "Route.004" with the data path
    std::string message;   // why not, when not ok
};

// The next number after the last saved route (routes are numbered from 1
// without gaps); written beside and renamed into place.
SaveResult saveRoute(const Route& route, bool manual);

// A recalled route's record back as a point: the marker taken off its name,
// and what the marker says.
RoutePoint recalledPoint(const datafiles::NavaidRecord& saved);

}  // namespace navigate
