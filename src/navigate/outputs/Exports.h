#pragma once
// Flight plans that other programs load: X-Plane's ".fms" (version 1100,
// which X-Plane 11 and 12 read), Microsoft Flight Simulator's ".pln",
// Garmin's ".fpl" (flight plan v1) and GPX 1.1 (a route). Points go under
// their whole identifiers ("KJFK", "EGLL"). The XML is built through
// pugixml.

#include <ctime>
#include <string>
#include <string_view>

#include "navigate/core/NavLog.h"
#include "navigate/core/RoutePoint.h"

namespace navigate {

enum class ExportFormat { Fms, Pln, Fpl, Gpx, Unknown };

// By the file's extension, in any case.
ExportFormat exportFormatOf(std::string_view fileName);

// The AIRAC cycle of a day, "2613" (year and cycle), for the ".fms" header
// when the data names none.
std::string airacCycle(std::time_t when);
// The cycle of the route's data as the import noted it in the records'
// scenery ("2013.10" is "1310"); empty when none says.
std::string dataCycle(const Route& route);
// The ICAO region of a point where its record gives one: a four-letter
// airport code's first two letters (not K or C), else the record's state
// where that is a region and not a state of the United States or a province
// of Canada ("EG" for the Mayfield VOR); empty when unknown.
std::string icaoRegion(const RoutePoint& p);

// The texts of the files. `when` stamps the Garmin plan and names the cycle.
std::string fmsText(const Route& route, const NavLog& log, std::time_t when);
std::string plnText(const Route& route, const NavLog& log);
std::string fplText(const Route& route, std::time_t when);
std::string gpxText(const Route& route, std::time_t when);

struct ExportResult {
    bool ok = false;
    std::string message;  // what was written, or why not
};

// Writes the file in the format of its extension (see dos/OutputFile.h).
ExportResult exportRoute(std::string_view fileName, const Route& route, const NavLog& log);

// Any text, as every output is written over what stands at its name (see
// dos/OutputFile.h).
ExportResult writeTextFile(std::string_view fileName, const std::string& text);

// The highest altitude of the log, for the plans' cruising altitude.
double cruiseAltitudeOf(const NavLog& log);

}  // namespace navigate
