#pragma once
// Saved routes: dataPath + "Route." + three digits, numbered from 1 without
// gaps, written by the navigation program as runs of 517-byte records in
// route order. The shell reads id, name and state of each; the first
// character of name is a marker: "*" a point shown with the rest of its name,
// "!" the VIA point shown from the third character, anything else a record
// that is not listed.

#include <cstdint>
#include <string>
#include <vector>

namespace datafiles {

constexpr uint32_t kMaxRouteNumber = 999;

// "007", "042", "123".
std::string routeNumberText(uint32_t number);
// dataPath + "Route." + the number text.
std::string routeFileName(uint32_t number);
// A directory search for the route's file; false outside 1 to 999.
bool routeExists(uint32_t number);

struct RouteSummary {
    std::string origin;       // name of the first record without its first character
    std::string destination;  // name of the last record without its first character
    std::string via;          // first "!" record's name from its third character, or empty
};
// An empty route file gives an empty summary.
RouteSummary readRouteSummary(uint32_t number);

// The list lines of the listed records, in file order: id, three blanks, the
// shown name, ", ", state.
std::vector<std::string> readRoutePoints(uint32_t number);

// Copies every record of the route, in order, to "Route.DAT" in the current
// directory (created or replaced).
void copyRouteForRecall(uint32_t number);

// Erases the route's file, then gives each following route the number one
// lower, so the numbers stay without gaps.
void deleteRoute(uint32_t number);

}  // namespace datafiles
