// The calculator's arithmetic: the entry test, the fuel and weight units,
// the sums of "CALC", millimetre records, the scales' labels, and which
// figures give no chart.

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "datafiles/Settings.h"
#include "datafiles/TextNumber.h"
#include "loadsheet/EnvelopeChart.h"
#include "loadsheet/LoadSheet.h"

namespace {

using namespace loadsheet;
using datafiles::AircraftRecord;
using datafiles::LoadingArm;

// A Cessna 172S as the demo data has it: limits 35 and 47 in, 2,550 lb
// maximum, 1,663 lb and 65,855 lb-in empty; arms row 1 37, row 2 73, fuel 48,
// baggage 95 and 123, no rows 3 and 4.
AircraftRecord skyhawk() {
    AircraftRecord r{};
    r.forwardLimit = "35";
    r.aftLimit = "47";
    r.takeoffWeight = "2550";
    r.emptyWeight = "1663";
    r.aircraftMoment = "65855";
    const char* arms[] = {"37", "73", "", "", "95", "123", "48"};
    for (size_t i = 0; i < datafiles::kLoadingArms; ++i) r.arms[i] = arms[i];
    datafiles::writeWord(r.armUnits, 1);
    return r;
}

TEST(EntryTest, NamesTheFirstMissingFigureInItsOrder) {
    struct Case {
        std::function<void(AircraftRecord&)> clear;
        const char* name;
    };
    const Case cases[] = {
        // Neither limit: only the forward one is named.
        {[](AircraftRecord& r) { r.forwardLimit = "", r.aftLimit = ""; }, "Forward Limit"},
        {[](AircraftRecord& r) { r.aftLimit = "", r.emptyWeight = ""; }, "Aft Limit"},
        {[](AircraftRecord& r) { r.takeoffWeight = ""; }, "Maximum Takeoff Weight"},
        {[](AircraftRecord& r) { r.emptyWeight = ""; }, "Empty Weight"},
        {[](AircraftRecord& r) { r.aircraftMoment = ""; }, "Moment"},
        {[](AircraftRecord& r) { r.arms[LoadingArm::kRow1] = ""; }, "Row 1 Arm"},
        {[](AircraftRecord& r) { r.arms[LoadingArm::kFuelArm] = ""; }, "Fuel Arm"},
    };
    for (const Case& c : cases) {
        AircraftRecord r = skyhawk();
        c.clear(r);
        EXPECT_EQ(missingFigure(r), c.name);
    }
    // The other arms may be empty; a figure that is there but no number
    // counts as there.
    AircraftRecord r = skyhawk();
    for (LoadingArm arm : {LoadingArm::kRow2, LoadingArm::kForwardBaggage, LoadingArm::kAftBaggage})
        r.arms[arm] = "";
    r.aircraftMoment = "abc";
    EXPECT_EQ(missingFigure(r), std::nullopt);
    EXPECT_EQ(missingFigureNotice("Fuel Arm"), "The Fuel Arm was not found for the aircraft");
}

TEST(FuelAndWeightUnits, ConvertAsThePilotReadsThem) {
    struct Case {
        int64_t quantity;
        int unit;
        int64_t gallons;
    };
    const Case cases[] = {
        {40, 1, 40},       // US gallons unchanged
        {100, 3, 26},      // 100 litres: 26.42
        {20, 2, 24},       // 20 Imperial gallons: 24.02
        {9999, 2, 12008},  // beyond 5,461 gallons: 72,048 lb, past 16 bits
        {50, 0, 50},       // a unit the settings should not hold: US gallons
        {-10, 3, -3},      // -2.64, to the nearest
    };
    for (const Case& c : cases)
        EXPECT_EQ(usGallons(c.quantity, c.unit), c.gallons) << c.quantity << " unit " << c.unit;

    EXPECT_EQ(poundsFromKilograms(77), 170);  // 169.76
    EXPECT_EQ(poundsFromKilograms(73), 161);  // 160.94
    EXPECT_EQ(poundsFromKilograms(0), 0);
}

TEST(Calculation, SumsTheSevenStationsThenTheEmptyAircraft) {
    struct Case {
        const char* name;
        Load load;
        int fuelUnit;
        int64_t weight, moment;
    };
    const Case cases[] = {
        {"nothing loaded", {}, 1, 1663, 65855},
        {"two up front, 40 gal, 50 lb aft",
         {.pilot = 170, .copilot = 160, .fuel = 40, .aftBaggage = 50},
         1,
         1663 + 330 + 240 + 50,
         65855 + 330 * 37 + 240 * 48 + 50 * 123},
        {"row 3 has no arm: weight without moment", {.row3 = 150}, 1, 1663 + 150, 65855},
        {"100 litres count as 26 gal, 156 lb", {.fuel = 100}, 3, 1663 + 156, 65855 + 156 * 48},
        {"20 Imperial gallons count as 24, 144 lb", {.fuel = 20}, 2, 1663 + 144, 65855 + 144 * 48},
        {"kilograms become whole pounds; the fuel stays in pounds",
         {.unit = kKilograms, .pilot = 77, .copilot = 73, .fuel = 10, .forwardBaggage = 20},
         1,
         1663 + 170 + 161 + 60 + 44,
         65855 + 331 * 37 + 60 * 48 + 44 * 95},
        {"fuel beyond 16 bits does not wrap",
         {.fuel = 9999},
         2,
         1663 + 72048,
         65855 + int64_t{72048} * 48},
    };
    for (const Case& c : cases) {
        const Totals t = calculate(readFigures(skyhawk()), c.load, c.fuelUnit);
        EXPECT_EQ(t.weight, c.weight) << c.name;
        EXPECT_EQ(t.moment, c.moment) << c.name;
        ASSERT_TRUE(t.centreOfGravity) << c.name;
        EXPECT_EQ(*t.centreOfGravity, Real6(c.moment) / Real6(c.weight)) << c.name;
    }
}

TEST(Calculation, AStationWhoseMomentPassesSixteenBitsAddsItWhole) {
    AircraftRecord r = skyhawk();
    r.arms[LoadingArm::kRow1] = "85";
    const Totals t = calculate(readFigures(r), {.pilot = 200, .copilot = 200}, 1);
    EXPECT_EQ(t.moment, 65855 + 34000);
}

TEST(Calculation, AnEmptyRowArmMovesTheCentreForward) {
    AircraftRecord r = skyhawk();
    r.arms[LoadingArm::kRow2] = "";
    const AircraftFigures f = readFigures(r);
    const Totals without = calculate(f, {}, 1);
    const Totals with = calculate(f, {.row2 = 180}, 1);
    EXPECT_EQ(with.weight, without.weight + 180);
    EXPECT_EQ(with.moment, without.moment);
    EXPECT_LT(*with.centreOfGravity, *without.centreOfGravity);
}

TEST(Calculation, ATotalWeightNotAboveZeroGivesNoCentreOfGravity) {
    AircraftRecord r = skyhawk();
    r.emptyWeight = "0";
    r.aircraftMoment = "0";
    for (const Load& load : {Load{}, Load{.pilot = -5}}) {
        const Totals t = calculate(readFigures(r), load, 1);
        EXPECT_EQ(t.weight, load.pilot);
        EXPECT_FALSE(t.centreOfGravity);
    }
    EXPECT_EQ(totalWeightNotice(0),
              "The total weight is 0 pounds: check the Empty Weight and the load");
}

TEST(Calculation, AMillimetreRecordGivesTheCentreOfItsInchTwin) {
    // Figures of whole inches that are whole millimetres too (multiples of 5 in).
    AircraftRecord inches{}, millimetres{};
    const char* inchArms[] = {"40", "70", "", "", "95", "125", "50"};
    const char* mmArms[] = {"1016", "1778", "", "", "2413", "3175", "1270"};
    inches.forwardLimit = "35", millimetres.forwardLimit = "889";
    inches.aftLimit = "45", millimetres.aftLimit = "1143";
    inches.aircraftMoment = "64000", millimetres.aircraftMoment = "1625600";
    for (AircraftRecord* r : {&inches, &millimetres}) {
        r->takeoffWeight = "2550";
        r->emptyWeight = "1600";
    }
    for (size_t i = 0; i < datafiles::kLoadingArms; ++i) {
        inches.arms[i] = inchArms[i];
        millimetres.arms[i] = mmArms[i];
    }
    datafiles::writeWord(inches.armUnits, 1);
    datafiles::writeWord(millimetres.armUnits, 2);

    const AircraftFigures fi = readFigures(inches), fm = readFigures(millimetres);
    EXPECT_EQ(fm.forwardLimit, Real6(35));
    EXPECT_EQ(fm.aftLimit, Real6(45));
    const Load loads[] = {{},
                          {.pilot = 190, .copilot = 170, .row2 = 150, .fuel = 30},
                          {.unit = kKilograms, .pilot = 81, .aftBaggage = 23}};
    for (const Load& load : loads) {
        const Totals ti = calculate(fi, load, 1), tm = calculate(fm, load, 1);
        EXPECT_EQ(tm.weight, ti.weight);
        EXPECT_EQ(tm.moment, ti.moment * 254 / 10);
        EXPECT_EQ(*tm.centreOfGravity, *ti.centreOfGravity);
    }
}

TEST(ScaleLabels, NameTheFigureOfTheirOwnLine) {
    // Each inch line in tens of millimetres, rounded from its own inches: a
    // sum of rounded parts would give 36 in as 89 + 3 = 92 from a 35 in start.
    const std::pair<int64_t, int64_t> millimetres[] = {{34, 86},  {35, 89}, {36, 91}, {37, 94},
                                                       {40, 102}, {0, 0},   {-3, -8}};
    for (auto [inches, tens] : millimetres) EXPECT_EQ(tensOfMillimetres(inches), tens) << inches;
    const std::pair<int64_t, int64_t> kilograms[] = {{1, 5}, {10, 45}, {17, 77}, {25, 113}};
    for (auto [hundreds, tens] : kilograms) EXPECT_EQ(tensOfKilograms(hundreds), tens);
}

TEST(Envelope, TheForwardLimitTurnsAftAtHalfTheWeightRange) {
    // 35 in from 1,663 lb up to the corner at 2,106.5 lb, then straight to
    // the middle of the limits, 41 in, at 2,550 lb; held there above it.
    const AircraftFigures f = readFigures(skyhawk());
    const std::pair<const char*, const char*> cases[] = {
        {"1663", "35"}, {"2106.5", "35"}, {"2328.25", "38"}, {"2550", "41"}, {"3000", "41"}};
    for (auto [weight, limit] : cases)
        EXPECT_EQ(forwardLimitAt(f, datafiles::textToReal6(weight)), datafiles::textToReal6(limit))
            << weight;
    // On a limit is within: 2,000 lb at 47 in exactly, 2,550 lb at 41 in.
    EXPECT_EQ(limitsPassed(f, {2000, 94000, Real6(47)}), 0u);
    EXPECT_EQ(limitsPassed(f, {2550, 104550, Real6(41)}), 0u);
    EXPECT_EQ(limitsPassed(f, {2551, 104591, Real6(41)}), unsigned{kTakeoffWeightPassed});
}

TEST(Envelope, TheFiguresAfterCalcSayWhereTheLoadStands) {
    // The demo Cessna 172S (arms 37, 73, fuel 48, baggage 95 and 123), its
    // row 1 moved to 20 in for a load forward of the vertical limit, and a
    // millimetre record whose 1,016 mm are 40 in.
    AircraftRecord frontSeats = skyhawk();
    frontSeats.arms[LoadingArm::kRow1] = "20";
    AircraftRecord millimetres{};
    millimetres.forwardLimit = "889", millimetres.aftLimit = "1143";
    millimetres.takeoffWeight = "2500", millimetres.emptyWeight = "1600";
    millimetres.aircraftMoment = "1625600";
    const char* mmArms[] = {"1016", "1778", "", "", "2413", "3175", "1270"};
    for (size_t i = 0; i < datafiles::kLoadingArms; ++i) millimetres.arms[i] = mmArms[i];
    datafiles::writeWord(millimetres.armUnits, 2);
    struct Case {
        const char* name;
        AircraftRecord record;
        Load load;
        const char* figures;
        const char* verdict;
    };
    const Case cases[] = {
        // 65,855 / 1,663 = 39.60.
        {"nothing loaded",
         skyhawk(),
         {},
         "WEIGHT 1663 LB   C.G. 39.6 IN   MOMENT 65855 LB-IN",
         "WITHIN THE ENVELOPE"},
        // 77 kg = 170 lb, 73 kg = 161 lb: 1,994 lb = 904.5 kg; 65,855 +
        // 331 x 37 = 78,102; / 1,994 = 39.17.
        {"kilograms",
         skyhawk(),
         {.unit = kKilograms, .pilot = 77, .copilot = 73},
         "WEIGHT 1994 LB (904 KG)   C.G. 39.2 IN   MOMENT 78102 LB-IN",
         "WITHIN THE ENVELOPE"},
        // 1,663 + 350 + 150 + 53 x 6 + 100 = 2,581 lb; 65,855 + 12,950 +
        // 10,950 + 15,264 + 9,500 = 114,519; / 2,581 = 44.37.
        {"over the maximum",
         skyhawk(),
         {.pilot = 180, .copilot = 170, .row2 = 150, .fuel = 53, .forwardBaggage = 100},
         "WEIGHT 2581 LB   C.G. 44.4 IN   MOMENT 114519 LB-IN",
         "OUTSIDE THE ENVELOPE: MAXIMUM TAKE-OFF WEIGHT"},
        // 1,663 + 170 + 200 + 200 = 2,233 lb; 65,855 + 6,290 + 14,600 +
        // 24,600 = 111,345; / 2,233 = 49.86, aft of 47.
        {"aft",
         skyhawk(),
         {.pilot = 170, .row2 = 200, .aftBaggage = 200},
         "WEIGHT 2233 LB   C.G. 49.9 IN   MOMENT 111345 LB-IN",
         "OUTSIDE THE ENVELOPE: AFT LIMIT"},
        // 800 lb at 37 in: 2,463 lb, 95,455 lb-in, 38.76 in; the limit at
        // 2,463 lb is 35 + 6 x 356.5 / 443.5 = 39.82 in.
        {"forward of the slanting limit",
         skyhawk(),
         {.pilot = 400, .copilot = 400},
         "WEIGHT 2463 LB   C.G. 38.8 IN   MOMENT 95455 LB-IN",
         "OUTSIDE THE ENVELOPE: FORWARD LIMIT"},
        // 800 lb at 20 in: 65,855 + 16,000 = 81,855; / 2,463 = 33.23.
        {"forward of the vertical limit",
         frontSeats,
         {.pilot = 400, .copilot = 400},
         "WEIGHT 2463 LB   C.G. 33.2 IN   MOMENT 81855 LB-IN",
         "OUTSIDE THE ENVELOPE: FORWARD LIMIT"},
        // 999 lb at 123 in: 2,662 lb, 65,855 + 122,877 = 188,732, 70.90 in.
        {"aft and over",
         skyhawk(),
         {.aftBaggage = 999},
         "WEIGHT 2662 LB   C.G. 70.9 IN   MOMENT 188732 LB-IN",
         "OUTSIDE THE ENVELOPE: AFT LIMIT, MAXIMUM TAKE-OFF WEIGHT"},
        // 320 lb at 1,016 mm: 1,920 lb, 1,625,600 + 325,120 = 1,950,720
        // lb-mm, 1,016 mm (40 in).
        {"a millimetre record",
         millimetres,
         {.pilot = 170, .copilot = 150},
         "WEIGHT 1920 LB   C.G. 1016 MM   MOMENT 1950720 LB-MM",
         "WITHIN THE ENVELOPE"},
        // 45 kg = 99 lb at 3,175 mm: 1,699 lb = 770.7 kg, 1,625,600 +
        // 314,325 = 1,939,925 lb-mm, 1,141.8 mm: within 1,143 mm.
        {"a millimetre record in kilograms",
         millimetres,
         {.unit = kKilograms, .aftBaggage = 45},
         "WEIGHT 1699 LB (771 KG)   C.G. 1142 MM   MOMENT 1939925 LB-MM",
         "WITHIN THE ENVELOPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AircraftFigures f = readFigures(c.record);
        const Totals t = calculate(f, c.load, 1);
        EXPECT_EQ(figuresText(f, t, c.load.unit == kKilograms), c.figures);
        EXPECT_EQ(verdictText(f, t), c.verdict);
    }
    // The moment of a millimetre record in pound-inches: 1,950,720 x 5 / 127.
    const AircraftFigures mm = readFigures(millimetres);
    EXPECT_EQ(momentPoundInches(mm, calculate(mm, {.pilot = 170, .copilot = 150}, 1)), 76800);
    // No centre of gravity: only the weight, and no verdict on the envelope.
    AircraftRecord weightless = skyhawk();
    weightless.emptyWeight = "0", weightless.aircraftMoment = "0";
    const AircraftFigures w = readFigures(weightless);
    EXPECT_EQ(figuresText(w, calculate(w, {}, 1), false), "WEIGHT 0 LB");
    EXPECT_EQ(verdictText(w, calculate(w, {}, 1)), "NO CENTRE OF GRAVITY");
}

TEST(Envelope, DecimalTextRoundsHalvesAwayFromZero) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"42.605", 2, "42.61"}, {"-3.45", 1, "-3.5"}, {"1016.4", 0, "1016"},
        {"0.04", 1, "0.0"},     {"7", 2, "7.00"},     {"-0.05", 1, "-0.1"}};
    for (auto [value, decimals, text] : cases)
        EXPECT_EQ(decimalText(datafiles::textToReal6(value), decimals), text) << value;
}

// The VGA layout in the large font: a 387 x 357 frame, 48 and 36 pixel margins.
ChartLayout vga() {
    ChartLayout l;
    l.maxX = 639, l.maxY = 479, l.h = 12, l.s = 8;
    l.left = 213, l.top = 59, l.cw = 387, l.ch = 357;
    l.mx = 48, l.my = 36, l.pw = 291, l.ph = 285;
    return l;
}

TEST(ChartScale, FollowsTheLimitsAndWeights) {
    const ChartScale s = chartScale(vga(), readFigures(skyhawk()));
    EXPECT_EQ(s.x0, 34);   // one inch forward of 35
    EXPECT_EQ(s.nx, 15);   // (47 + 2) - (35 - 1)
    EXPECT_EQ(s.ny, 10);   // trunc(25.5 + 2 - 16.63)
    EXPECT_EQ(s.ppi, 19);  // 291 / 15
    EXPECT_EQ(s.ppw, 28);  // 285 / 10
}

TEST(ChartScale, FiguresThatGiveNoEnvelopeNameWhatToCheck) {
    struct Case {
        std::function<void(AircraftRecord&)> change;
        std::function<void(ChartLayout&)> screen;
        const char* notice;
    };
    const auto none = [](ChartLayout&) {};
    const Case cases[] = {
        {[](AircraftRecord& r) { r.aftLimit = "35"; }, none,
         "The Aft Limit must be aft of the Forward Limit"},
        {[](AircraftRecord& r) { r.aftLimit = "30"; }, none,  // no inches across
         "The Aft Limit must be aft of the Forward Limit"},
        {[](AircraftRecord& r) { r.takeoffWeight = "1663"; }, none,
         "The Maximum Takeoff Weight must be above the Empty Weight"},
        {[](AircraftRecord& r) { r.takeoffWeight = "1000"; }, none,  // no hundreds up
         "The Maximum Takeoff Weight must be above the Empty Weight"},
        {[](AircraftRecord& r) { r.forwardLimit = "0", r.aftLimit = "400"; }, none,
         "The Forward and Aft Limits are too far apart to chart"},
        {[](AircraftRecord& r) { r.emptyWeight = "0", r.takeoffWeight = "99999"; }, none,
         "The Maximum Takeoff and Empty Weights are too far apart to chart"},
        {[](AircraftRecord&) {}, [](ChartLayout& l) { l.pw = -10; },
         "The screen is too small for the envelope chart"},
    };
    for (const Case& c : cases) {
        AircraftRecord r = skyhawk();
        c.change(r);
        ChartLayout l = vga();
        c.screen(l);
        EXPECT_EQ(envelopeFault(l, readFigures(r)), c.notice);
    }
    EXPECT_EQ(envelopeFault(vga(), readFigures(skyhawk())), std::nullopt);
}

}  // namespace
