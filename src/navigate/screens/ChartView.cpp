/*
 * Draws the route chart into the screen's view rectangle. fitRoute derives a projection from the
 * route's bounding box, and drawChart then works inside a clipping view port one pixel within the
 * frame, shifting projected screen positions by that origin. The base map goes down first, then
 * the legs, the symbols with their labels, and last the scale bar and key. Label boxes are worked
 * out for all points before any label is written.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "datafiles/Settings.h"
#include "navigate/core/TextFormat.h"
#include "navigate/screens/ChartBaseMap.h"
#include "navigate/screens/ChartLabels.h"
#include "navigate/screens/ScreenState.h"

namespace navigate::screens {
namespace {

// ---- The chart ----

struct Projection {
    double lat0 = 0, lon0 = 0, scale = 1;  // pixels a nautical mile
    double cosLat = 1;
    int cx = 0, cy = 0;
    kit::Rect area{};
    int x(const GeoPosition& p) const {
        // Takes the short way round across the 180th meridian: from 179 to -179 the difference is
        // -358, which becomes 2 degrees.
        double dlon = p.lon - lon0;
        if (dlon > 180) dlon -= 360;
        if (dlon < -180) dlon += 360;
        // A degree of latitude is 60 nautical miles, and one of longitude shrinks by the cosine.
        // With cosLat 0.5 and scale 2, one degree east is 60 pixels.
        return cx + static_cast<int>(std::lround(dlon * 60 * cosLat * scale));
    }
    int y(const GeoPosition& p) const {
        // Screen rows grow downwards, so a higher latitude gives a smaller y.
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
    // The cosine of the middle latitude serves the whole chart, so meridians are drawn parallel.
    pr.cosLat = std::cos(pr.lat0 * M_PI / 180);
    // At least one mile each way, so that a route running due north or due east does not divide by
    // zero below.
    double spanX = std::max(1.0, (east - west) * 60 * pr.cosLat);
    double spanY = std::max(1.0, (north - south) * 60);
    int w = area.x2 - area.x1, hgt = area.y2 - area.y1;
    // Room for the identifiers at the edges.
    pr.scale = std::min((w * 0.86) / spanX, (hgt * 0.80) / spanY);
    // Keeps a very short route from being blown up: a mile is never more than 20 pixels.
    pr.scale = std::min(pr.scale, 20.0);
    pr.cx = (area.x1 + area.x2) / 2;
    pr.cy = (area.y1 + area.y2) / 2;
    return pr;
}

void drawSymbol(const RoutePoint& p, int x, int y, bool onRoute) {
    // The widest shapes reach r + 1 pixels, which is 5 on the route and 3 off it. The boxes that
    // drawChart reserves have the same reach and must change with these sizes.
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
void drawScale(const Screen& s, const Projection& pr) {
    int unit = datafiles::liveSettings().distanceUnit;
    // distanceInUnit(1, unit) is the number of units in a nautical mile. At 2 pixels a mile and
    // 1.852 units to the mile, a unit is about 1.08 pixels.
    double perUnit = pr.scale / distanceInUnit(1, unit);  // pixels a unit
    int want = (pr.area.x2 - pr.area.x1) / 5;
    double length = want / perUnit;
    double steps[] = {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000};
    // Picks the largest step that fits in a fifth of the width: a length of 60 gives 50. Below 1
    // the bar stays at one unit and may be longer than the fifth; above 2000 it stays at 2000.
    double pick = steps[0];
    for (double s : steps)
        if (s <= length) pick = s;
    int px = static_cast<int>(std::lround(pick * perUnit));
    int x = pr.area.x1 + s.h, y = pr.area.y2 - s.h;
    kit::SetColour(kInk);
    kit::DrawLine(x, y, x + px, y);
    kit::DrawLine(x, y - 3, x, y + 3);
    kit::DrawLine(x + px, y - 3, x + px, y + 3);
    kit::DrawLine(x + px / 2, y - 2, x + px / 2, y + 2);
    kit::WriteText(x, y - s.h - 2, "0");
    std::string label = textf("%g %s", pick, distanceUnitText(unit));
    kit::WriteText(x + px - kit::TextWidth(label) / 2, y - s.h - 2, label);
}

}  // namespace

void drawChart(Screen& s) {
    const Route& route = s.plan.route;
    kit::Rect a = s.viewRect;
    kit::FillSolidRect(a.x1, a.y1, a.x2, a.y2, kPaper);
    kit::SetColour(kInk);
    kit::DrawRectangle(a.x1, a.y1, a.x2, a.y2);
    // Everything after this needs at least one leg and two distinct end indices; a shorter route
    // leaves the framed, empty paper.
    if (route.size() < 2) return;
    Projection pr = fitRoute(route, a);
    kit::SetViewPort(a.x1 + 1, a.y1 + 1, a.x2 - 1, a.y2 - 1, true);
    // The projection gives screen positions, while drawing in the view port counts from its own
    // corner at a.x1 + 1, a.y1 + 1.
    auto lx = [&](const GeoPosition& p) { return pr.x(p) - a.x1 - 1; };
    auto ly = [&](const GeoPosition& p) { return pr.y(p) - a.y1 - 1; };
    int w = a.x2 - a.x1 - 2, hgt = a.y2 - a.y1 - 2;
    // cosLat is passed before scale here, whereas Projection holds them the other way round; both
    // are plain doubles, so a swap would go unnoticed by the compiler.
    drawChartBaseMap(installedBaseMap(),
                     {pr.lat0, pr.lon0, pr.cosLat, pr.scale, double(pr.cx - a.x1 - 1),
                      double(pr.cy - a.y1 - 1), double(w), double(hgt)});
    // The legs, the selected one thicker.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        int x1 = lx(route[i].position), y1 = ly(route[i].position);
        int x2 = lx(route[i + 1].position), y2 = ly(route[i + 1].position);
        kit::SetColour(kCourse);
        kit::DrawLine(x1, y1, x2, y2);
        // Thickened by repeating the line one pixel to the right and one pixel down.
        if (static_cast<int>(i) == s.selectedLeg) {
            kit::DrawLine(x1 + 1, y1, x2 + 1, y2);
            kit::DrawLine(x1, y1 + 1, x2, y2 + 1);
        }
    }
    // Labels are placed where they cover no other: the route's first (its
    // ends before all), then the places near it, which are left out where
    // there is no room.
    std::vector<size_t> order;
    order.push_back(0);
    order.push_back(route.size() - 1);
    for (size_t i = 1; i + 1 < route.size(); ++i) order.push_back(i);
    std::vector<kit::Rect> symbols;
    std::vector<LabelWish> wishes;
    for (size_t i : order) {
        const RoutePoint& p = route[i];
        int x = lx(p.position), y = ly(p.position);
        // Route symbols are drawn whatever happens to their labels, so their boxes go straight
        // into the taken list and their wishes carry no symbol.
        drawSymbol(p, x, y, true);
        symbols.push_back({x - 5, y - 5, x + 5, y + 5});
        wishes.push_back({x, y, kit::TextWidth(p.ident), kit::FontHeight(),
                          i == 0 || i + 1 == route.size(), std::nullopt});
    }
    const kit::BitmapFont* small = kit::SmallFont();
    for (const RoutePoint& p : s.nearby) {
        int x = lx(p.position), y = ly(p.position);
        // Measured in the small font without selecting it, because the route's labels are still to
        // be written in the current one.
        wishes.push_back({x, y, kit::TextWidthIn(small, p.ident), kit::FontHeightOf(small), false,
                          kit::Rect{x - 3, y - 3, x + 3, y + 3}});
    }
    const std::vector<std::optional<kit::Rect>> labels =
        placeLabels(wishes, std::move(symbols), kit::Rect{0, 0, w, hgt});
    // The wishes hold the route's points first, in the sequence of order, and then the nearby
    // places. Both loops over the labels rely on that split at order.size().
    for (size_t k = 0; k < order.size(); ++k) {
        const RoutePoint& p = route[order[k]];
        if (!labels[k]) continue;
        kit::SetColour(p.kind == PointKind::Airport ? kAirport
                       : p.kind == PointKind::Ndb   ? kNdb
                                                    : kNavaid);
        kit::WriteText(labels[k]->x1, labels[k]->y1, p.ident);
    }
    kit::SelectFont(small);
    for (size_t k = order.size(); k < wishes.size(); ++k) {
        // A nearby place without room for its label loses its symbol too.
        if (!labels[k]) continue;
        const RoutePoint& p = s.nearby[k - order.size()];
        drawSymbol(p, wishes[k].x, wishes[k].y, false);
        kit::SetColour(kFaint);
        kit::WriteText(labels[k]->x1, labels[k]->y1, p.ident);
    }
    // The scale bar and key measure and write in the selected font, so the small one must be
    // replaced first.
    selectScreenFont();
    // The same projection moved to view port coordinates; drawScale reads its scale and area.
    drawScale(s, Projection{pr.lat0, pr.lon0, pr.scale, pr.cosLat, pr.cx - a.x1 - 1,
                            pr.cy - a.y1 - 1, kit::Rect{0, 0, w, hgt}});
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
    // Later drawing counts from the screen's corner again. The early return above comes before the
    // view port is changed and needs no such reset.
    kit::SetViewPort(kit::ScreenRect(), true);
}

}  // namespace navigate::screens
