#include <algorithm>
#include <cmath>

#include "datafiles/Settings.h"
#include "navigate/core/TextFormat.h"
#include "navigate/outputs/LogText.h"
#include "navigate/screens/ScreenState.h"

namespace navigate::screens {
namespace {

// ---- The navigation log ----

struct Column {
    const char* head;
    int chars;  // width in digits
    bool right;
};

const Column kLogColumns[] = {
    {"FROM", 5, false}, {"TO", 5, false},  {"FREQ", 6, false}, {"TC", 3, true},
    {"MC", 3, true},    {"DIST", 5, true}, {"ALT", 5, true},   {"TAS", 3, true},
    {"MH", 3, true},    {"GS", 3, true},   {"ETE", 4, true},   {"FUEL", 5, true},
};
constexpr int kLogColumnCount = sizeof kLogColumns / sizeof kLogColumns[0];

std::vector<int> logColumnX(int width) {
    int digit = kit::TextWidth("0");
    int total = 0;
    for (const Column& c : kLogColumns) total += c.chars * digit;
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

void writeCell(int x, int y, int right, const std::string& text, bool alignRight) {
    kit::WriteText(alignRight ? right - kit::TextWidth(text) : x, y, text);
}

}  // namespace

int logRowHeight(const Screen& s) {
    return s.h + s.h / 3;
}

int logRowsShown(const Screen& s) {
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
                  kLogColumns[c].head, kLogColumns[c].right);
    y += rowH;
    const auto& settings = datafiles::liveSettings();
    bool knots = s.plan.inputs.aircraft.speedsInKnots != 0;
    int shown = logRowsShown(s);
    s.topRow = std::clamp(s.topRow, 0, std::max(0, static_cast<int>(log.legs.size()) - shown));
    for (int r = s.topRow; r < static_cast<int>(log.legs.size()) && r < s.topRow + shown; ++r) {
        const Leg& l = log.legs[r];
        if (r == s.selectedLeg) kit::FillSolidRect(a.x1 + 1, y, a.x2 - 1, y + rowH - 1, kSelected);
        std::string cells[kLogColumnCount] = {
            route[l.from].ident.substr(0, 5),
            route[l.to].ident.substr(0, 5),
            navFrequency(route[l.to]),
            wholeDegrees(l.trueCourse),
            wholeDegrees(l.magneticCourse),
            textf("%.1f", distanceInUnit(l.distanceNm, settings.distanceUnit)),
            textf("%ld", std::lround(l.altitudeFt)),
            textf("%ld", std::lround(speedInUnit(l.tasKt, knots))),
            l.flyable ? wholeDegrees(l.magneticHeading) : std::string("-"),
            l.flyable ? textf("%ld", std::lround(speedInUnit(l.groundSpeedKt, knots)))
                      : std::string("-"),
            l.flyable ? hoursMinutes(l.minutes) : std::string("-"),
            l.flyable ? textf("%.1f", l.fuel) : std::string("-"),
        };
        for (int c = 0; c < kLogColumnCount; ++c) {
            // A chosen altitude stands in blue; one against the rule in red.
            int colour = kInk;
            if (c == 6 && !l.altitudeFitsRule)
                colour = kWarning;
            else if (c == 6 && !l.altitudeProposed)
                colour = kit::kBlue;
            if (c >= 8 && !l.flyable) colour = kWarning;
            kit::SetColour(colour);
            writeCell(a.x1 + cx[c], y + rowH / 6, a.x1 + cx[c] + kLogColumns[c].chars * digit,
                      cells[c], kLogColumns[c].right);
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
    kit::SetColour(log.fuelHolds ? kInk : kWarning);
    kit::WriteText(
        a.x1 + s.h, ty + s.h + s.h / 3,
        fitted(log.unflyable.empty() ? textf("AT %s: %.1f %s OF %.1f  RESERVE 30 MIN: %.1f %s%s",
                                             route.back().ident.c_str(), log.fuelAtDestination,
                                             fuelUnit, log.capacity, log.reserveFuel, fuelUnit,
                                             log.fuelHolds ? "" : "  NOT ENOUGH FUEL")
                                     : "AT " + route.back().ident + ": " + cannot,
               a.x2 - a.x1 - 2 * s.h));
    if (static_cast<int>(log.legs.size()) > shown) {
        kit::SetColour(kFaint);
        std::string more = textf("LEGS %d-%d OF %zu", s.topRow + 1,
                                 std::min<int>(s.topRow + shown, static_cast<int>(log.legs.size())),
                                 log.legs.size());
        kit::WriteText(a.x2 - kit::TextWidth(more) - s.h, ty, more);
    }
}

}  // namespace navigate::screens
