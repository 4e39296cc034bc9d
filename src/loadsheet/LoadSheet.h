#pragma once
// The arithmetic of the weight-and-balance calculator: the figures it takes
// from an aircraft record, the test that they are there, the load the pilot
// types, and the totals of "CALC".
//
// Units. The chart and the centre of gravity are in inches and pounds. A
// record whose arms are in millimetres has its moments summed in
// pound-millimetres; its limits and its centre of gravity are then turned
// into inches at 127/5 mm (25.4 mm) to the inch, exactly, so that the same
// aircraft described in either unit gives the same dot. Weights typed in
// kilograms become whole pounds (0.45359237 kg to the pound) before they are
// summed. Every sum is 64-bit: no load wraps.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "datafiles/AircraftRecord.h"
#include "datafiles/Real6.h"

namespace loadsheet {

using datafiles::Real6;

// The weight units of the dialog's radio pair.
enum WeightUnit : int16_t { kPounds = 1, kKilograms = 2 };

// The record's figures, read as whole numbers ("35", not "35.5").
struct AircraftFigures {
    // The chart's figures: limits in inches, weights in pounds.
    Real6 forwardLimit, aftLimit;
    Real6 takeoffWeight, emptyWeight;
    // The sums' figures, in the record's own arm unit.
    int64_t emptyWeightPounds = 0;
    int64_t aircraftMoment = 0;
    std::array<int64_t, datafiles::kLoadingArms> arms{};
    bool millimetres = false;
};

AircraftFigures readFigures(const datafiles::AircraftRecord& record);

// The first figure the calculator needs that the record leaves empty, by the
// name a pilot reads ("Forward Limit", ..., "Fuel Arm"); nothing when all are
// there. The arms of rows 2 to 4 and of the baggage areas may be empty.
std::optional<std::string> missingFigure(const datafiles::AircraftRecord& record);

// The notice for a figure missing from the record.
std::string missingFigureNotice(const std::string& name);

// What the pilot typed into "WEIGHT DATA"; every entry starts at 0.
struct Load {
    int16_t unit = kPounds;
    int16_t pilot = 0, copilot = 0;
    int16_t row2 = 0, row3 = 0, row4 = 0;
    int16_t fuel = 0;  // in the settings' fuel unit
    int16_t forwardBaggage = 0, aftBaggage = 0;
};

// Fuel in the settings' unit (1 US gallons, 2 Imperial gallons, 3 litres;
// any other value is taken as US gallons) as whole US gallons, rounded.
int64_t usGallons(int64_t quantity, int fuelUnit);
// The same for a quantity with a fraction (fuel left after a flight).
int64_t usGallons(Real6 quantity, int fuelUnit);
constexpr int kPoundsPerUsGallon = 6;
// A weight typed in kilograms as whole pounds, rounded.
int64_t poundsFromKilograms(int64_t kilograms);

struct Totals {
    int64_t weight = 0;  // pounds
    int64_t moment = 0;  // pound-inches, or pound-millimetres for a millimetre record
    // The centre of gravity in inches aft of the datum; nothing when the
    // total weight is not above 0.
    std::optional<Real6> centreOfGravity;
};

// The seven stations summed in order (pilot and copilot on row 1, the rows,
// the fuel, the forward and the aft baggage), then the empty aircraft.
Totals calculate(const AircraftFigures& figures, const Load& load, int fuelUnit);

// The notice for a total weight that gives no centre of gravity.
std::string totalWeightNotice(int64_t weight);

// Where a loaded aircraft stands against the envelope that the chart draws:
// the forward limit from the empty weight up to halfway to the maximum
// take-off weight, then straight to the middle of the limits at the maximum;
// the aft limit; the maximum take-off weight. A point on a limit is within.
enum LimitPassed : unsigned {
    kForwardLimitPassed = 1,
    kAftLimitPassed = 2,
    kTakeoffWeightPassed = 4,
};
// The forward limit at a weight, in inches (above the maximum take-off
// weight, the limit at the maximum).
Real6 forwardLimitAt(const AircraftFigures& figures, Real6 weight);
// The limits the load passes, 0 within the envelope (and without a centre
// of gravity, when only the weight can be judged).
unsigned limitsPassed(const AircraftFigures& figures, const Totals& totals);
// "FORWARD LIMIT", "AFT LIMIT", "MAXIMUM TAKE-OFF WEIGHT", joined by ", ".
std::string limitNames(unsigned passed);
// "WITHIN THE ENVELOPE", "OUTSIDE THE ENVELOPE: AFT LIMIT", and "NO CENTRE
// OF GRAVITY" for a total weight not above 0.
std::string verdictText(const AircraftFigures& figures, const Totals& totals);

// The moment in pound-inches, also of a millimetre record, rounded.
int64_t momentPoundInches(const AircraftFigures& figures, const Totals& totals);
// A figure to a number of decimals, rounded ("42.61", "-3.5", "1016").
std::string decimalText(Real6 value, int decimals);
// Pounds as whole kilograms, rounded.
int64_t kilogramsFromPounds(int64_t pounds);

// The calculator's figures after CALC, as a pilot reads them: "WEIGHT 2493
// LB", with "(1131 KG)" when the load was typed in kilograms; the centre of
// gravity, "C.G. 42.6 IN" (to a tenth), "C.G. 1082 MM" for a millimetre
// record; the moment, "MOMENT 106234 LB-IN" (or LB-MM). Without a centre of
// gravity only the weight.
std::string figuresText(const AircraftFigures& figures, const Totals& totals, bool kilograms);

// The labels of the scales: tens of millimetres for an inch, and tens of
// kilograms for hundreds of pounds, rounded.
int64_t tensOfMillimetres(int64_t inches);
int64_t tensOfKilograms(int64_t hundredsOfPounds);

}  // namespace loadsheet
