/*
 * Works out the aircraft's weight and centre of gravity at the ramp, take-off and landing, then
 * words the outcome as warnings and a table. computeBalance derives the three fuel amounts and
 * runs the same station loads with each through the load sheet. The limit bits that come back
 * drive both the sentences of warn and the last column of balanceTable. computeBalance does not
 * call rampFuelProblem, so a caller has to ask for that check separately.
 */
#include "navigate/core/WeightBalance.h"

#include <algorithm>

#include "navigate/core/TextFormat.h"

namespace navigate {
namespace {

using loadsheet::Real6;

std::string weightText(int64_t pounds) {
    return std::to_string(pounds) + " lb";
}

std::string inchesText(Real6 inches) {
    return loadsheet::decimalText(inches, 2) + " in";
}

// The sentences for one point.
void warn(const Balance& b, const BalancePoint& p, std::vector<std::string>& out) {
    const std::string at = std::string("At ") + p.where;
    const loadsheet::AircraftFigures& f = b.figures;
    // The bits are tested independently, so one point can add several sentences. The centre of
    // gravity is dereferenced below, so a forward or aft bit must only be set when there is one.
    if (p.passed & loadsheet::kTakeoffWeightPassed)
        out.push_back(at + " the aircraft weighs " + weightText(p.totals.weight) +
                      ", over the maximum take-off weight of " +
                      weightText(f.takeoffWeight.round()) + ".");
    if (p.passed & loadsheet::kForwardLimitPassed)
        out.push_back(at + " the centre of gravity, " + inchesText(*p.totals.centreOfGravity) +
                      ", is forward of the forward limit, " +
                      inchesText(loadsheet::forwardLimitAt(f, Real6(p.totals.weight))) + " at " +
                      weightText(p.totals.weight) + ".");
    if (p.passed & loadsheet::kAftLimitPassed)
        out.push_back(at + " the centre of gravity, " + inchesText(*p.totals.centreOfGravity) +
                      ", is aft of the aft limit, " + inchesText(f.aftLimit) + ".");
}

}  // namespace

std::optional<std::string> rampFuelProblem(const LoadChoice& choice, const NavLog& log,
                                           int fuelUnit) {
    // Fuel equal to the capacity passes, and no stated fuel means full tanks, which cannot exceed
    // it.
    if (!choice.rampFuel || *choice.rampFuel <= log.capacity) return std::nullopt;
    return textf("%g %s of fuel is more than the tanks hold (%.1f %s).", *choice.rampFuel,
                 fuelUnitText(fuelUnit), log.capacity, fuelUnitText(fuelUnit));
}

Balance computeBalance(const datafiles::AircraftRecord& aircraft, const LoadChoice& choice,
                       const NavLog& log, int fuelUnit) {
    Balance b;
    // Returning here leaves the points at their defaults, so test ok() before using them.
    if (std::optional<std::string> missing = loadsheet::missingFigure(aircraft)) {
        b.problem = loadsheet::missingFigureNotice(*missing) + ": no weight and balance.";
        return b;
    }
    b.figures = loadsheet::readFigures(aircraft);
    // The fuel on board at each point, never below empty tanks.
    const double ramp = choice.rampFuel.value_or(log.capacity);
    // With 50 at the ramp, 1 for start-up and 2 for take-off, 47 is left; a trip of 30 then lands
    // with 17, and a trip of 60 lands with 0.
    const double takeoff = std::max(0.0, ramp - log.startupFuel - log.takeoffFuel);
    const double landing = std::max(0.0, takeoff - log.tripFuel);
    // The order matters: the loop below copies by index and treats index 2 as the landing.
    const struct {
        const char *name, *title, *where;
        double fuel;
    } points[] = {{"ramp", "RAMP", "the ramp", ramp},
                  {"takeoff", "TAKE-OFF", "take-off", takeoff},
                  {"landing", "LANDING", "landing", landing}};
    const StationLoad& s = choice.load;
    for (size_t i = 0; i < b.points.size(); ++i) {
        BalancePoint& p = b.points[i];
        p.name = points[i].name;
        p.title = points[i].title;
        p.where = points[i].where;
        p.fuel = points[i].fuel;
        p.usGallons = loadsheet::usGallons(Real6::fromDouble(p.fuel), fuelUnit);
        // The ramp and take-off amounts do not depend on the trip fuel, so they stay known even
        // when a leg cannot be flown. An unknown landing skips the sums and adds no warning.
        p.known = i < 2 || log.unflyable.empty();
        if (!p.known) continue;
        // The calculator's sums, the load in pounds and the fuel in US gallons.
        loadsheet::Load load;
        load.unit = loadsheet::kPounds;
        load.pilot = static_cast<int16_t>(s.pilot);
        load.copilot = static_cast<int16_t>(s.copilot);
        load.row2 = static_cast<int16_t>(s.row2);
        load.row3 = static_cast<int16_t>(s.row3);
        load.row4 = static_cast<int16_t>(s.row4);
        // Capped at 32767 because the load holds fuel in 16 bits and a larger count would not fit;
        // p.usGallons keeps the uncapped figure.
        load.fuel = static_cast<int16_t>(std::min<int64_t>(p.usGallons, INT16_MAX));
        load.forwardBaggage = static_cast<int16_t>(s.forwardBaggage);
        load.aftBaggage = static_cast<int16_t>(s.aftBaggage);
        p.totals = loadsheet::calculate(b.figures, load, 1);
        p.passed = loadsheet::limitsPassed(b.figures, p.totals);
        warn(b, p, b.warnings);
    }
    return b;
}

std::string balanceTable(const Balance& b) {
    std::string text = "point\tweight\tcg\tmoment\twithin\n";
    for (const BalancePoint& p : b.points) {
        if (!p.known) {
            text += std::string(p.name) + "\t-\t-\t-\t-\n";
            continue;
        }
        const std::string cg =
            p.totals.centreOfGravity ? loadsheet::decimalText(*p.totals.centreOfGravity, 2) : "-";
        // "yes" needs a centre of gravity as well as no limit passed: without one the row shows
        // "-" for it and "no" at the end.
        text += std::string(p.name) + "\t" + std::to_string(p.totals.weight) + "\t" + cg + "\t" +
                std::to_string(loadsheet::momentPoundInches(b.figures, p.totals)) + "\t" +
                (p.totals.centreOfGravity && p.passed == 0 ? "yes" : "no") + "\n";
    }
    return text;
}

}  // namespace navigate
