#include "navigate/Screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datafiles/Settings.h"
#include "kit/Kit.h"
#include "navigate/ChartBaseMap.h"
#include "navigate/BalanceView.h"
#include "navigate/LoadDialog.h"
#include "navigate/CommandLine.h"
#include "navigate/Exports.h"
#include "navigate/FlightPlanImport.h"
#include "navigate/Kneeboard.h"
#include "navigate/LogText.h"
#include "navigate/Nearby.h"
#include "navigate/Plan.h"
#include "navigate/RadioCard.h"
#include "navigate/SavedRoute.h"
#include "navigate/StatusLine.h"
#include "navigate/TextFormat.h"
#include "widgets/Dialog.h"
#include "widgets/PushButton.h"
#include "widgets/TextField.h"

namespace navigate {
namespace {

// Colours of the screens: a chart in the manner of a VFR chart (white
// paper, magenta course lines, blue airports and VORs), raised grey
// buttons, a blue title band.
constexpr int kPaper = kit::kWhite;
constexpr int kInk = kit::kBlack;
constexpr int kCourse = kit::kMagenta;
constexpr int kAirport = kit::kBlue;
constexpr int kNavaid = kit::kBlue;
constexpr int kNdb = kit::kRed;
constexpr int kFaint = kit::kDarkGrey;
constexpr int kBand = kit::kBlue;
constexpr int kBandText = kit::kWhite;
constexpr int kSelected = kit::kLightCyan;
constexpr int kWarning = kit::kRed;

// How many places near the route the chart shows, and how near.
constexpr double kNearbyNm = 20;
constexpr size_t kNearbyMax = 150;

enum class View { Chart, Log, Radio, Balance };

struct Screen {
    Plan plan;
    std::optional<NavaidIndex> index;
    std::vector<RoutePoint> nearby;
    View view = View::Chart;
    int selectedLeg = -1;  // of the log, -1 none: choices then go to every leg
    int topRow = 0;        // the first leg row (log) or entry (radio card) shown
    std::string status;
    bool statusIsWarning = false;
    int statusPage = 0;       // of a message longer than the status line shows at once
    std::string statusPaged;  // the message statusPage counts in
    kit::Frame* frame = nullptr;
    kit::Rect viewRect{};
    int h = 8;  // the font height, the unit of every layout
};

Screen& screen() {
    static Screen s;
    return s;
}

void selectScreenFont() {
    int maxY = kit::ScreenMaxY();
    kit::SelectFont(maxY < 250   ? kit::SmallFont()
                    : maxY < 400 ? kit::MiddleFont()
                                 : kit::LargeFont());
}

// Text cut to a width in pixels.
std::string fitted(std::string text, int width) {
    while (!text.empty() && kit::TextWidth(text) > width) text.pop_back();
    return text;
}

// Lines of at most `width` pixels, broken at blanks.
std::vector<std::string> wrapped(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flush = [&] {
        if (!line.empty()) lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            std::string tryLine = line.empty() ? word : line + " " + word;
            if (kit::TextWidth(tryLine) > width && !line.empty()) {
                flush();
                line = word;
            } else {
                line = tryLine;
            }
            word.clear();
        } else {
            word += text[i];
        }
    }
    flush();
    return lines;
}

void drawView();
void drawStatus();
void drawTitle();

void recompute() {
    Screen& s = screen();
    computeLog(s.plan);
    if (!s.plan.log.error.empty()) {
        s.status = s.plan.log.error;
        s.statusIsWarning = true;
    }
}

// ---- A one-line question: a dialog with a text field, OK and CANCEL. ----

struct Answer {
    std::string text;
    bool done = false;
    bool accepted = false;
};

class QuestionDialog : public widgets::Dialog {
  public:
    QuestionDialog(const std::string& question, Answer& answer, int maxLength)
        : Dialog(0, 0, 100, 100), answer_(answer) {
        const kit::BitmapFont* font = DialogFont();
        const int h = kit::FontHeightOf(font);
        kit::SelectFont(font);
        // As wide as the question and the field, within the screen; a field
        // too long for the screen takes fewer characters.
        int widest = kit::ScreenMaxX() - 2 * h;
        int fieldWidth = kit::TextWidth(std::string(maxLength, 'M')) + 4 * h;
        int width = std::min(widest, std::max({36 * kit::TextWidth("0"),
                                               kit::TextWidth(question) + 4 * h, fieldWidth}));
        while (maxLength > 8 && kit::TextWidth(std::string(maxLength, 'M')) + 4 * h > width)
            --maxLength;
        std::vector<std::string> lines = wrapped(question, width - 4 * h);
        int rows = static_cast<int>(lines.size());
        SetTitle("NAVIGATE");
        CentreWindow(width, (rows + 7) * h + TitleBarHeight());
        SetBackgroundColour(kit::kLightGrey);
        SetPaintProc(kit::StandardPaint);
        for (int i = 0; i < rows; ++i) AddLabel(h, h / 2 + i * h, lines[i]);
        widgets::TextField& field = add<widgets::TextField>(h, h + rows * h, "", answer.text,
                                                            static_cast<uint8_t>(maxLength));
        field.startsChosen = true;  // what the pilot types replaces the value shown
        field_ = field.number;
        int buttonY = 3 * h + rows * h + h / 2;
        ok_ = AddButton(h, buttonY, "OK").number;
        cancel_ =
            AddButton(ClientWidth() - h - kit::TextWidth("SSCANCELSS"), buttonY, "CANCEL").number;
    }
    void HandleEvent() override {
        using widgets::DialogEvent;
        DialogEvent e = Event();
        int16_t n = ActivatedNumber();
        if (e == DialogEvent::Escape || n == cancel_) {
            finish(false);
        } else if (n == ok_ || (n == field_ && e == DialogEvent::Enter)) {
            finish(true);
        }
    }

  private:
    void finish(bool accepted) {
        answer_.accepted = accepted;
        answer_.done = true;
        Close();
    }
    Answer& answer_;
    int16_t field_ = 0, ok_ = 0, cancel_ = 0;
};

// Asks for a line of text; nothing when cancelled. Enter takes the text,
// Esc cancels, Ctrl+Del empties the field.
std::optional<std::string> askText(const std::string& question, const std::string& initial,
                                   int maxLength) {
    Answer answer;
    answer.text = initial;
    (new QuestionDialog(question, answer, maxLength))->Show();
    while (!answer.done) kit::DispatchStep();
    kit::FreeMouse();
    kit::SetViewPort(kit::ScreenRect(), true);
    if (!answer.accepted) return std::nullopt;
    return answer.text;
}

void setStatus(std::string text, bool warning = false) {
    screen().status = std::move(text);
    screen().statusIsWarning = warning;
    drawStatus();
}

// ---- The chart ----

struct Projection {
    double lat0 = 0, lon0 = 0, scale = 1;  // pixels a nautical mile
    double cosLat = 1;
    int cx = 0, cy = 0;
    kit::Rect area{};
    int x(const GeoPosition& p) const {
        double dlon = p.lon - lon0;
        if (dlon > 180) dlon -= 360;
        if (dlon < -180) dlon += 360;
        return cx + static_cast<int>(std::lround(dlon * 60 * cosLat * scale));
    }
    int y(const GeoPosition& p) const {
        return cy - static_cast<int>(std::lround((p.lat - lat0) * 60 * scale));
    }
};

Projection fitRoute(const Route& route, const kit::Rect& area) {
    Projection pr;
    pr.area = area;
    const RouteBox box = routeBox(route);
    const double south = box.south, north = box.north, west = box.west, east = box.east;
    pr.lat0 = (south + north) / 2;
    pr.lon0 = (west + east) / 2;
    pr.cosLat = std::cos(pr.lat0 * M_PI / 180);
    double spanX = std::max(1.0, (east - west) * 60 * pr.cosLat);
    double spanY = std::max(1.0, (north - south) * 60);
    int w = area.x2 - area.x1, hgt = area.y2 - area.y1;
    // Room for the identifiers at the edges.
    pr.scale = std::min((w * 0.86) / spanX, (hgt * 0.80) / spanY);
    pr.scale = std::min(pr.scale, 20.0);
    pr.cx = (area.x1 + area.x2) / 2;
    pr.cy = (area.y1 + area.y2) / 2;
    return pr;
}

void drawSymbol(const RoutePoint& p, int x, int y, bool onRoute) {
    int r = onRoute ? 4 : 2;
    switch (p.kind) {
        case PointKind::Airport:
            kit::SetColour(onRoute ? kAirport : kFaint);
            kit::DrawEllipseArc(x, y, 0, 360, r + 1, r + 1);
            if (onRoute) kit::DrawEllipseArc(x, y, 0, 360, r, r);
            break;
        case PointKind::Ndb:
            kit::SetColour(onRoute ? kNdb : kFaint);
            kit::SetFillStyle(kit::kSolidFill, onRoute ? kNdb : kFaint);
            kit::FillEllipse(x, y, r - 1, r - 1);
            kit::DrawEllipseArc(x, y, 0, 360, r + 1, r + 1);
            break;
        default:  // the VOR's hexagon
            kit::SetColour(onRoute ? kNavaid : kFaint);
            kit::DrawLine(x - r, y, x - r / 2, y - r);
            kit::DrawLine(x - r / 2, y - r, x + r / 2, y - r);
            kit::DrawLine(x + r / 2, y - r, x + r, y);
            kit::DrawLine(x + r, y, x + r / 2, y + r);
            kit::DrawLine(x + r / 2, y + r, x - r / 2, y + r);
            kit::DrawLine(x - r / 2, y + r, x - r, y);
            kit::PutPixel(x, y, onRoute ? kNavaid : kFaint);
            break;
    }
}

// A scale bar of round length in the settings' unit.
void drawScale(const Projection& pr) {
    int unit = datafiles::liveSettings().distanceUnit;
    double perUnit = pr.scale / distanceInUnit(1, unit);  // pixels a unit
    int want = (pr.area.x2 - pr.area.x1) / 5;
    double length = want / perUnit;
    double steps[] = {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000};
    double pick = steps[0];
    for (double s : steps)
        if (s <= length) pick = s;
    int px = static_cast<int>(std::lround(pick * perUnit));
    int x = pr.area.x1 + screen().h, y = pr.area.y2 - screen().h;
    kit::SetColour(kInk);
    kit::DrawLine(x, y, x + px, y);
    kit::DrawLine(x, y - 3, x, y + 3);
    kit::DrawLine(x + px, y - 3, x + px, y + 3);
    kit::DrawLine(x + px / 2, y - 2, x + px / 2, y + 2);
    kit::WriteText(x, y - screen().h - 2, "0");
    std::string label = textf("%g %s", pick, distanceUnitText(unit));
    kit::WriteText(x + px - kit::TextWidth(label) / 2, y - screen().h - 2, label);
}

void drawChart() {
    Screen& s = screen();
    const Route& route = s.plan.route;
    kit::Rect a = s.viewRect;
    kit::FillSolidRect(a.x1, a.y1, a.x2, a.y2, kPaper);
    kit::SetColour(kInk);
    kit::DrawRectangle(a.x1, a.y1, a.x2, a.y2);
    if (route.size() < 2) return;
    Projection pr = fitRoute(route, a);
    kit::SetViewPort(a.x1 + 1, a.y1 + 1, a.x2 - 1, a.y2 - 1, true);
    auto lx = [&](const GeoPosition& p) { return pr.x(p) - a.x1 - 1; };
    auto ly = [&](const GeoPosition& p) { return pr.y(p) - a.y1 - 1; };
    int w = a.x2 - a.x1 - 2, hgt = a.y2 - a.y1 - 2;
    drawChartBaseMap(installedBaseMap(),
                     {pr.lat0, pr.lon0, pr.cosLat, pr.scale, double(pr.cx - a.x1 - 1),
                      double(pr.cy - a.y1 - 1), double(w), double(hgt)});
    // Labels are placed where they cover no other: the route's first (its
    // ends before all), then the places near it, which are left out where
    // there is no room.
    std::vector<kit::Rect> taken;
    auto overlaps = [&](const kit::Rect& r) {
        for (const kit::Rect& t : taken)
            if (r.x1 <= t.x2 && t.x1 <= r.x2 && r.y1 <= t.y2 && t.y1 <= r.y2) return true;
        return r.x1 < 0 || r.y1 < 0 || r.x2 > w || r.y2 > hgt;
    };
    auto place = [&](int x, int y, const std::string& text, bool must) -> std::optional<kit::Rect> {
        int tw = kit::TextWidth(text), th = kit::FontHeight();
        const int dx[] = {6, 6, -6 - tw, -6 - tw, -tw / 2, -tw / 2};
        const int dy[] = {-th - 3, 4, -th - 3, 4, -th - 7, 8};
        for (int k = 0; k < 6; ++k) {
            kit::Rect r{x + dx[k], y + dy[k], x + dx[k] + tw, y + dy[k] + th};
            if (!overlaps(r)) return r;
        }
        if (!must) return std::nullopt;
        int tx = std::clamp(x + 6, 0, std::max(0, w - tw - 1));
        int ty = std::clamp(y - th - 3, 0, std::max(0, hgt - th - 1));
        return kit::Rect{tx, ty, tx + tw, ty + th};
    };
    // The legs, the selected one thicker.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        int x1 = lx(route[i].position), y1 = ly(route[i].position);
        int x2 = lx(route[i + 1].position), y2 = ly(route[i + 1].position);
        kit::SetColour(kCourse);
        kit::DrawLine(x1, y1, x2, y2);
        if (static_cast<int>(i) == s.selectedLeg) {
            kit::DrawLine(x1 + 1, y1, x2 + 1, y2);
            kit::DrawLine(x1, y1 + 1, x2, y2 + 1);
        }
    }
    std::vector<size_t> order;
    order.push_back(0);
    order.push_back(route.size() - 1);
    for (size_t i = 1; i + 1 < route.size(); ++i) order.push_back(i);
    for (size_t i : order) {
        const RoutePoint& p = route[i];
        int x = lx(p.position), y = ly(p.position);
        drawSymbol(p, x, y, true);
        taken.push_back({x - 5, y - 5, x + 5, y + 5});
    }
    for (size_t i : order) {
        const RoutePoint& p = route[i];
        int x = lx(p.position), y = ly(p.position);
        std::optional<kit::Rect> r = place(x, y, p.ident, i == 0 || i + 1 == route.size());
        if (!r) continue;
        kit::SetColour(p.kind == PointKind::Airport ? kAirport
                       : p.kind == PointKind::Ndb   ? kNdb
                                                    : kNavaid);
        kit::WriteText(r->x1, r->y1, p.ident);
        taken.push_back(*r);
    }
    kit::SelectFont(kit::SmallFont());
    for (const RoutePoint& p : s.nearby) {
        int x = lx(p.position), y = ly(p.position);
        kit::Rect symbol{x - 3, y - 3, x + 3, y + 3};
        if (overlaps(symbol)) continue;
        std::optional<kit::Rect> r = place(x, y, p.ident, false);
        if (!r) continue;
        drawSymbol(p, x, y, false);
        kit::SetColour(kFaint);
        kit::WriteText(r->x1, r->y1, p.ident);
        taken.push_back(symbol);
        taken.push_back(*r);
    }
    selectScreenFont();
    drawScale(Projection{pr.lat0, pr.lon0, pr.scale, pr.cosLat, pr.cx - a.x1 - 1, pr.cy - a.y1 - 1,
                         kit::Rect{0, 0, w, hgt}});
    // North is up; the chart's key.
    kit::SetColour(kInk);
    std::string key =
        textf("%zu LEGS  %.0f %s", s.plan.log.legs.size(),
              distanceInUnit(s.plan.log.legs.empty() ? 0 : s.plan.log.legs.back().totalNm,
                             datafiles::liveSettings().distanceUnit),
              distanceUnitText(datafiles::liveSettings().distanceUnit));
    kit::WriteText(w - kit::TextWidth(key) - s.h, hgt - 2 * s.h, key);
    kit::WriteText(w - kit::TextWidth("N") - s.h, s.h / 2, "N");
    kit::DrawLine(w - s.h - kit::TextWidth("N") / 2, s.h * 3 / 2 + 2,
                  w - s.h - kit::TextWidth("N") / 2, s.h * 3);
    kit::SetViewPort(kit::ScreenRect(), true);
}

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

int logRowHeight() {
    return screen().h + screen().h / 3;
}

int logRowsShown() {
    const Screen& s = screen();
    return std::max(
        1, (s.viewRect.y2 - s.viewRect.y1 - 2 * logRowHeight() - 3 * s.h) / logRowHeight());
}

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

void drawLog() {
    Screen& s = screen();
    const NavLog& log = s.plan.log;
    const Route& route = s.plan.route;
    kit::Rect a = s.viewRect;
    kit::FillSolidRect(a.x1, a.y1, a.x2, a.y2, kPaper);
    kit::SetColour(kInk);
    kit::DrawRectangle(a.x1, a.y1, a.x2, a.y2);
    std::vector<int> cx = logColumnX(a.x2 - a.x1);
    int digit = kit::TextWidth("0");
    int rowH = logRowHeight();
    int y = a.y1 + 2;
    kit::FillSolidRect(a.x1 + 1, y, a.x2 - 1, y + rowH - 1, kBand);
    kit::SetColour(kBandText);
    for (int c = 0; c < kLogColumnCount; ++c)
        writeCell(a.x1 + cx[c], y + rowH / 6, a.x1 + cx[c] + kLogColumns[c].chars * digit,
                  kLogColumns[c].head, kLogColumns[c].right);
    y += rowH;
    const auto& settings = datafiles::liveSettings();
    bool knots = s.plan.inputs.aircraft.speedsInKnots != 0;
    int shown = logRowsShown();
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

// ---- The radio card ----

void drawRadio() {
    Screen& s = screen();
    kit::Rect a = s.viewRect;
    kit::FillSolidRect(a.x1, a.y1, a.x2, a.y2, kPaper);
    kit::SetColour(kInk);
    kit::DrawRectangle(a.x1, a.y1, a.x2, a.y2);
    std::vector<RadioEntry> card = radioCard(s.plan.route);
    // Two columns, entries flowing down the first and on into the second.
    int colW = (a.x2 - a.x1) / 2;
    int rowH = s.h + 2;
    int x = a.x1 + s.h / 2, y = a.y1 + s.h / 2, column = 0;
    s.topRow = std::clamp(s.topRow, 0, std::max(0, static_cast<int>(card.size()) - 1));
    for (size_t e = static_cast<size_t>(s.topRow); e < card.size(); ++e) {
        const RadioEntry& entry = card[e];
        int need = (1 + static_cast<int>(entry.lines.size())) * rowH + s.h / 2;
        if (y + need > a.y2 - s.h / 2) {
            if (++column == 2) break;
            x = a.x1 + colW + s.h / 2;
            y = a.y1 + s.h / 2;
        }
        kit::FillSolidRect(x - 2, y, x + colW - s.h, y + rowH - 1, kBand);
        kit::SetColour(kBandText);
        kit::WriteText(x, y + 1, fitted(entry.title, colW - s.h - 4));
        y += rowH;
        kit::SetColour(kInk);
        for (const RadioLine& l : entry.lines) {
            kit::WriteText(x + s.h, y, l.label);
            kit::WriteText(x + s.h + kit::TextWidth("CLEARANCEMM"), y,
                           fitted(l.value, colW - s.h * 2 - kit::TextWidth("CLEARANCEMM")));
            y += rowH;
        }
        y += s.h / 2;
    }
}

void loadPressed(kit::Frame* f, kit::ClickArea* a);

void drawView() {
    Screen& s = screen();
    kit::BeginFrameDrawing(s.frame);
    selectScreenFont();
    dropBalanceButton(s.frame);
    switch (s.view) {
        case View::Chart:
            drawChart();
            break;
        case View::Log:
            drawLog();
            break;
        case View::Radio:
            drawRadio();
            break;
        case View::Balance:
            drawBalanceView(s.frame, s.viewRect, s.plan, loadPressed);
            break;
    }
    kit::EndFrameDrawing();
}

int statusY() {
    return screen().viewRect.y2 + 2;
}

// The status line: two lines of text under the view; a longer message is
// shown page by page (SPACE or a click on it turns the page).
constexpr int kStatusLines = 2;
int statusHeight() {
    return kStatusLines * (screen().h + 1) + 2;
}

void drawStatus() {
    Screen& s = screen();
    kit::BeginFrameDrawing(s.frame);
    selectScreenFont();
    int y = statusY();
    kit::FillSolidRect(0, y, kit::ScreenMaxX(), y + statusHeight(), kit::kLightGrey);
    kit::SetColour(s.statusIsWarning ? kWarning : kInk);
    auto pages = statusPages(s.status, kit::ScreenMaxX() - s.h, kStatusLines,
                             [](const std::string& t) { return kit::TextWidth(t); });
    if (s.statusPaged != s.status) {
        s.statusPaged = s.status;
        s.statusPage = 0;
    }
    s.statusPage %= static_cast<int>(pages.size());
    const auto& page = pages[static_cast<size_t>(s.statusPage)];
    for (size_t i = 0; i < page.size(); ++i)
        kit::WriteText(s.h / 2, y + 1 + static_cast<int>(i) * (s.h + 1), page[i]);
    kit::EndFrameDrawing();
}

void nextStatusPage(kit::Frame*, kit::ClickArea*) {
    ++screen().statusPage;
    drawStatus();
}

void drawTitle() {
    Screen& s = screen();
    const Plan& p = s.plan;
    kit::BeginFrameDrawing(s.frame);
    selectScreenFont();
    int bandH = 2 * s.h + s.h / 2;
    int tabsX = kit::ScreenMaxX() - 4 * kit::TextWidth("SSRADIOSS") - s.h;
    kit::FillSolidRect(0, 0, tabsX - 2, bandH, kBand);
    kit::SetColour(kBandText);
    std::string mode = p.inputs.recalled ? "RECALLED ROUTE"
                       : p.manual
                           ? "MANUAL ROUTE"
                           : textf("%s, LEGS UP TO %.0f NM",
                                   p.inputs.vorOnly ? "VORS ONLY" : "ALL NAVAIDS", p.legLengthNm);
    std::string title = p.route.empty() ? std::string("NAVIGATE")
                                        : p.route.front().ident + " - " + p.route.back().ident;
    kit::WriteText(s.h / 2, s.h / 4, fitted(title + "   " + mode, tabsX - s.h));
    std::string second = std::string(p.inputs.aircraft.nNumber.view()) + "  " +
                         std::string(p.inputs.aircraft.typeName.view());
    kit::WriteText(s.h / 2, s.h / 4 + s.h + 1, fitted(second, tabsX - s.h));
    kit::EndFrameDrawing();
}

// ---- Buttons and keys ----

void showView(View v) {
    Screen& s = screen();
    if (s.view != v) s.topRow = 0;
    s.view = v;
    drawView();
}

bool pressed(kit::Frame* frame, kit::ClickArea* area) {
    if (kit::IsKeyArea(area)) return true;
    if (!kit::TrackButtonPress(frame, area)) return false;
    kit::DrawButtonUp(frame, area);
    return true;
}

void chartPressed(kit::Frame* f, kit::ClickArea* a) {
    if (pressed(f, a)) showView(View::Chart);
}
void logPressed(kit::Frame* f, kit::ClickArea* a) {
    if (pressed(f, a)) showView(View::Log);
}
void radioPressed(kit::Frame* f, kit::ClickArea* a) {
    if (pressed(f, a)) showView(View::Radio);
}
void balancePressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    bool warning = false;
    std::string status = balanceStatus(screen().plan, warning);
    setStatus(status, warning);
    showView(View::Balance);
}

std::string legName(int leg) {
    const Screen& s = screen();
    const Leg& l = s.plan.log.legs[leg];
    return textf("leg %d, %s - %s", leg + 1, s.plan.route[l.from].ident.c_str(),
                 s.plan.route[l.to].ident.c_str());
}

void ensureLegChoices() {
    Plan& p = screen().plan;
    if (p.choices.legs.size() < p.log.legs.size()) p.choices.legs.resize(p.log.legs.size());
}

void altitudePressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screen();
    if (s.plan.log.legs.empty()) return;
    bool one = s.selectedLeg >= 0;
    std::string question =
        one ? "Altitude of " + legName(s.selectedLeg) + " in feet (empty: the VFR altitude):"
            : std::string("Altitude of every leg in feet (empty: the VFR altitude of each leg):");
    std::string initial;
    if (one && s.plan.choices.legs.size() > static_cast<size_t>(s.selectedLeg) &&
        s.plan.choices.legs[s.selectedLeg].altitudeFt)
        initial = textf("%.0f", *s.plan.choices.legs[s.selectedLeg].altitudeFt);
    else if (!one && s.plan.choices.altitudeFt)
        initial = textf("%.0f", *s.plan.choices.altitudeFt);
    std::optional<std::string> answer = askText(question, initial, 5);
    if (!answer) return;
    std::optional<double> value;
    if (!answer->empty()) {
        double v;
        if (!parseWholeNumber(*answer, 0, 50000, v)) {
            setStatus("An altitude is a whole number of feet from 0 to 50000.", true);
            return;
        }
        value = v;
    }
    if (one) {
        ensureLegChoices();
        s.plan.choices.legs[s.selectedLeg].altitudeFt = value;
    } else {
        s.plan.choices.altitudeFt = value;
        for (LegChoice& c : s.plan.choices.legs) c.altitudeFt.reset();
    }
    recompute();
    setStatus(value ? textf("Altitude %.0f ft for %s.", *value,
                            one ? legName(s.selectedLeg).c_str() : "every leg")
                    : std::string("The VFR hemispheric altitudes."));
    drawView();
}

void windPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screen();
    if (s.plan.log.legs.empty()) return;
    bool one = s.selectedLeg >= 0;
    std::string question =
        one ? "Wind of " + legName(s.selectedLeg) +
                  " as DDD/KT, from degrees true (empty: the route's wind):"
            : std::string("Wind of the whole route as DDD/KT, from degrees true:");
    Wind current = s.plan.choices.wind;
    if (one && s.plan.choices.legs.size() > static_cast<size_t>(s.selectedLeg) &&
        s.plan.choices.legs[s.selectedLeg].wind)
        current = *s.plan.choices.legs[s.selectedLeg].wind;
    std::optional<std::string> answer = askText(
        question,
        textf("%03ld/%ld", std::lround(current.fromDegrees), std::lround(current.speedKt)), 7);
    if (!answer) return;
    Wind w;
    bool clear = one && answer->empty();
    if (!clear && !parseWind(*answer, w)) {
        setStatus("A wind is DDD/KT: degrees true from 0 to 360, knots from 0 to 250.", true);
        return;
    }
    if (one) {
        ensureLegChoices();
        if (clear)
            s.plan.choices.legs[s.selectedLeg].wind.reset();
        else
            s.plan.choices.legs[s.selectedLeg].wind = w;
    } else {
        s.plan.choices.wind = w;
        for (LegChoice& c : s.plan.choices.legs) c.wind.reset();
    }
    recompute();
    setStatus(clear ? "The route's wind for " + legName(s.selectedLeg) + "."
                    : textf("Wind %03ld/%ld for %s.", std::lround(w.fromDegrees),
                            std::lround(w.speedKt),
                            one ? legName(s.selectedLeg).c_str() : "the whole route"));
    drawView();
}

// Makes the route again; when no chain holds, offers the direct legs or
// another leg length.
void routeAgain() {
    Screen& s = screen();
    for (;;) {
        kit::SetPointerShape(kit::kHourglassPointer);
        makeRoute(s.plan, s.index);
        kit::SetPointerShape(kit::kArrowPointer);
        if (!s.plan.chainFailed || s.plan.manual) break;
        std::vector<std::string> lines = wrapped(s.plan.routeMessage, kit::ScreenMaxX() - 4 * s.h);
        setStatus(s.plan.routeMessage, true);
        if (kit::AskYesNo(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2, "Fly the direct legs"))
            break;
        std::optional<std::string> answer = askText(
            "Longest leg of the chain in NM (1 to 1000):", textf("%.0f", s.plan.legLengthNm), 4);
        double v = 0;
        if (!answer || !parseNumber(*answer, 1, 1000, v)) {
            s.plan.route = directRoute(s.plan.chosen);
            break;
        }
        s.plan.legLengthNm = v;
    }
    s.plan.choices.legs.clear();
    s.selectedLeg = -1;
    recompute();
    kit::SetPointerShape(kit::kHourglassPointer);
    s.nearby = nearbyPlaces(s.plan.route, kNearbyNm, kNearbyMax);
    kit::SetPointerShape(kit::kArrowPointer);
    if (s.plan.chainFailed)
        setStatus(s.plan.routeMessage + " The direct legs are shown.", true);
    else if (!s.plan.log.warnings.empty())
        setStatus(s.plan.log.warnings.front(), true);
    else
        setStatus(textf("%zu legs.", s.plan.log.legs.size()));
}

void legLengthPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screen();
    if (s.plan.manual) {
        setStatus("A manual or recalled route keeps its points: the leg length chooses a chain.",
                  true);
        return;
    }
    std::optional<std::string> answer = askText(
        "Longest leg of the chain in NM (1 to 1000):", textf("%.0f", s.plan.legLengthNm), 4);
    if (!answer) return;
    double v;
    if (!parseNumber(*answer, 1, 1000, v)) {
        setStatus("A leg length is a number of nautical miles from 1 to 1000.", true);
        return;
    }
    s.plan.legLengthNm = v;
    routeAgain();
    drawTitle();
    drawView();
}

void savePressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screen();
    SaveResult r = saveRoute(s.plan.route, !s.plan.inputs.recalled && s.plan.manual);
    setStatus(r.ok ? "Saved as " + r.fileName + "." : r.message, !r.ok);
}

std::string defaultName(const char* extension) {
    const Route& r = screen().plan.route;
    return r.front().ident + "-" + r.back().ident + extension;
}

void exportPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screen();
    std::optional<std::string> name =
        askText("Export to the file (.fms X-Plane, .pln Flight Simulator, .fpl Garmin, .gpx GPX):",
                defaultName(".fms"), 60);
    if (!name || name->empty()) return;
    ExportResult r = exportRoute(*name, s.plan.route, s.plan.log);
    setStatus(r.ok ? "Exported to " + r.message + "." : r.message, !r.ok);
}

void printPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screen();
    std::optional<std::string> name =
        askText("Print the log and the radio card to the PDF file:", defaultName(".pdf"), 60);
    if (!name || name->empty()) return;
    const auto& settings = datafiles::liveSettings();
    KneeboardResult r = writeKneeboard(
        *name, s.plan.route, s.plan.log, s.plan.inputs.aircraft,
        {settings.distanceUnit, settings.fuelUnit, s.plan.inputs.aircraft.speedsInKnots != 0},
        s.plan.load.given ? &s.plan.balance : nullptr);
    setStatus(r.ok ? textf("Printed to %s (%d pages).", r.message.c_str(), r.pages) : r.message,
              !r.ok);
}

void importPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    std::optional<std::string> name =
        askText("Import the flight plan (.fms, .pln, .fpl, .gpx) as a saved route:", "", 60);
    if (!name || name->empty()) return;
    ImportResult r = importFlightPlan(*name);
    setStatus(r.ok ? "Imported " + *name + " as " + r.fileName + "." : r.message, !r.ok);
}

// LOAD: the weights and the fuel at the ramp, then the W/B view.
void loadPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screen();
    std::optional<std::string> answer = askLoad(s.plan, datafiles::liveSettings().fuelUnit);
    if (!answer) return;
    std::string message;
    if (!takeLoadAnswer(s.plan, *answer, message)) {
        setStatus(message, true);
        return;
    }
    recompute();
    bool warning = false;
    std::string status = balanceStatus(s.plan, warning);
    setStatus(status, warning);
    showView(View::Balance);
}

void exitPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    kit::KitExit(0);
}

// Selecting a leg: a click on its row, or Up and Down.
void selectLeg(int leg) {
    Screen& s = screen();
    int n = static_cast<int>(s.plan.log.legs.size());
    s.selectedLeg = n == 0 ? -1 : std::clamp(leg, -1, n - 1);
    if (s.view == View::Log && s.selectedLeg >= 0) {
        int shown = logRowsShown();
        if (s.selectedLeg < s.topRow) s.topRow = s.selectedLeg;
        if (s.selectedLeg >= s.topRow + shown) s.topRow = s.selectedLeg - shown + 1;
    }
    if (s.selectedLeg >= 0) {
        const Leg& l = s.plan.log.legs[s.selectedLeg];
        setStatus(textf(
            "Leg %d selected: %s - %s. ALTITUDE and WIND now change this leg (Esc: all legs).",
            s.selectedLeg + 1, s.plan.route[l.from].ident.c_str(),
            s.plan.route[l.to].ident.c_str()));
    } else {
        setStatus("ALTITUDE and WIND change every leg.");
    }
    drawView();
}

void viewClicked(kit::Frame*, kit::ClickArea*) {
    Screen& s = screen();
    if (s.view != View::Log) return;
    int y = kit::MouseY() - (s.viewRect.y1 + 2 + logRowHeight());
    if (y < 0) return;
    int row = s.topRow + y / logRowHeight();
    if (row < s.topRow + logRowsShown() && row < static_cast<int>(s.plan.log.legs.size()))
        selectLeg(row == s.selectedLeg ? -1 : row);
}

void keyUp(kit::Frame*, kit::ClickArea*) {
    selectLeg(screen().selectedLeg <= 0 ? 0 : screen().selectedLeg - 1);
}
void keyDown(kit::Frame*, kit::ClickArea*) {
    selectLeg(screen().selectedLeg + 1);
}
void keyPage(int direction) {
    Screen& s = screen();
    int step = s.view == View::Log ? logRowsShown() : 4;
    s.topRow = std::max(0, s.topRow + direction * step);
    drawView();
}
void keyPgUp(kit::Frame*, kit::ClickArea*) {
    keyPage(-1);
}
void keyPgDn(kit::Frame*, kit::ClickArea*) {
    keyPage(1);
}
void keyEsc(kit::Frame*, kit::ClickArea*) {
    if (screen().selectedLeg >= 0) selectLeg(-1);
}

struct ButtonSpec {
    const char* caption;
    char key;
    kit::ClickAction action;
};

void bindLetter(kit::Frame* frame, char letter, kit::ClickAction action) {
    int scan = kit::ScanCodeOfLetter(letter);
    kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(0, scan), 0, action);
    kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(kit::kLeftShift, scan), 0, action);
    kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(kit::kRightShift, scan), 0, action);
}

void drawButtons() {
    Screen& s = screen();
    int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    static const ButtonSpec buttons[] = {
        {"ALTITUDE", 'A', altitudePressed},
        {"WIND", 'W', windPressed},
        {"LEG LENGTH", 'G', legLengthPressed},
        {"SAVE ROUTE", 'S', savePressed},
        {"EXPORT", 'E', exportPressed},
        {"PRINT", 'P', printPressed},
        {"IMPORT", 'I', importPressed},
        {"EXIT", 'X', exitPressed},
    };
    int total = 0;
    for (const auto& b : buttons) total += kit::TextWidth(std::string("S") + b.caption + "S");
    int gap = std::max(2, (maxX - total) / 8);
    int bh = s.h + s.h / 2 + 2;
    int y = maxY - bh - s.h / 2;
    int x = gap;
    kit::BeginFrameDrawing(s.frame);
    kit::FillSolidRect(0, y - s.h / 2, maxX, maxY, kit::kLightGrey);
    for (const auto& b : buttons) {
        int w = kit::TextWidth(std::string("S") + b.caption + "S");
        kit::DrawLabelledButton(s.frame, x, y, x + w, y + bh, (w - kit::TextWidth(b.caption)) / 2,
                                bh / 2 - s.h / 2, b.caption, b.action);
        bindLetter(s.frame, b.key, b.action);
        x += w + gap;
    }
    // The views, top right in the title band.
    static const ButtonSpec views[] = {
        {"CHART", 'C', chartPressed}, {"LOG", 'L', logPressed}, {"RADIO", 'R', radioPressed},
        {"W/B", 'B', balancePressed}};
    int tabW = kit::TextWidth("SSRADIOSS");
    int tx = maxX - 4 * tabW - s.h / 2;
    int bandH = 2 * s.h + s.h / 2;
    kit::FillSolidRect(tx - 2, 0, maxX, bandH, kit::kLightGrey);
    for (const auto& v : views) {
        kit::DrawLabelledButton(s.frame, tx, s.h / 4, tx + tabW - 2, bandH - s.h / 4,
                                (tabW - 2 - kit::TextWidth(v.caption)) / 2,
                                (bandH - s.h / 2) / 2 - s.h / 2, v.caption, v.action);
        bindLetter(s.frame, v.key, v.action);
        tx += tabW;
    }
    bindLetter(s.frame, 'O', loadPressed);  // LOAD, also from the other views
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanUp), 0, keyUp);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanDown), 0, keyDown);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanPgUp), 0, keyPgUp);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanPgDn), 0, keyPgDn);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 0, keyEsc);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::ScanCodeOfChar(' ')), 0,
                            nextStatusPage);
    kit::EndFrameDrawing();
    s.viewRect = {2, bandH + 2, maxX - 2, y - s.h / 2 - statusHeight() - 4};
    kit::DefineMouseClickArea(s.frame, s.viewRect.x1, s.viewRect.y1, s.viewRect.x2, s.viewRect.y2,
                              kit::kLeftButton, viewClicked);
    kit::DefineMouseClickArea(s.frame, 0, statusY(), maxX, statusY() + statusHeight(),
                              kit::kLeftButton, nextStatusPage);
}

// The inputs could not be read: the reason, and EXIT.
[[noreturn]] void showProblem(const std::string& message) {
    Screen& s = screen();
    int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    kit::BeginFrameDrawing(s.frame);
    kit::FillSolidRect(0, 0, maxX, maxY, kit::kCyan);
    kit::EndFrameDrawing();
    int width = maxX * 3 / 4;
    selectScreenFont();
    std::vector<std::string> lines = wrapped(message, width - 2 * s.h);
    int height = (static_cast<int>(lines.size()) + 6) * s.h;
    kit::SetBoxFaceColour(kit::kLightGrey);
    kit::Frame* box = kit::OpenDialogBox((maxX - width) / 2, (maxY - height) / 2, width, height);
    kit::SetFrameMovable(box, false);
    kit::BeginFrameDrawing(box);
    kit::SetColour(kit::kRed);
    kit::WriteText(s.h, s.h / 2, "THE ROUTE CANNOT BE SHOWN");
    kit::SetColour(kInk);
    for (size_t i = 0; i < lines.size(); ++i)
        kit::WriteText(s.h, 2 * s.h + static_cast<int>(i) * s.h, lines[i]);
    int bw = kit::TextWidth("SSEXITSS"), by = height - 3 * s.h;
    kit::DrawLabelledButton(box, (width - bw) / 2, by, (width + bw) / 2, by + s.h + s.h / 2,
                            (bw - kit::TextWidth("EXIT")) / 2, s.h / 4, "EXIT", exitPressed);
    kit::DefineKeyClickArea(box, nullptr, kit::MakeKeyCode(0, kit::kScanEnter), 0, exitPressed);
    kit::DefineKeyClickArea(box, nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 0, exitPressed);
    kit::EndFrameDrawing();
    kit::RunSupervisor();
}

}  // namespace

int runScreens(int argc, char** argv) {
    kit::StartGraphics(argc, argv);
    Screen& s = screen();
    selectScreenFont();
    s.h = kit::FontHeight();
    s.frame = kit::OpenFrame(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY());
    kit::SetFrameMovable(s.frame, false);
    kit::BeginFrameDrawing(s.frame);
    kit::FillSolidRect(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY(), kit::kLightGrey);
    kit::EndFrameDrawing();
    std::string message;
    if (!loadPlan(s.plan, message)) showProblem(message);
    drawButtons();
    drawTitle();
    routeAgain();
    if (!s.plan.log.error.empty()) showProblem(s.plan.log.error);
    drawTitle();
    drawView();
    kit::RunSupervisor();
}

}  // namespace navigate
