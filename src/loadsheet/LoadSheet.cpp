#include "loadsheet/LoadSheet.h"

#include <string_view>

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
    return Real6(millimetres * 5) / Real6(divisor * 127);
}

template <size_t N>
int64_t wholeNumber(const datafiles::CountedString<N>& text) {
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
    f.emptyWeightPounds = wholeNumber(r.emptyWeight);
    f.takeoffWeight = Real6(wholeNumber(r.takeoffWeight));
    f.emptyWeight = Real6(f.emptyWeightPounds);
    f.aircraftMoment = wholeNumber(r.aircraftMoment);
    for (size_t i = 0; i < datafiles::kLoadingArms; ++i) f.arms[i] = wholeNumber(r.arms[i]);
    return f;
}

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
    static const Real6 litresPerUsGallon = constant("3.7853");
    static const Real6 litresPerImperialGallon = constant("4.546");
    switch (fuelUnit) {
        case 2:
            return (Real6(quantity) * litresPerImperialGallon / litresPerUsGallon).round();
        case 3:
            return (Real6(quantity) / litresPerUsGallon).round();
        default:
            return quantity;
    }
}

int64_t poundsFromKilograms(int64_t kilograms) {
    return (Real6(kilograms) / kilogramsPerPound()).round();
}

Totals calculate(const AircraftFigures& f, const Load& load, int fuelUnit) {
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

int64_t tensOfMillimetres(int64_t inches) {
    static const Real6 centimetresPerInch = constant("2.54");
    return (Real6(inches) * centimetresPerInch).round();
}

int64_t tensOfKilograms(int64_t hundredsOfPounds) {
    return (Real6(hundredsOfPounds) * Real6(10) * kilogramsPerPound()).round();
}

}  // namespace loadsheet
