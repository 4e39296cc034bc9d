/*
 * Builds the navigation log leg by leg from a route, an aircraft record and the pilot's choices.
 * computeNavLog refuses an aircraft without cruise speeds, then takes each leg through course,
 * variation, altitude, airspeed, wind, time and fuel, since each step needs the one before. The
 * altitude reached, the running totals and the warnings carry over from leg to leg, so the legs
 * must be worked in route order. Inside, speeds are in knots, distances in nautical miles and
 * altitudes in feet; the unit functions convert only for display.
 */
#include "navigate/core/NavLog.h"

#include <cmath>
#include <cstdio>

#include "datafiles/Settings.h"
#include "datafiles/TextNumber.h"
#include "navigate/core/Atmosphere.h"
#include "navigate/core/Geodesy.h"
#include "navigate/core/MagneticModel.h"
#include "navigate/core/TextFormat.h"

namespace navigate {
namespace {

constexpr double kStatuteMilesPerNm = 1.150779;

// Reads a number field padded with spaces. A blank field gives 0, which the callers treat as not
// given.
double number(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return 0;
    size_t b = text.find_last_not_of(' ');
    return static_cast<double>(datafiles::textToInt32(text.substr(a, b - a + 1)));
}

std::string feet(double ft) {
    char s[32];
    // Rounded before the choice of form, so 999.6 comes out as "1,000 ft"; the padding keeps
    // 10,050 from becoming "10,50".
    long v = std::lround(ft);
    if (v >= 1000)
        std::snprintf(s, sizeof s, "%ld,%03ld ft", v / 1000, v % 1000);
    else
        std::snprintf(s, sizeof s, "%ld ft", v);
    return s;
}

std::string tenth(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f", v);
    return s;
}

// Table speeds are in statute miles an hour unless the aircraft is marked as using knots: 115
// becomes about 99.9 kt.
double speedKt(double tableSpeed, bool knots) {
    return knots ? tableSpeed : tableSpeed / kStatuteMilesPerNm;
}

// A chosen altitude too near the ground at either end, or against the
// hemispheric rule for its magnetic course; the proposed ones are neither.
void altitudeWarnings(NavLog& log, const std::string& ends, const Leg& leg, const RoutePoint& p,
                      const RoutePoint& q) {
    // At equal elevations the leg's end is the one named.
    const RoutePoint& high = q.elevationFt >= p.elevationFt ? q : p;
    if (leg.altitudeFt < high.elevationFt + kTerrainClearanceFt)
        log.warnings.push_back(ends + ": " + feet(leg.altitudeFt) + " is less than " +
                               feet(kTerrainClearanceFt) + " above " + high.ident + " (" +
                               feet(high.elevationFt) + ").");
    // The clearance test above is made for each altitude, the hemispheric one only for an altitude
    // the pilot chose.
    if (leg.altitudeProposed || leg.altitudeFitsRule) return;
    // The course is rounded to a whole degree first, as in fitsHemisphericRule, so 179.6 counts as
    // 180 and is west-bound in both.
    bool east = normalizeDegrees(std::round(leg.magneticCourse)) < 180;
    std::string course =
        (east ? "an east-bound magnetic course of " : "a west-bound magnetic course of ") +
        wholeDegrees(leg.magneticCourse);
    // An altitude that ends in 500 and still fails the rule has the wrong parity, so it belongs to
    // the other direction: 4,500 ft on a course of 090.
    if (std::lround(leg.altitudeFt) % 1000 == 500)
        log.warnings.push_back(ends + ": " + feet(leg.altitudeFt) + " is a " +
                               (east ? "west" : "east") + "-bound altitude on " + course + ".");
    else
        log.warnings.push_back(ends + ": " + feet(leg.altitudeFt) +
                               " is not a VFR cruising altitude; " + course + " takes " +
                               (east ? "odd" : "even") + " thousands and 500 ft.");
}

}  // namespace

// Units other than 2 and 3 leave the distance in nautical miles, matching the text that
// distanceUnitText gives.
double distanceInUnit(double nm, int unit) {
    return unit == 2 ? nm * kStatuteMilesPerNm : unit == 3 ? nm * 1.852 : nm;
}
const char* distanceUnitText(int unit) {
    return unit == 2 ? "SM" : unit == 3 ? "KM" : "NM";
}
const char* fuelUnitText(int unit) {
    return unit == 2 ? "IMP GAL" : unit == 3 ? "L" : "GAL";
}
double speedInUnit(double kt, bool knots) {
    return knots ? kt : kt * kStatuteMilesPerNm;
}
const char* speedUnitText(bool knots) {
    return knots ? "KT" : "MPH";
}

// The altitude must be a whole number of thousands plus 500, with odd thousands for magnetic
// courses 0 to 179 and even ones for 180 to 359. 5,500 ft fits a course of 090, and 500 ft, with
// zero thousands, counts as even.
bool fitsHemisphericRule(double altitudeFt, double magneticCourse) {
    long a = std::lround(altitudeFt);
    if (a % 1000 != 500 || a < 500) return false;
    bool odd = (a / 1000) % 2 == 1;
    return odd == (normalizeDegrees(std::round(magneticCourse)) < 180);
}

double hemisphericAltitude(double magneticCourse, double elevationA, double elevationB) {
    // Ground below sea level counts as sea level, so the floor is never under 1,000 ft.
    double floor = std::max({elevationA, elevationB, 0.0}) + kTerrainClearanceFt;
    bool east = normalizeDegrees(std::round(magneticCourse)) < 180;
    // The fewest thousands that, with the 500 added, reach the floor. Elevations of 433 and 2,100
    // ft give a floor of 3,100 and so 3 thousands: 3,500 ft east-bound. West-bound the parity step
    // below raises it to 4,500 ft.
    long thousands = static_cast<long>(std::ceil((floor - 500) / 1000));
    if (thousands < 0) thousands = 0;
    if ((thousands % 2 == 1) != east) ++thousands;
    return thousands * 1000.0 + 500.0;
}

// Walks up the table, remembering the last entry with a speed, until one at or above the altitude
// is found. Blank entries are skipped and bridged: with 100 kt at 4,000 ft, nothing at 5,000 and
// 110 kt at 6,000, an altitude of 5,500 ft gives 107.5 kt. Outside the filled entries the nearest
// speed is held, not extrapolated.
double cruiseIasKt(const datafiles::AircraftRecord& a, double altitudeFt) {
    bool knots = a.speedsInKnots != 0;
    // The entries that hold a speed, by altitude.
    double lowerAlt = -1, lowerSpeed = 0;
    for (size_t j = 1; j <= datafiles::kCruiseAltitudes; ++j) {
        double speed = number(a.cruiseIas[j - 1].view());
        if (speed <= 0) continue;
        double alt = j * 1000.0;
        if (alt >= altitudeFt) {
            if (lowerAlt < 0) return speedKt(speed, knots);  // below the first entry
            double f = (altitudeFt - lowerAlt) / (alt - lowerAlt);
            return speedKt(lowerSpeed + f * (speed - lowerSpeed), knots);
        }
        lowerAlt = alt;
        lowerSpeed = speed;
    }
    return lowerAlt < 0 ? 0 : speedKt(lowerSpeed, knots);  // above the last entry
}

double cruiseCeilingFt(const datafiles::AircraftRecord& a) {
    // The index is unsigned, so the loop must end at 1; testing for >= 0 would never stop it.
    for (size_t j = datafiles::kCruiseAltitudes; j >= 1; --j)
        if (number(a.cruiseIas[j - 1].view()) > 0) return j * 1000.0;
    return 0;
}

NavLog computeNavLog(const Route& route, const datafiles::AircraftRecord& a,
                     const FlightChoices& choices) {
    NavLog log;
    std::string aircraftName(a.nNumber.view());
    // Without this return the later steps would work with an airspeed of 0. The caller gets the
    // error and no legs.
    if (cruiseCeilingFt(a) <= 0) {
        log.error = "The aircraft " + aircraftName +
                    " has no cruise speeds: enter them in VELTARIS (AIRCRAFT, CRUISE IAS).";
        return log;
    }
    double year = choices.year > 0 ? choices.year : currentDecimalYear();
    bool knots = a.speedsInKnots != 0;
    double flow = number(a.fuelCruise.view());  // an hour
    double climbRate = number(a.climbRate.view());
    double climbIas = speedKt(number(a.takeoffIas.view()), knots);
    log.startupFuel = number(a.fuelStartup.view());
    log.takeoffFuel = number(a.fuelTakeoff.view());
    log.capacity = number(a.fuelCapacity.view());
    // A flow of 10 an hour makes a reserve of 5.
    log.reserveFuel = flow * kReserveMinutes / 60;
    double ceiling = cruiseCeilingFt(a);
    if (flow <= 0)
        log.warnings.push_back("The aircraft " + aircraftName +
                               " has no cruise fuel flow: the fuel is not counted.");

    // The height the aircraft has reached so far. It starts at the departure's elevation and is
    // carried into the next leg, so that a climb can run over several legs.
    double altitudeNow = route.empty() ? 0 : route.front().elevationFt;
    // The running fuel starts with start-up and take-off, while tripFuel counts the legs alone;
    // the sum at the end relies on that difference.
    double totalNm = 0, totalMinutes = 0, totalFuel = log.startupFuel + log.takeoffFuel;
    bool climbWarned = false;
    // Written as i + 1 < size because size - 1 would wrap round on an empty route. One point alone
    // gives no legs.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        Leg leg;
        leg.from = i;
        leg.to = i + 1;
        const RoutePoint& p = route[i];
        const RoutePoint& q = route[i + 1];
        GeodesicLeg g = inverse(p.position, q.position);
        leg.trueCourse = g.initialCourse;
        leg.distanceNm = g.distanceNm;
        LegChoice choice = i < choices.legs.size() ? choices.legs[i] : LegChoice{};

        // Variation at the middle of the leg, where a chart's isogonic line
        // would be read; at the proposed or chosen altitude it hardly moves.
        leg.variation = magneticVariation(midpoint(p.position, q.position), year);
        // Variation is positive to the east, so it is subtracted: a true course of 100 with 5
        // degrees east is 095 magnetic.
        leg.magneticCourse = normalizeDegrees(leg.trueCourse - leg.variation);
        // The leg's own altitude comes before the one for the whole flight, and the proposal is
        // used only when neither is set.
        if (choice.altitudeFt) {
            leg.altitudeFt = *choice.altitudeFt;
            leg.altitudeProposed = false;
        } else if (choices.altitudeFt) {
            leg.altitudeFt = *choices.altitudeFt;
            leg.altitudeProposed = false;
        } else {
            leg.altitudeFt = hemisphericAltitude(leg.magneticCourse, p.elevationFt, q.elevationFt);
        }
        leg.altitudeFitsRule = fitsHemisphericRule(leg.altitudeFt, leg.magneticCourse);
        std::string ends = p.ident + "-" + q.ident;
        altitudeWarnings(log, ends, leg, p, q);
        if (leg.altitudeFt > ceiling)
            log.warnings.push_back(ends + ": " + feet(leg.altitudeFt) +
                                   " is above the aircraft's cruise table (" + feet(ceiling) +
                                   "): its highest speed is taken.");
        leg.iasKt = cruiseIasKt(a, leg.altitudeFt);
        leg.tasKt = trueAirspeed(leg.iasKt, leg.altitudeFt);
        leg.wind = choice.wind ? *choice.wind : choices.wind;
        // The triangle is solved with the true course; variation is applied to the resulting
        // heading afterwards.
        WindSolution w = solveWindTriangle(leg.trueCourse, leg.tasKt, leg.wind);
        leg.flyable = w.flyable;
        leg.trueHeading = w.headingDegrees;
        leg.magneticHeading = normalizeDegrees(w.headingDegrees - leg.variation);
        leg.groundSpeedKt = w.groundSpeedKt;
        if (!w.flyable) {
            // No time and no fuel can be given for it, nor for the route.
            log.unflyable += (log.unflyable.empty() ? "" : ", ") + ends;
            log.warnings.push_back(
                ends + " cannot be flown: the wind " +
                textf("%03ld/%ld", std::lround(leg.wind.fromDegrees),
                      std::lround(leg.wind.speedKt)) +
                " is stronger than the true airspeed of " +
                textf("%ld %s", std::lround(speedInUnit(leg.tasKt, knots)), speedUnitText(knots)) +
                "; the totals and the fuel at " + route.back().ident + " cannot be given.");
        }

        // The climb from where the last leg left off, at the climb rate and
        // the take-off (best-rate) speed; the rest of the leg at cruise.
        double minutes = 0;
        // A leg that needs no climb, cannot be flown or has no climb rate to reckon with goes to
        // the other branch.
        if (leg.altitudeFt > altitudeNow && climbRate > 0 && w.flyable) {
            // One true airspeed stands for the whole climb, taken at its middle altitude. A blank
            // take-off speed is replaced by the leg's cruise speed.
            double climbTas = trueAirspeed(climbIas > 0 ? climbIas : leg.iasKt,
                                           (altitudeNow + leg.altitudeFt) / 2);
            WindSolution cw = solveWindTriangle(leg.trueCourse, climbTas, leg.wind);
            // When the wind is too strong for the slower climb speed but not for cruise, the
            // cruise ground speed is used.
            double climbGs = cw.flyable ? cw.groundSpeedKt : w.groundSpeedKt;
            // From 500 to 6,500 ft at 500 ft a minute takes 12 minutes, which at 90 kt covers 18
            // NM.
            double climbMin = (leg.altitudeFt - altitudeNow) / climbRate;
            double climbNm = climbGs * climbMin / 60;
            // The leg ends before the climb does, so all of it is flown at climb speed. In the
            // case above a 10 NM leg takes 6.7 minutes and gains about 3,333 ft; the next leg
            // climbs on from there.
            if (climbNm >= leg.distanceNm) {
                minutes = leg.distanceNm / climbGs * 60;
                leg.climbMinutes = minutes;
                altitudeNow += climbRate * minutes;
                // Only the first unfinished climb is told, as the same climb may go on over the
                // following legs.
                if (!climbWarned) {
                    log.warnings.push_back("The climb to " + feet(leg.altitudeFt) +
                                           " is not over at the end of leg " +
                                           std::to_string(i + 1) + ".");
                    climbWarned = true;
                }
            } else {
                leg.climbMinutes = climbMin;
                // After the 18 NM climb above, a 40 NM leg has 22 NM left; at 110 kt that adds 12
                // minutes, 24 in all.
                minutes = climbMin + (leg.distanceNm - climbNm) / w.groundSpeedKt * 60;
                altitudeNow = leg.altitudeFt;
            }
        } else {
            if (w.flyable) minutes = leg.distanceNm / w.groundSpeedKt * 60;
            // A descent takes no extra time: the new altitude counts as reached at once.
            altitudeNow = leg.altitudeFt;
        }
        leg.minutes = minutes;
        // The climb is charged at the cruise flow too. A leg that cannot be flown has 0 minutes
        // and adds no fuel.
        leg.fuel = flow * minutes / 60;
        totalNm += leg.distanceNm;
        totalMinutes += minutes;
        totalFuel += leg.fuel;
        log.tripFuel += leg.fuel;
        leg.totalNm = totalNm;
        leg.totalMinutes = totalMinutes;
        leg.totalFuel = totalFuel;
        log.legs.push_back(leg);
    }
    log.fuelAtDestination = log.capacity - log.startupFuel - log.takeoffFuel - log.tripFuel;
    // One leg that cannot be flown is enough to make this false, whatever the fuel sum says.
    log.fuelHolds = log.fuelAtDestination >= log.reserveFuel && log.unflyable.empty();
    // No fuel warning when a leg cannot be flown or the flow is blank, since both have already
    // been told.
    if (!log.fuelHolds && log.unflyable.empty() && !route.empty() && flow > 0) {
        std::string unit = fuelUnitText(datafiles::liveSettings().fuelUnit);
        log.warnings.push_back("Fuel at " + route.back().ident + ": " +
                               tenth(log.fuelAtDestination) + " " + unit +
                               ", less than the 30-minute reserve of " + tenth(log.reserveFuel) +
                               " " + unit + ". Plan a fuel stop.");
    }
    return log;
}

}  // namespace navigate
