/*
 * Draws the navigation log as a table with a header, the visible legs and a footer of totals and
 * fuel. One column table drives both the header and the rows, so captions and cells stay aligned.
 * The row height and the number of rows shown come from two functions based on the text height,
 * and drawLog uses them to keep the scroll position within range before it draws.
 */
#include <algorithm>
#include <cmath>

#include "datafiles/Settings.h"
#include "navigate/core/TextFormat.h"
#include "navigate/screens/ScreenState.h"

namespace navigate::screens {
namespace {

// ---- The navigation log ----

// What a row's cells are made from.
struct LogRow {
    // These are references, so a LogRow may live only as long as the plan it looks at; drawLog
    // makes one for each row.
    const Route& route;
    const Leg& leg;
    int distanceUnit;
    bool knots;
};

// A chosen altitude stands in blue; one against the rule in red.
int altitudeInk(const Leg& l) {
    // The rule is tested first, so an altitude that breaks it is red even when it was chosen by
    // hand.
    if (!l.altitudeFitsRule) return kWarning;
    return l.altitudeProposed ? kInk : kit::kBlue;
}

enum class Align { Left, Right };
// A leg that cannot be flown has no heading, ground speed, time or fuel:
// "-" in red.
enum class Shown { AnyLeg, FlownOnly };

// The log's columns, left to right, walked by the header and by each row.
struct Column {
    const char* caption;
    int chars;  // width in digits
    Align align;
    // A plain function pointer: the lambdas in the table cannot capture, so whatever a cell needs
    // has to come in through LogRow.
    std::string (*cell)(const LogRow&);
    Shown shown = Shown::AnyLeg;
    int (*ink)(const Leg&) = nullptr;  // the cell's colour when not the ink's
};

// A new column needs only an entry here, since the count and positions follow from the table.
// chars has to cover the widest usual text, because neighbours are spaced by it; identifiers are
// cut to their five.
const Column kLogColumns[] = {
    {"FROM", 5, Align::Left,
     [](const LogRow& r) { return r.route[r.leg.from].ident.substr(0, 5); }},
    {"TO", 5, Align::Left, [](const LogRow& r) { return r.route[r.leg.to].ident.substr(0, 5); }},
    {"FREQ", 6, Align::Left, [](const LogRow& r) { return navFrequency(r.route[r.leg.to]); }},
    {"TC", 3, Align::Right, [](const LogRow& r) { return wholeDegrees(r.leg.trueCourse); }},
    {"MC", 3, Align::Right, [](const LogRow& r) { return wholeDegrees(r.leg.magneticCourse); }},
    {"DIST", 5, Align::Right,
     [](const LogRow& r) {
         return textf("%.1f", distanceInUnit(r.leg.distanceNm, r.distanceUnit));
     }},
    {"ALT", 5, Align::Right,
     [](const LogRow& r) { return textf("%ld", std::lround(r.leg.altitudeFt)); }, Shown::AnyLeg,
     altitudeInk},
    {"TAS", 3, Align::Right,
     [](const LogRow& r) { return textf("%ld", std::lround(speedInUnit(r.leg.tasKt, r.knots))); }},
    {"MH", 3, Align::Right, [](const LogRow& r) { return wholeDegrees(r.leg.magneticHeading); },
     Shown::FlownOnly},
    {"GS", 3, Align::Right,
     [](const LogRow& r) {
         return textf("%ld", std::lround(speedInUnit(r.leg.groundSpeedKt, r.knots)));
     },
     Shown::FlownOnly},
    {"ETE", 4, Align::Right, [](const LogRow& r) { return hoursMinutes(r.leg.minutes); },
     Shown::FlownOnly},
    {"FUEL", 5, Align::Right, [](const LogRow& r) { return textf("%.1f", r.leg.fuel); },
     Shown::FlownOnly},
};
constexpr int kLogColumnCount = sizeof kLogColumns / sizeof kLogColumns[0];

std::vector<int> logColumnX(int width) {
    int digit = kit::TextWidth("0");
    int total = 0;
    for (const Column& c : kLogColumns) total += c.chars * digit;
    // Shares the spare width among the gaps. The columns take 50 digits, so at 8 pixels a digit
    // and a width of 630 the gap is 230 / 13 = 17; FROM starts at 8 and TO at 65.
    int gap = std::max(2, (width - total) / (kLogColumnCount + 1));
    std::vector<int> x;
    int at = gap / 2;
    for (const Column& c : kLogColumns) {
        x.push_back(at);
        at += c.chars * digit + gap;
    }
    x.push_back(at);
    return x;
}

void writeCell(int x, int y, int right, const std::string& text, Align align) {
    // Right-aligned text ends at the column's right edge, so a text that is too long spreads to
    // the left.
    kit::WriteText(align == Align::Right ? right - kit::TextWidth(text) : x, y, text);
}

}  // namespace

int logRowHeight(const Screen& s) {
    return s.h + s.h / 3;
}

int logRowsShown(const Screen& s) {
    // Sets aside two row heights, one of them for the header, and three text heights for the
    // footer. With a text height of 8 and a view 200 high that leaves 156, or 15 rows of 10. At
    // least one row is shown in even the smallest view.
    return std::max(
        1, (s.viewRect.y2 - s.viewRect.y1 - 2 * logRowHeight(s) - 3 * s.h) / logRowHeight(s));
}

void drawLog(Screen& s) {
    const NavLog& log = s.plan.log;
    const Route& route = s.plan.route;
    kit::Rect a = s.viewRect;
    kit::FillSolidRect(a.x1, a.y1, a.x2, a.y2, kPaper);
    kit::SetColour(kInk);
    kit::DrawRectangle(a.x1, a.y1, a.x2, a.y2);
    std::vector<int> cx = logColumnX(a.x2 - a.x1);
    int digit = kit::TextWidth("0");
    int rowH = logRowHeight(s);
    int y = a.y1 + 2;
    kit::FillSolidRect(a.x1 + 1, y, a.x2 - 1, y + rowH - 1, kBand);
    kit::SetColour(kBandText);
    for (int c = 0; c < kLogColumnCount; ++c)
        writeCell(a.x1 + cx[c], y + rowH / 6, a.x1 + cx[c] + kLogColumns[c].chars * digit,
                  kLogColumns[c].caption, kLogColumns[c].align);
    y += rowH;
    const auto& settings = datafiles::liveSettings();
    bool knots = s.plan.inputs.aircraft.speedsInKnots != 0;
    int shown = logRowsShown(s);
    // Writes the corrected scroll position back to the screen state. With 20 legs and 15 rows
    // topRow is at most 5; the inner max keeps the upper bound at 0 when all legs fit.
    s.topRow = std::clamp(s.topRow, 0, std::max(0, static_cast<int>(log.legs.size()) - shown));
    for (int r = s.topRow; r < static_cast<int>(log.legs.size()) && r < s.topRow + shown; ++r) {
        const Leg& l = log.legs[r];
        // The bar is painted before the cells, or it would cover their text.
        if (r == s.selectedLeg) kit::FillSolidRect(a.x1 + 1, y, a.x2 - 1, y + rowH - 1, kSelected);
        const LogRow row{route, l, settings.distanceUnit, knots};
        for (int c = 0; c < kLogColumnCount; ++c) {
            const Column& column = kLogColumns[c];
            std::string text = "-";
            int ink = kWarning;
            // The cell function is not called for a value the leg does not have; the red dash set
            // above then stands.
            if (l.flyable || column.shown == Shown::AnyLeg) {
                text = column.cell(row);
                ink = column.ink ? column.ink(l) : kInk;
            }
            kit::SetColour(ink);
            writeCell(a.x1 + cx[c], y + rowH / 6, a.x1 + cx[c] + column.chars * digit, text,
                      column.align);
        }
        y += rowH;
    }
    // Totals and fuel under the rows.
    int ty = a.y2 - 3 * s.h;
    kit::SetColour(kInk);
    kit::DrawLine(a.x1 + 1, ty - s.h / 2, a.x2 - 1, ty - s.h / 2);
    const char* fuelUnit = fuelUnitText(settings.fuelUnit);
    // A leg that cannot be flown leaves no time or fuel to add up.
    const std::string cannot = "cannot be flown: " + log.unflyable;
    if (!log.legs.empty()) {
        // The totals run on from leg to leg, so the last leg holds those of the whole route.
        const Leg& last = log.legs.back();
        std::string total =
            textf("TOTAL %.1f %s  ", distanceInUnit(last.totalNm, settings.distanceUnit),
                  distanceUnitText(settings.distanceUnit));
        total += log.unflyable.empty()
                     ? textf("%s  FUEL %.1f %s (START-UP AND TAKE-OFF %.1f)",
                             hoursMinutes(last.totalMinutes).c_str(), last.totalFuel, fuelUnit,
                             log.startupFuel + log.takeoffFuel)
                     : cannot;
        kit::SetColour(log.unflyable.empty() ? kInk : kWarning);
        kit::WriteText(a.x1 + s.h, ty, fitted(total, a.x2 - a.x1 - 2 * s.h));
    }
    // The second line turns red when the fuel does not hold, separately from the first, which
    // turns red only for a leg that cannot be flown.
    kit::SetColour(log.fuelHolds ? kInk : kWarning);
    kit::WriteText(
        a.x1 + s.h, ty + s.h + s.h / 3,
        fitted(log.unflyable.empty() ? textf("AT %s: %.1f %s OF %.1f  RESERVE 30 MIN: %.1f %s%s",
                                             route.back().ident.c_str(), log.fuelAtDestination,
                                             fuelUnit, log.capacity, log.reserveFuel, fuelUnit,
                                             log.fuelHolds ? "" : "  NOT ENOUGH FUEL")
                                     : "AT " + route.back().ident + ": " + cannot,
               a.x2 - a.x1 - 2 * s.h));
    // Shown only when some legs are out of view, on the totals line at the right. With topRow 5,
    // 15 rows and 20 legs it reads "LEGS 6-20 OF 20".
    if (static_cast<int>(log.legs.size()) > shown) {
        kit::SetColour(kFaint);
        std::string more = textf("LEGS %d-%d OF %zu", s.topRow + 1,
                                 std::min<int>(s.topRow + shown, static_cast<int>(log.legs.size())),
                                 log.legs.size());
        kit::WriteText(a.x2 - kit::TextWidth(more) - s.h, ty, more);
    }
}

}  // namespace navigate::screens
