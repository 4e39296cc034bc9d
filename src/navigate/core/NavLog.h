#pragma once
// The navigation log: for every leg the course and distance on the
// ellipsoid, the magnetic variation, the altitude (proposed by the VFR
// hemispheric rule, or the pilot's), true airspeed from the aircraft's
// cruise table in the standard atmosphere, heading and ground speed in the
// wind, time and fuel with the climb, and the running totals; the fuel at
// the destination against the tanks and a 30-minute reserve.

#include <optional>
#include <string>
#include <vector>

#include "datafiles/AircraftRecord.h"
#include "navigate/core/RoutePoint.h"
#include "navigate/core/WindTriangle.h"

namespace navigate {

constexpr double kReserveMinutes = 30;
constexpr double kTerrainClearanceFt = 1000;

// What the pilot sets: one altitude and one wind for the whole route, and
// per leg what differs.
struct LegChoice {
    std::optional<double> altitudeFt;
    std::optional<Wind> wind;
};
struct FlightChoices {
    std::optional<double> altitudeFt;
    Wind wind;
    std::vector<LegChoice> legs;  // by leg, may be shorter than the route
    double year = 0;              // decimal year of the flight; 0: today
};

struct Leg {
    size_t from = 0, to = 0;  // points of the route
    double trueCourse = 0, variation = 0, magneticCourse = 0;
    double distanceNm = 0;
    double altitudeFt = 0;
    bool altitudeProposed = true;  // by the hemispheric rule, not the pilot
    bool altitudeFitsRule = true;  // odd or even thousands + 500 for its course
    double iasKt = 0, tasKt = 0;
    Wind wind;
    double trueHeading = 0, magneticHeading = 0, groundSpeedKt = 0;
    bool flyable = true;      // the wind leaves a ground speed above zero
    double climbMinutes = 0;  // of the leg's time, spent climbing
    double minutes = 0;
    double fuel = 0;
    double totalNm = 0, totalMinutes = 0, totalFuel = 0;  // after this leg, start fuel included
};

struct NavLog {
    std::vector<Leg> legs;
    double startupFuel = 0, takeoffFuel = 0;
    double tripFuel = 0;     // the legs, climbs included
    double reserveFuel = 0;  // 30 minutes at the cruise flow
    double capacity = 0;
    double fuelAtDestination = 0;  // capacity less start, take-off and trip
    bool fuelHolds = true;         // the reserve is left at the destination
    std::string unflyable;         // legs with no ground speed ("EGLL-LFPG"): no totals
    std::string error;             // the log cannot be made (no cruise speeds)
    std::vector<std::string> warnings;
};

// The altitude the hemispheric rule proposes for a magnetic course, at
// least kTerrainClearanceFt above both elevations.
double hemisphericAltitude(double magneticCourse, double elevationA, double elevationB);
bool fitsHemisphericRule(double altitudeFt, double magneticCourse);

// Cruise IAS in knots at an altitude, from the aircraft's table (entry j at
// j x 1,000 ft), between entries linearly; 0 when the table is empty.
double cruiseIasKt(const datafiles::AircraftRecord& aircraft, double altitudeFt);
// The highest altitude of the table with a speed, 0 for none.
double cruiseCeilingFt(const datafiles::AircraftRecord& aircraft);

NavLog computeNavLog(const Route& route, const datafiles::AircraftRecord& aircraft,
                     const FlightChoices& choices);

// Units of the settings and the aircraft.
double distanceInUnit(double nm, int distanceUnit);  // 1 NM, 2 SM, 3 km
const char* distanceUnitText(int distanceUnit);      // "NM", "SM", "KM"
const char* fuelUnitText(int fuelUnit);              // "GAL", "IMP GAL", "L"
double speedInUnit(double kt, bool knots);
const char* speedUnitText(bool knots);  // "KT", "MPH"

}  // namespace navigate
