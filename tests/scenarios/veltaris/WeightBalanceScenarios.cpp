// The weight-and-balance calculator, driven from outside on the headless
// screen: W/B, YES for the only aircraft, the load typed into "WEIGHT DATA",
// "CALC", read back from dumps and screenshots. Where the dot must stand is
// worked out here from the chart's formulas, independently of the program.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "ShellFixtures.h"
#include "datafiles/Real6.h"
#include "datafiles/SetupRecord.h"

namespace {

using namespace scenario;

const Mode kEga{"ega", 639, 349, kit::MiddleFont};
const Mode kModes[] = {kVga, kEga, kCga};

// ---- Aircraft and settings -------------------------------------------

struct Figures {
    const char* forward = "35";
    const char* aft = "47";
    const char* takeoff = "2550";
    const char* empty = "1663";
    const char* moment = "65855";
    // Row 1, row 2, row 3, row 4, forward baggage, aft baggage, fuel.
    std::array<const char*, 7> arms{"37", "73", "", "", "95", "123", "48"};
    int armUnits = 1;
};

// The demo data's Cessna 172S.
const Figures kSkyhawk{};
// Whole inches that are whole millimetres too, with the empty aircraft's
// centre of gravity on a grid line: 64,000 / 1,600 = 40 in.
const Figures kSquare{"35", "45", "2500", "1600", "64000", {"40", "70", "", "", "95", "125", "50"}};
const Figures kSquareInMillimetres{
    "889", "1143", "2500", "1600", "1625600", {"1016", "1778", "", "", "2413", "3175", "1270"}, 2};

datafiles::AircraftRecord recordOf(const Figures& f) {
    datafiles::AircraftRecord r = aircraft("N172DM", "CESSNA 172S");
    r.forwardLimit = f.forward;
    r.aftLimit = f.aft;
    r.takeoffWeight = f.takeoff;
    r.emptyWeight = f.empty;
    r.aircraftMoment = f.moment;
    for (size_t i = 0; i < 7; ++i) r.arms[i] = f.arms[i];
    r.armUnits[0] = static_cast<uint8_t>(f.armUnits);
    return r;
}

void prepare(Session& run, const datafiles::AircraftRecord& r, int fuelUnit = 1) {
    run.touch("Aircraft.dat", bytesOf({r}));
    datafiles::SetupRecord s{};
    s.reserved = 1;
    s.pilotName = "Pilot Name";
    s.distanceUnit[0] = 1;
    s.fuelUnit[0] = static_cast<uint8_t>(fuelUnit);
    run.touch("setup.ovl", std::string(reinterpret_cast<const char*>(&s), sizeof s));
}

const std::string kOpen = "click \"W/B\"\nclick \"YES\"\n";

// ---- The chart as its formulas place it --------------------------------

// Real arithmetic in the 6-byte real, as the chart's results must agree
// with it where they are truncated.
using datafiles::Real6;
Real6 real(const char* decimal) {
    return datafiles::textToReal6(decimal);
}

struct Chart {
    int maxX, maxY, h, s;
    int left, top, cw, ch, mx, my, pw, ph;
    int64_t x0, nx, ny, ppi, ppw;
    Real6 emptyWeight;
};

// The chart of an aircraft given in inches.
Chart chartOf(const Mode& m, const Figures& f) {
    Chart c{};
    const kit::BitmapFont* font = m.font();
    c.maxX = m.maxX, c.maxY = m.maxY;
    c.h = kit::FontHeightOf(font);
    c.s = kit::TextWidthIn(font, "S");
    c.left = m.maxX / 3, c.top = m.maxY / 8;
    c.cw = (m.maxX / 3) * 2 - m.maxX / 16, c.ch = (m.maxY / 4) * 3;
    c.mx = kit::TextWidthIn(font, "SSSSSS"), c.my = 3 * c.h;
    c.pw = c.cw - 2 * c.mx, c.ph = c.ch - 2 * c.my;
    const Real6 F = real(f.forward), A = real(f.aft), T = real(f.takeoff), E = real(f.empty);
    const Real6 one(1), two(2), hundred(100);
    c.x0 = F.trunc() - 1;
    c.nx = ((A + two) - (F - one)).trunc();
    c.ny = ((T / hundred + two) - E / hundred).trunc();
    c.ppi = c.pw / c.nx, c.ppw = c.ph / c.ny;
    c.emptyWeight = E;
    return c;
}

// The plot area's screen rectangle.
std::array<int, 4> plotOf(const Chart& c) {
    return {c.left + c.mx, c.top + c.my, c.left + c.mx + c.pw, c.top + c.my + c.ph};
}

struct Load {
    bool kilograms = false;
    // Pilot, copilot, rows 2 to 4, fuel, forward and aft baggage.
    std::array<int, 8> entries{};
};

// The dot's screen position for an aircraft given in inches: the seven
// stations and the empty aircraft summed, then the formulas of the plot.
std::array<int, 2> expectedDot(const Chart& c, const Figures& f, const Load& load, int fuelUnit) {
    auto pounds = [&](int typed) -> int64_t {
        return load.kilograms ? (Real6(typed) / real("0.45359237")).round() : typed;
    };
    const auto& e = load.entries;
    int64_t gallons = e[5];
    if (fuelUnit == 2) gallons = (Real6(e[5]) * real("4.546") / real("3.7853")).round();
    if (fuelUnit == 3) gallons = (Real6(e[5]) / real("3.7853")).round();
    const int64_t stations[7][2] = {{pounds(e[0]) + pounds(e[1]), 0},
                                    {pounds(e[2]), 1},
                                    {pounds(e[3]), 2},
                                    {pounds(e[4]), 3},
                                    {gallons * 6, 6},
                                    {pounds(e[6]), 4},
                                    {pounds(e[7]), 5}};
    int64_t weight = c.emptyWeight.trunc(), moment = std::atol(f.moment);
    for (const auto& s : stations) {
        weight += s[0];
        moment += s[0] * std::atol(f.arms[s[1]]);
    }
    const Real6 cg = Real6(moment) / Real6(weight), hundred(100);
    const int64_t x = (Real6(c.ppi) * (cg - Real6(c.x0))).trunc();
    const int64_t y =
        (Real6(c.ph) - Real6(c.ppw) * (Real6(weight) / hundred - c.emptyWeight / hundred)).trunc();
    return {c.left + c.mx + static_cast<int>(x), c.top + c.my + static_cast<int>(y)};
}

// ---- Reading the screen ------------------------------------------------

struct Screen {
    std::vector<uint8_t> pixels;
    int width = 0;
    int at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Screen screenshot(const Session& run, const std::string& name) {
    Screen s;
    s.pixels = run.pixels(name, &s.width);
    return s;
}

// The white pixels on and around the plot: the dot, if there is one.
struct Dot {
    int count = 0;
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    std::array<int, 2> centre() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
};

Dot dotOn(const Screen& s, const Chart& c) {
    Dot d;
    const auto p = plotOf(c);
    for (int y = p[1] - 3; y <= p[3] + 3; ++y)
        for (int x = p[0] - 3; x <= p[2] + 3; ++x)
            if (s.at(x, y) == 15) {
                ++d.count;
                d.x1 = std::min(d.x1, x), d.y1 = std::min(d.y1, y);
                d.x2 = std::max(d.x2, x), d.y2 = std::max(d.y2, y);
            }
    return d;
}

// The script that types a load: each field clicked, emptied and typed.
std::string typeLoad(const Dump& opened, const Load& load) {
    const std::vector<Field> fields = fieldsOf(opened);
    std::string script;
    const Text* unit = opened.text(load.kilograms ? "KILOGRAMS" : "POUNDS");
    if (unit != nullptr)
        script += "click " + std::to_string(unit->x + 2) + " " + std::to_string(unit->y + 2) + "\n";
    for (size_t i = 0; i < fields.size() && i < load.entries.size(); ++i)
        script += fields[i].clickAt() + "\nkey Ctrl+Del\ntype \"" +
                  std::to_string(load.entries[i]) + "\"\n";
    return script;
}

// The dump of the calculator just opened.
Dump opened(Session& run, const Mode& m) {
    auto r = run.run(kOpen + "dump opened.txt\n", m.name);
    EXPECT_EQ(r.status, 0) << r.errors;
    return parseDump(run.text("opened.txt"));
}

const scenario::Frame* frameWithText(const Dump& d, const std::string& text) {
    for (const auto& f : d.frames)
        for (const auto& t : f.texts)
            if (t.text == text) return &f;
    return nullptr;
}

// ---- The entry test and the figures that give no chart ------------------

TEST(WeightBalanceEntry, EachMissingFigureIsNamedForThreeSecondsAndNothingOpens) {
    struct Case {
        std::function<void(datafiles::AircraftRecord&)> clear;
        const char* name;
    };
    const Case cases[] = {
        // Neither limit: only "Forward Limit" is named.
        {[](auto& r) { r.forwardLimit = "", r.aftLimit = ""; }, "Forward Limit"},
        {[](auto& r) { r.aftLimit = ""; }, "Aft Limit"},
        {[](auto& r) { r.takeoffWeight = ""; }, "Maximum Takeoff Weight"},
        {[](auto& r) { r.emptyWeight = ""; }, "Empty Weight"},
        {[](auto& r) { r.aircraftMoment = ""; }, "Moment"},
        {[](auto& r) { r.arms[0] = ""; }, "Row 1 Arm"},
        {[](auto& r) { r.arms[6] = ""; }, "Fuel Arm"},
    };
    for (const Mode& m : {kVga, kCga}) {
        const int h = kit::FontHeightOf(m.font());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + " " + c.name);
            Session run;
            datafiles::AircraftRecord r = recordOf(kSkyhawk);
            c.clear(r);
            prepare(run, r);
            auto result = run.run(kOpen +
                                      "dump shown.txt\nscreenshot shown.png\nwait 2999\n"
                                      "dump still.txt\nwait 1\ndump gone.txt\n",
                                  m.name);
            ASSERT_EQ(result.status, 0) << result.errors;
            const std::string notice =
                std::string("The ") + c.name + " was not found for the aircraft";
            const Dump shown = parseDump(run.text("shown.txt"));
            const scenario::Frame* box = frameWithText(shown, notice);
            ASSERT_NE(box, nullptr);
            // A red box two lines high, centred, its top 1.5 lines above the middle.
            const int width = kit::TextWidthIn(m.font(), "SS" + notice + "SS");
            const int x = m.maxX / 2 - width / 2, y = m.maxY / 2 - h - h / 2;
            EXPECT_EQ(rectOf(*box), (std::array{x, y, x + width, y + 2 * h}));
            const Text* text = shown.text(notice);
            EXPECT_EQ(text->colour, 15);
            EXPECT_EQ(text->y, m.maxY / 2 - h);
            EXPECT_EQ(screenshot(run, "shown.png").at(x + 2, y + 2), 4);
            EXPECT_NE(parseDump(run.text("still.txt")).text(notice), nullptr);

            const Dump gone = parseDump(run.text("gone.txt"));
            EXPECT_EQ(gone.text(notice), nullptr);
            EXPECT_EQ(gone.text("WEIGHT DATA"), nullptr);
            EXPECT_EQ(gone.button("CALC"), nullptr);
            EXPECT_EQ(limitsOf(gone), (std::array{0, 0, m.maxX, m.maxY}));
        }
    }
}

TEST(WeightBalanceEntry, FiguresThatGiveNoEnvelopeAreNamedAndNothingOpens) {
    struct Case {
        Figures figures;
        const char* notice;
    };
    auto with = [](auto change) {
        Figures f = kSkyhawk;
        change(f);
        return f;
    };
    const Case cases[] = {
        {with([](Figures& f) { f.aft = "30"; }), "The Aft Limit must be aft of the Forward Limit"},
        {with([](Figures& f) { f.takeoff = "1400"; }),
         "The Maximum Takeoff Weight must be above the Empty Weight"},
        {with([](Figures& f) { f.forward = "0", f.aft = "900"; }),
         "The Forward and Aft Limits are too far apart to chart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        Session run;
        prepare(run, recordOf(c.figures));
        auto r = run.run(kOpen + "dump shown.txt\nwait 3000\ndump gone.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_NE(parseDump(run.text("shown.txt")).text(c.notice), nullptr);
        const Dump gone = parseDump(run.text("gone.txt"));
        EXPECT_EQ(gone.text(c.notice), nullptr);
        EXPECT_EQ(gone.button("CALC"), nullptr);
        EXPECT_EQ(limitsOf(gone), (std::array{0, 0, 639, 479}));
    }
}

// ---- The dialog and the chart ----------------------------------------

class WeightBalanceModes : public ::testing::TestWithParam<Mode> {};

TEST_P(WeightBalanceModes, DialogAndChartStandWhereTheScreenPutsThem) {
    const Mode& m = GetParam();
    Session run;
    prepare(run, recordOf(kSkyhawk));
    const Dump d = opened(run, m);
    const Chart c = chartOf(m, kSkyhawk);

    const scenario::Frame* dialog = frameWithText(d, "WEIGHT DATA");
    ASSERT_NE(dialog, nullptr);
    const std::array<int, 4> window{m.maxX / 16, m.maxY / 8, m.maxX / 3, m.maxY - m.maxY / 8};
    EXPECT_EQ(rectOf(*dialog), window);
    EXPECT_EQ(limitsOf(d), window);
    for (const char* label : {"POUNDS", "KILOGRAMS", "PILOT:", "COPILOT:", "ROW 2:", "ROW 3:",
                              "ROW 4:", "FUEL (U.S.):", "FWD BAG.:", "AFT BAG.:"}) {
        const Text* t = d.text(label);
        ASSERT_NE(t, nullptr) << label;
        EXPECT_EQ(t->colour, 1) << label;
    }
    const std::vector<Field> fields = fieldsOf(d);
    ASSERT_EQ(fields.size(), 8u);
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].text, "0");
        // One under the other, two lines apart, and in one column.
        if (i > 0) {
            EXPECT_EQ(fields[i].y1 - fields[i - 1].y1, 2 * c.h);
        }
        EXPECT_EQ(fields[i].x1, fields[0].x1);
        EXPECT_LE(fields[i].x2, window[2]);
    }
    // "CALC" at the left, "EXIT" at the right, both inside the window.
    const Button* calc = nullptr;
    const Button* exit = nullptr;
    for (const Button& b : dialog->buttons) {
        if (b.caption == "CALC") calc = &b;
        if (b.caption == "EXIT") exit = &b;
    }
    ASSERT_NE(calc, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_LT(calc->x2, exit->x1);
    EXPECT_GT(calc->x1, window[0]);
    EXPECT_LT(exit->x2, window[2]);
    EXPECT_EQ(calc->y1, exit->y1);

    const scenario::Frame* chart = frameWithText(d, "AIRPLANE C.G. LOCATION-INCHES AFT OF DATUM");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(rectOf(*chart), (std::array{c.left, c.top, c.left + c.cw, c.top + c.ch}));
    EXPECT_NE(frameWithText(d, "AIRPLANE C.G. LOCATION-MMETERS AFT OF DATUM (X10)"), nullptr);
}

TEST_P(WeightBalanceModes, TheScalesNameTheGridLinesTheyStandBy) {
    const Mode& m = GetParam();
    Session run;
    prepare(run, recordOf(kSkyhawk));
    auto r = run.run(kOpen + "dump opened.txt\nscreenshot opened.png\n", m.name);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump d = parseDump(run.text("opened.txt"));
    const Screen s = screenshot(run, "opened.png");
    const Chart c = chartOf(m, kSkyhawk);
    const auto plot = plotOf(c);
    auto width = [&](const std::string& t) { return kit::TextWidthIn(m.font(), t); };

    int inchLabels = 0, millimetreLabels = 0, poundLabels = 0, kilogramLabels = 0;
    for (const Text& t : frameWithText(d, "AIRPLANE C.G. LOCATION-INCHES AFT OF DATUM")->texts) {
        if (t.colour != 14) continue;
        const int value = std::stoi(t.text);
        const int centreX = t.x + width(t.text) / 2, centreY = t.y + c.h / 2;
        if (t.y == c.top + c.ch - c.my + c.h / 2) {
            // Inches below: centred on the line of that inch.
            const int line = plot[0] + (value - c.x0) * c.ppi;
            EXPECT_LE(std::abs(centreX - line), 1) << t.text;
            EXPECT_EQ(s.at(line, plot[3] - 1), 0) << t.text;
            ++inchLabels;
        } else if (t.y == c.top + 2 * c.h) {
            // Tens of millimetres above: the line's inch times 2.54.
            const int inch = c.x0 + (centreX - plot[0] + c.ppi / 2) / c.ppi;
            EXPECT_EQ(value, std::lround(inch * 2.54)) << t.text;
            EXPECT_LE(std::abs(centreX - (plot[0] + (inch - c.x0) * c.ppi)), 1) << t.text;
            ++millimetreLabels;
        } else if (t.x < plot[0]) {
            // Hundreds of pounds left, centred on the line of that weight.
            const int line = static_cast<int>(
                (Real6(plot[3]) - Real6(c.ppw) * (Real6(value) - c.emptyWeight / Real6(100)))
                    .trunc());
            EXPECT_LE(std::abs(centreY - line), 1) << t.text;
            EXPECT_EQ(s.at(plot[0] + 1, line), 0) << t.text;
            ++poundLabels;
        } else {
            // Tens of kilograms right, on the same lines.
            EXPECT_GT(t.x, plot[2]);
            ++kilogramLabels;
        }
    }
    // The labels that fit: at least every other line.
    EXPECT_GE(inchLabels, c.nx / 2);
    EXPECT_GE(millimetreLabels, c.nx / 5);
    EXPECT_GE(poundLabels, (c.ph / c.ppw) / 2);
    EXPECT_EQ(kilogramLabels, poundLabels);
}

TEST_P(WeightBalanceModes, TheDotStandsWhereTheFormulasPutIt) {
    const Mode& m = GetParam();
    struct Case {
        const char* name;
        Figures figures;
        int fuelUnit;
        Load load;
        // The aircraft in inches that the dot must agree with.
        const Figures* inInches = nullptr;
    };
    Figures heavyRow1 = kSkyhawk;
    heavyRow1.arms[0] = "85";
    heavyRow1.forward = "80", heavyRow1.aft = "95";
    heavyRow1.moment = "150000";
    Figures noRow2 = kSkyhawk;
    noRow2.arms[1] = "";
    const Case cases[] = {
        {"nothing loaded: the empty aircraft", kSkyhawk, 1, {}},
        {"two up front, 40 gal, 50 lb aft", kSkyhawk, 1, {false, {170, 160, 0, 0, 0, 40, 0, 50}}},
        {"kilograms", kSkyhawk, 1, {true, {77, 73, 0, 0, 0, 30, 10, 5}}},
        {"100 litres", kSkyhawk, 3, {false, {180, 0, 0, 0, 0, 100, 0, 0}}},
        {"20 Imperial gallons", kSkyhawk, 2, {false, {180, 0, 90, 0, 0, 20, 0, 0}}},
        {"400 lb at 85 in", heavyRow1, 1, {false, {200, 200, 0, 0, 0, 0, 0, 0}}},
        {"an empty row-2 arm", noRow2, 1, {false, {170, 0, 190, 0, 0, 20, 0, 0}}},
        {"a millimetre record",
         kSquareInMillimetres,
         1,
         {false, {170, 150, 0, 0, 0, 30, 0, 20}},
         &kSquare},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Session run;
        prepare(run, recordOf(k.figures), k.fuelUnit);
        const Dump d = opened(run, m);
        auto r =
            run.run(kOpen + typeLoad(d, k.load) + "click \"CALC\"\nscreenshot dot.png\n", m.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        const Figures& inches = k.inInches != nullptr ? *k.inInches : k.figures;
        const Chart c = chartOf(m, inches);
        const Dot dot = dotOn(screenshot(run, "dot.png"), c);
        ASSERT_GT(dot.count, 0);
        EXPECT_EQ(dot.centre(), expectedDot(c, inches, k.load, k.fuelUnit));
        // A white disc outlined in black, whole even on the plot's edge.
        EXPECT_EQ(dot.x2 - dot.x1, dot.y2 - dot.y1);
        EXPECT_GE(dot.x2 - dot.x1, 2);
    }
}

TEST_P(WeightBalanceModes, CalcSaysTheFiguresAndTheVerdictUnderTheChart) {
    // The figures' arithmetic is the load sheet's (its own tests); here they
    // show, in words that fit the screen, under the dialog and the chart,
    // and the dialog keeps the keys.
    const Mode& m = GetParam();
    struct Case {
        Load load;
        const char* figures;
        const char* verdict;
        int colour;
    };
    const Case cases[] = {
        // 1,663 + 350 + 150 + 240 + 30 = 2,433 lb; 65,855 + 12,950 + 10,950
        // + 11,520 + 2,850 = 104,125 lb-in; 42.80 in.
        {{false, {180, 170, 150, 0, 0, 40, 30, 0}},
         "WEIGHT 2433 LB   C.G. 42.8 IN   MOMENT 104125 LB-IN",
         "WITHIN THE ENVELOPE",
         1},
        // 82 + 77 + 68 kg = 181 + 170 + 150 lb, 53 gal = 318 lb, 45 kg = 99
        // lb forward: 2,581 lb (1,170.7 kg); 65,855 + 12,987 + 10,950 +
        // 15,264 + 9,405 = 114,461 lb-in; 44.35 in.
        {{true, {82, 77, 68, 0, 0, 53, 45, 0}},
         "WEIGHT 2581 LB (1171 KG)   C.G. 44.3 IN   MOMENT 114461 LB-IN",
         "OUTSIDE THE ENVELOPE: MAXIMUM TAKE-OFF WEIGHT",
         4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.figures);
        Session run;
        prepare(run, recordOf(kSkyhawk));
        const Dump d = opened(run, m);
        auto r = run.run(kOpen + typeLoad(d, k.load) +
                             "click \"CALC\"\ndump calc.txt\nkey Esc\ndump closed.txt\n",
                         m.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        const Dump calc = parseDump(run.text("calc.txt"));
        const Text* figures = calc.text(k.figures);
        const Text* verdict = calc.text(k.verdict);
        ASSERT_NE(figures, nullptr);
        ASSERT_NE(verdict, nullptr);
        EXPECT_EQ(verdict->colour, k.colour);
        const scenario::Frame* box = frameWithText(calc, k.figures);
        const Chart c = chartOf(m, kSkyhawk);
        // Under the dialog and the chart, on the screen, the verdict under
        // the figures.
        EXPECT_GT(box->y1, c.top + c.ch);
        EXPECT_LE(box->y2, m.maxY);
        EXPECT_GE(box->x1, 0);
        EXPECT_LE(box->x2, m.maxX);
        EXPECT_GT(verdict->y, figures->y);
        EXPECT_LT(verdict->y, box->y2);
        // Whole, in the screen's font.
        for (const Text* t : {figures, verdict})
            EXPECT_LT(t->x + kit::TextWidthIn(m.font(), t->text), box->x2) << t->text;
        const Dump closed = parseDump(run.text("closed.txt"));
        EXPECT_EQ(closed.text(k.figures), nullptr);
        EXPECT_EQ(closed.text("WEIGHT DATA"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WeightBalanceModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- CALC, again and again ---------------------------------------------

TEST(WeightBalanceCalc, TheDotOfAWholeLoadStandsOnTheCrossingOfItsLines) {
    // 1,600 lb at 40 in, and 100 lb more at 40 in: the lines "40" and "17".
    Session run;
    prepare(run, recordOf(kSquare));
    const Dump d = opened(run, kVga);
    auto r = run.run(kOpen + typeLoad(d, {false, {100}}) + "click \"CALC\"\nscreenshot dot.png\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Chart c = chartOf(kVga, kSquare);
    int inchLine = -1, weightLine = -1;
    for (const Text& t : frameWithText(d, "AIRPLANE C.G. LOCATION-INCHES AFT OF DATUM")->texts) {
        if (t.colour != 14) continue;
        if (t.text == "40" && t.y > c.top + c.ch / 2)
            inchLine = t.x + kit::TextWidthIn(kit::LargeFont(), "40") / 2;
        if (t.text == "17" && t.x < c.left + c.mx) weightLine = t.y + c.h / 2;
    }
    ASSERT_GE(inchLine, 0);
    ASSERT_GE(weightLine, 0);
    const auto centre = dotOn(screenshot(run, "dot.png"), c).centre();
    EXPECT_LE(std::abs(centre[0] - inchLine), 1);
    EXPECT_LE(std::abs(centre[1] - weightLine), 1);
}

TEST(WeightBalanceCalc, OnlyTheLatestDotIsShownAndCalcTwiceGivesTheSameOne) {
    Session run;
    prepare(run, recordOf(kSkyhawk));
    const Dump d = opened(run, kCga);
    const Load load{false, {170, 160, 0, 0, 0, 40, 0, 50}};
    auto r =
        run.run(kOpen +
                    // Nothing loaded: the dot on the plot's bottom edge.
                    "click \"CALC\"\nscreenshot edge.png\n" + typeLoad(d, load) +
                    "click \"CALC\"\nscreenshot once.png\nclick \"CALC\"\nscreenshot twice.png\n",
                kCga.name);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Chart c = chartOf(kCga, kSkyhawk);
    const Screen edge = screenshot(run, "edge.png");
    const Screen once = screenshot(run, "once.png");
    const Screen twice = screenshot(run, "twice.png");
    const Dot edgeDot = dotOn(edge, c), onceDot = dotOn(once, c);
    EXPECT_EQ(edgeDot.centre()[1], plotOf(c)[3]);
    EXPECT_EQ(onceDot.count, edgeDot.count);
    EXPECT_EQ(onceDot.centre(), expectedDot(c, kSkyhawk, load, 1));
    EXPECT_EQ(once.pixels, twice.pixels);
    // The first dot reached below the plot: the margin there is face again.
    const auto plot = plotOf(c);
    for (int y = plot[3] + 1; y <= plot[3] + 2; ++y)
        for (int x = edgeDot.x1; x <= edgeDot.x2; ++x) EXPECT_EQ(once.at(x, y), 8) << x << "," << y;
}

TEST(WeightBalanceCalc, KeyboardAloneTypesTheLoadAndCalculates) {
    Session run;
    prepare(run, recordOf(kSkyhawk));
    // Focus starts on POUNDS; TAB walks KILOGRAMS and the fields to CALC.
    // A field shows its 0, which Ctrl+Del empties before the weight is typed.
    std::string keys = kOpen + "key Tab\nkey Tab\nkey Ctrl+Del\ntype \"170\"\n";
    for (int i = 0; i < 7; ++i) keys += "key Tab\n";
    keys += "key Tab\nkey Enter\nscreenshot dot.png\nkey Esc\ndump closed.txt\n";
    auto r = run.run(keys);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Chart c = chartOf(kVga, kSkyhawk);
    const Dot dot = dotOn(screenshot(run, "dot.png"), c);
    ASSERT_GT(dot.count, 0);
    EXPECT_EQ(dot.centre(), expectedDot(c, kSkyhawk, {false, {170}}, 1));
    EXPECT_EQ(parseDump(run.text("closed.txt")).button("CALC"), nullptr);
}

TEST(WeightBalanceCalc, NoTotalWeightGivesANoticeAndNoDot) {
    Figures weightless = kSkyhawk;
    weightless.empty = "0";
    weightless.moment = "0";
    Session run;
    prepare(run, recordOf(weightless));
    auto r = run.run(kOpen +
                     "click \"CALC\"\ndump shown.txt\nwait 3000\ndump after.txt\n"
                     "screenshot after.png\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string notice = "The total weight is 0 pounds: check the Empty Weight and the load";
    EXPECT_NE(parseDump(run.text("shown.txt")).text(notice), nullptr);
    const Dump after = parseDump(run.text("after.txt"));
    EXPECT_EQ(after.text(notice), nullptr);
    // The calculator stays open, the pointer kept to it.
    EXPECT_NE(after.button("CALC"), nullptr);
    EXPECT_EQ(limitsOf(after), (std::array{639 / 16, 479 / 8, 639 / 3, 479 - 479 / 8}));
    EXPECT_EQ(dotOn(screenshot(run, "after.png"), chartOf(kVga, weightless)).count, 0);
}

TEST(WeightBalanceCalc, TheSameAircraftInMillimetresDrawsTheSameChartAndDot) {
    const Load load{true, {80, 70, 60, 0, 0, 35, 10, 15}};
    std::vector<uint8_t> charts[2];
    const Figures* figures[2] = {&kSquare, &kSquareInMillimetres};
    for (int i = 0; i < 2; ++i) {
        Session run;
        prepare(run, recordOf(*figures[i]));
        const Dump d = opened(run, kVga);
        auto r = run.run(kOpen + typeLoad(d, load) + "click \"CALC\"\nscreenshot chart.png\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const Screen s = screenshot(run, "chart.png");
        const Chart c = chartOf(kVga, kSquare);
        ASSERT_GT(dotOn(s, c).count, 0);
        for (int y = c.top; y <= c.top + c.ch; ++y)
            for (int x = c.left; x <= c.left + c.cw; ++x) charts[i].push_back(s.at(x, y));
    }
    EXPECT_EQ(charts[0], charts[1]);
}

TEST(WeightBalanceCalc, LitresAndImperialGallonsPlotAsTheirWholeUsGallons) {
    // 100 litres as 26 US gallons (156 lb), 20 Imperial gallons as 24 (144 lb).
    struct Case {
        int fuelUnit, quantity, usGallons;
    };
    const Case cases[] = {{3, 100, 26}, {2, 20, 24}};
    const Chart c = chartOf(kVga, kSkyhawk);
    auto chartAfter = [&](int fuelUnit, int quantity) {
        Session run;
        prepare(run, recordOf(kSkyhawk), fuelUnit);
        const Dump d = opened(run, kVga);
        auto r = run.run(kOpen + typeLoad(d, {false, {190, 0, 0, 0, 0, quantity, 0, 0}}) +
                         "click \"CALC\"\nscreenshot chart.png\n");
        EXPECT_EQ(r.status, 0) << r.errors;
        const Screen s = screenshot(run, "chart.png");
        std::vector<uint8_t> chart;
        for (int y = c.top; y <= c.top + c.ch; ++y)
            for (int x = c.left; x <= c.left + c.cw; ++x) chart.push_back(s.at(x, y));
        return chart;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.quantity);
        EXPECT_EQ(chartAfter(k.fuelUnit, k.quantity), chartAfter(1, k.usGallons));
        EXPECT_NE(chartAfter(k.fuelUnit, k.quantity), chartAfter(1, k.usGallons + 1));
    }
}

TEST(WeightBalanceCalc, TheListPicksTheAircraftToCalculate) {
    // Two aircraft: W/B lists them; the second, a Piper, charts from 82 in.
    Figures piper = kSkyhawk;
    piper.forward = "83", piper.aft = "93", piper.moment = "125425";
    datafiles::AircraftRecord second = recordOf(piper);
    second.nNumber = "N161DM";
    second.typeName = "PIPER PA-28-161";
    Session run;
    run.touch("Aircraft.dat", bytesOf({recordOf(kSkyhawk), second}));
    auto r = run.run("click \"W/B\"\ndump list.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump list = parseDump(run.text("list.txt"));
    const Text* row = list.text("N161DM  PIPER PA-28-161");
    ASSERT_NE(row, nullptr);
    r = run.run("click \"W/B\"\nclick " + std::to_string(row->x + 4) + " " +
                std::to_string(row->y + 4) + "\ndump opened.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump d = parseDump(run.text("opened.txt"));
    EXPECT_NE(d.text("WEIGHT DATA"), nullptr);
    // The inch scale's first label, below the plot's left edge.
    const Chart c = chartOf(kVga, piper);
    const Text* first = nullptr;
    for (const Text& t : frameWithText(d, "AIRPLANE C.G. LOCATION-INCHES AFT OF DATUM")->texts)
        if (t.colour == 14 && t.y == c.top + c.ch - c.my + c.h / 2 && first == nullptr) first = &t;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "82");
}

TEST(WeightBalanceCalc, ExitAndEscGiveTheMainScreenBackWithThePointerFree) {
    for (const char* close : {"click \"EXIT\"\n", "key Esc\n"}) {
        SCOPED_TRACE(close);
        Session run;
        prepare(run, recordOf(kSkyhawk));
        auto r = run.run("move 0 0\nscreenshot before.png\n" + kOpen + "click \"CALC\"\n" + close +
                         "move 0 0\nscreenshot after.png\ndump after.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(run.pixels("before.png"), run.pixels("after.png"));
        const Dump after = parseDump(run.text("after.txt"));
        EXPECT_EQ(limitsOf(after), (std::array{0, 0, 639, 479}));
        EXPECT_EQ(after.text("WEIGHT DATA"), nullptr);
    }
}

TEST(WeightBalanceCalc, TheFuelLabelNamesTheSettingsUnit) {
    const std::pair<int, const char*> units[] = {
        {1, "FUEL (U.S.):"}, {2, "FUEL (Imp.):"}, {3, "FUEL (Lit.):"}};
    for (auto [unit, label] : units) {
        Session run;
        prepare(run, recordOf(kSkyhawk), unit);
        EXPECT_NE(opened(run, kVga).text(label), nullptr) << label;
    }
}

}  // namespace
