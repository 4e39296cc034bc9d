/*
 * Turns an aircraft record's text figures and a typed load into a total weight, moment and centre
 * of gravity, then compares these with the limits and words the result. readFigures comes first,
 * calculate combines its figures with the load, and the limit checks and texts work from both
 * results. Weights are in pounds and the limits and centre of gravity in inches, but arms and
 * moments stay in the record's own unit. A total weight of zero or less leaves the centre of
 * gravity empty, which the later steps test before using it.
 */
#include "loadsheet/LoadSheet.h"

#include <string_view>
#include <utility>

#include "datafiles/Settings.h"
#include "datafiles/TextNumber.h"

namespace loadsheet {

namespace {

using datafiles::LoadingArm;

// Decimal constants go through the text reading, as a compiler reads them.
Real6 constant(std::string_view text) {
    return datafiles::textToReal6(text);
}

const Real6& kilogramsPerPound() {
    static const Real6 k = constant("0.45359237");
    return k;
}

// Millimetres (the quotient of two whole numbers) in inches, at 127/5 mm to
// the inch: one rounding, so that an inch figure given in millimetres comes
// back as the very Real6 of the inch figure.
Real6 inchesFromMillimetres(int64_t millimetres, int64_t divisor = 1) {
    // 254 mm gives 1270 / 127 = 10 inches. With a moment and a weight, 2540000 lb-mm over 1000 lb
    // gives 12700000 / 127000 = 100 inches.
    return Real6(millimetres * 5) / Real6(divisor * 127);
}

template <size_t N>
int64_t wholeNumber(const datafiles::CountedString<N>& text) {
    // Text that yields no number counts as 0, so a blank figure has to be caught by missingFigure.
    return datafiles::parseWholeNumber(text.view()).value_or(0);
}

}  // namespace

AircraftFigures readFigures(const datafiles::AircraftRecord& r) {
    AircraftFigures f;
    f.millimetres = datafiles::readWord(r.armUnits) == 2;
    const int64_t forward = wholeNumber(r.forwardLimit);
    const int64_t aft = wholeNumber(r.aftLimit);
    if (f.millimetres) {
        f.forwardLimit = inchesFromMillimetres(forward);
        f.aftLimit = inchesFromMillimetres(aft);
    } else {
        f.forwardLimit = Real6(forward);
        f.aftLimit = Real6(aft);
    }
    // The empty weight is kept twice: as a whole number for the exact sums in calculate, and as a
    // Real6 for the limit arithmetic.
    f.emptyWeightPounds = wholeNumber(r.emptyWeight);
    f.takeoffWeight = Real6(wholeNumber(r.takeoffWeight));
    f.emptyWeight = Real6(f.emptyWeightPounds);
    f.aircraftMoment = wholeNumber(r.aircraftMoment);
    for (size_t i = 0; i < datafiles::kLoadingArms; ++i) f.arms[i] = wholeNumber(r.arms[i]);
    return f;
}

// Names the first empty field in the order of the table. Only emptiness is tested, so a typed "0"
// passes, and the arms of rows 2 to 4 and of the baggage are not checked.
std::optional<std::string> missingFigure(const datafiles::AircraftRecord& r) {
    const struct {
        bool empty;
        const char* name;
    } figures[] = {
        {r.forwardLimit.view().empty(), "Forward Limit"},
        {r.aftLimit.view().empty(), "Aft Limit"},
        {r.takeoffWeight.view().empty(), "Maximum Takeoff Weight"},
        {r.emptyWeight.view().empty(), "Empty Weight"},
        {r.aircraftMoment.view().empty(), "Moment"},
        {r.arms[LoadingArm::kRow1].view().empty(), "Row 1 Arm"},
        {r.arms[LoadingArm::kFuelArm].view().empty(), "Fuel Arm"},
    };
    for (const auto& f : figures)
        if (f.empty) return f.name;
    return std::nullopt;
}

std::string missingFigureNotice(const std::string& name) {
    return "The " + name + " was not found for the aircraft";
}

int64_t usGallons(int64_t quantity, int fuelUnit) {
    // A quantity that needs no conversion skips Real6 and comes back exactly as given.
    if (fuelUnit != 2 && fuelUnit != 3) return quantity;
    return usGallons(Real6(quantity), fuelUnit);
}

// Unit 2 is imperial gallons and unit 3 litres; other values pass as US gallons. 50 imperial
// gallons give 227.3 / 3.7853 = 60.05, so 60; 100 litres give 26.
int64_t usGallons(Real6 quantity, int fuelUnit) {
    static const Real6 litresPerUsGallon = constant("3.7853");
    static const Real6 litresPerImperialGallon = constant("4.546");
    switch (fuelUnit) {
        case 2:
            return (quantity * litresPerImperialGallon / litresPerUsGallon).round();
        case 3:
            return (quantity / litresPerUsGallon).round();
        default:
            return quantity.round();
    }
}

int64_t poundsFromKilograms(int64_t kilograms) {
    return (Real6(kilograms) / kilogramsPerPound()).round();
}

Totals calculate(const AircraftFigures& f, const Load& load, int fuelUnit) {
    // Each typed weight is rounded to whole pounds before it is added: two people of 80 kg count
    // 176 + 176 = 352 lb, although 160 kg at once would give 353.
    auto pounds = [&](int16_t typed) -> int64_t {
        return load.unit == kKilograms ? poundsFromKilograms(typed) : typed;
    };
    const struct {
        int64_t weight;
        LoadingArm arm;
    } stations[] = {
        {pounds(load.pilot) + pounds(load.copilot), LoadingArm::kRow1},
        {pounds(load.row2), LoadingArm::kRow2},
        {pounds(load.row3), LoadingArm::kRow3},
        {pounds(load.row4), LoadingArm::kRow4},
        // The fuel's weight is derived in pounds whatever the weight unit.
        {usGallons(load.fuel, fuelUnit) * kPoundsPerUsGallon, LoadingArm::kFuelArm},
        {pounds(load.forwardBaggage), LoadingArm::kForwardBaggage},
        {pounds(load.aftBaggage), LoadingArm::kAftBaggage},
    };
    Totals t;
    for (const auto& s : stations) {
        t.weight += s.weight;
        t.moment += s.weight * f.arms[s.arm];
    }
    t.moment += f.aircraftMoment;
    t.weight += f.emptyWeightPounds;
    // This test keeps the division below from a zero divisor and a negative total from giving a
    // centre.
    if (t.weight > 0) {
        t.centreOfGravity = f.millimetres ? inchesFromMillimetres(t.moment, t.weight)
                                          : Real6(t.moment) / Real6(t.weight);
    }
    return t;
}

std::string totalWeightNotice(int64_t weight) {
    return "The total weight is " + std::to_string(weight) +
           " pounds: check the Empty Weight and the load";
}

// With limits 35 and 47 in, empty weight 1400 and take-off weight 2400 lb, the corner is 1900 lb
// and the top 41 in; at 2150 lb the limit is 35 + 6 * 250 / 500 = 38 in.
Real6 forwardLimitAt(const AircraftFigures& f, Real6 weight) {
    // The corner: halfway up from the empty weight; the top: the middle of
    // the limits at the maximum take-off weight.
    const Real6 two(2);
    const Real6 corner = f.emptyWeight + (f.takeoffWeight - f.emptyWeight) / two;
    // The second test also covers a take-off weight at or below the empty weight, where the
    // division at the end could have a zero divisor.
    if (!(weight > corner) || !(f.takeoffWeight > corner)) return f.forwardLimit;
    const Real6 top = f.forwardLimit + (f.aftLimit - f.forwardLimit) / two;
    // Above the take-off weight the limit stays at the top instead of sloping on towards the aft
    // limit.
    const Real6 w = weight > f.takeoffWeight ? f.takeoffWeight : weight;
    return f.forwardLimit + (top - f.forwardLimit) * (w - corner) / (f.takeoffWeight - corner);
}

// A figure exactly on a limit has not passed it. The result is also 0 when there is no centre of
// gravity, so a caller must test for that before reading 0 as within the envelope, as verdictText
// does.
unsigned limitsPassed(const AircraftFigures& f, const Totals& t) {
    unsigned passed = 0;
    if (!t.centreOfGravity) return passed;
    const Real6 weight(t.weight);
    if (*t.centreOfGravity < forwardLimitAt(f, weight)) passed |= kForwardLimitPassed;
    if (*t.centreOfGravity > f.aftLimit) passed |= kAftLimitPassed;
    if (weight > f.takeoffWeight) passed |= kTakeoffWeightPassed;
    return passed;
}

std::string limitNames(unsigned passed) {
    std::string names;
    const std::pair<unsigned, const char*> limits[] = {
        {kForwardLimitPassed, "FORWARD LIMIT"},
        {kAftLimitPassed, "AFT LIMIT"},
        {kTakeoffWeightPassed, "MAXIMUM TAKE-OFF WEIGHT"},
    };
    for (auto [bit, name] : limits)
        if (passed & bit) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

std::string verdictText(const AircraftFigures& f, const Totals& t) {
    if (!t.centreOfGravity) return "NO CENTRE OF GRAVITY";
    const unsigned passed = limitsPassed(f, t);
    return passed == 0 ? "WITHIN THE ENVELOPE" : "OUTSIDE THE ENVELOPE: " + limitNames(passed);
}

int64_t momentPoundInches(const AircraftFigures& f, const Totals& t) {
    // 254000 lb-mm become 1270000 / 127 = 10000 lb-in.
    return f.millimetres ? (Real6(t.moment * 5) / Real6(127)).round() : t.moment;
}

std::string decimalText(Real6 value, int decimals) {
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Rounding comes before the split, so a carry reaches the whole part: 9.96 to one decimal is
    // 100, giving "10.0".
    const int64_t scaled = (value * Real6(scale)).round();
    const int64_t whole = (scaled < 0 ? -scaled : scaled) / scale;
    const int64_t part = (scaled < 0 ? -scaled : scaled) % scale;
    // The sign comes from the scaled value because the whole part of -0.5 is 0; a value that
    // rounds to zero gets no minus.
    std::string text = (scaled < 0 ? "-" : "") + std::to_string(whole);
    if (decimals > 0) {
        std::string digits = std::to_string(part);
        // The part is below the scale, so it has at most that many digits; 3.05 to two decimals
        // leaves 5, padded to "05".
        text += "." + std::string(static_cast<size_t>(decimals) - digits.size(), '0') + digits;
    }
    return text;
}

int64_t kilogramsFromPounds(int64_t pounds) {
    return (Real6(pounds) * kilogramsPerPound()).round();
}

std::string figuresText(const AircraftFigures& f, const Totals& t, bool kilograms) {
    std::string text = "WEIGHT " + std::to_string(t.weight) + " LB";
    if (kilograms) text += " (" + std::to_string(kilogramsFromPounds(t.weight)) + " KG)";
    // Totals from calculate have a centre only with a positive weight, so the division below
    // relies on this return.
    if (!t.centreOfGravity) return text;
    // A millimetre record's centre in its own unit, from its own moment.
    const std::string cg = f.millimetres ? decimalText(Real6(t.moment) / Real6(t.weight), 0) + " MM"
                                         : decimalText(*t.centreOfGravity, 1) + " IN";
    return text + "   C.G. " + cg + "   MOMENT " + std::to_string(t.moment) +
           (f.millimetres ? " LB-MM" : " LB-IN");
}

int64_t tensOfMillimetres(int64_t inches) {
    static const Real6 centimetresPerInch = constant("2.54");
    // The value in centimetres is also the count of tens of millimetres: 40 inches give 101.6, so
    // 102.
    return (Real6(inches) * centimetresPerInch).round();
}

int64_t tensOfKilograms(int64_t hundredsOfPounds) {
    // Rounded once, at the end: 25 hundred pounds give 250 * 0.45359237 = 113.4, so 113.
    return (Real6(hundredsOfPounds) * Real6(10) * kilogramsPerPound()).round();
}

}  // namespace loadsheet
