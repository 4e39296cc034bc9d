/*
 * Draws one page with the route on the base map. fitRoute() derives a MapView from the route's
 * bounding box and the size of the map frame, and every later step places its points through that
 * view: first the map's areas and lines, then the legs, the point symbols with their labels, and
 * last the scale bar and the north arrow. Later drawing covers earlier drawing, so the order
 * matters. All of it shares one cairo context, whose clip and translation are in force only while
 * the inside of the frame is drawn.
 */
#include "navigate/outputs/KneeboardChart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "navigate/core/NavLog.h"
#include "navigate/core/TextFormat.h"

namespace navigate {
namespace {

// 72 points to the inch: the page is 396 x 612 points.
constexpr double kPageWidth = 5.5 * 72, kPageHeight = 8.5 * 72;  // points
constexpr double kMargin = 20;
constexpr double kTitleType = 14;

struct Rgb {
    double r, g, b;
};
constexpr Rgb kWater{0.80, 0.91, 1.00};
constexpr Rgb kLand{1, 1, 1};
constexpr Rgb kCoast{0.20, 0.45, 0.80};
constexpr Rgb kBorder{0.45, 0.45, 0.45};
constexpr Rgb kCourse{0.75, 0.00, 0.55};
constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kAirport{0.05, 0.20, 0.60};
constexpr Rgb kNdb{0.65, 0.10, 0.10};

void colour(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// The route fitted to the area, north up, as the screen's chart does.
MapView fitRoute(const Route& route, double w, double h) {
    const RouteBox box = routeBox(route);
    const double south = box.south, north = box.north, west = box.west, east = box.east;
    MapView v;
    // The middle of the box goes to the middle of the frame, and the cosine of that latitude is
    // used for the whole map.
    v.lat0 = (south + north) / 2;
    v.lon0 = (west + east) / 2;
    v.cosLat = std::cos(v.lat0 * M_PI / 180);
    // A degree of latitude is 60 nautical miles, a degree of longitude 60 times the cosine of the
    // latitude. The floor of one mile keeps the division below from zero when the points share a
    // latitude or longitude.
    double spanX = std::max(1.0, (east - west) * 60 * v.cosLat);
    double spanY = std::max(1.0, (north - south) * 60);
    // The smaller scale wins, so that the route fits both ways within 84 percent of the frame. In
    // a frame of 356 x 548 points, a route 100 miles wide and 200 high could have 2.99 points a
    // mile across but only 2.30 up, and gets 2.30. The cap of 20 keeps a very short route from
    // being blown up without limit.
    v.pixelsPerNm = std::min({w * 0.84 / spanX, h * 0.84 / spanY, 20.0});
    v.width = w;
    v.height = h;
    v.cx = w / 2;
    v.cy = h / 2;
    return v;
}

// Takes the longitude the short way round from the centre, so that a route over the 180th meridian
// stays in one piece: with the centre at 179 and a point at -179 the difference of -358 becomes 2,
// and the point is drawn 2 degrees east of the centre.
double pointX(const MapView& v, const GeoPosition& p) {
    double dlon = p.lon - v.lon0;
    if (dlon > 180) dlon -= 360;
    if (dlon < -180) dlon += 360;
    return v.x(v.lon0 + dlon);
}

// Only adds the ring to the current path and paints nothing, so that a caller can gather several
// rings before one fill.
void ringPath(cairo_t* cr, const std::vector<MapXY>& ring, bool closed) {
    if (ring.empty()) return;
    cairo_move_to(cr, ring[0].x, ring[0].y);
    for (size_t i = 1; i < ring.size(); ++i) cairo_line_to(cr, ring[i].x, ring[i].y);
    if (closed) cairo_close_path(cr);
}

// Paints from the bottom up: water over the whole frame, land on it, the inland water on the land,
// and the lines last so that no fill hides them. It draws from 0,0 and relies on the caller to
// have moved the origin to the frame and set the clip.
void drawMap(cairo_t* cr, const BaseMap& map, const MapView& view) {
    colour(cr, kWater);
    cairo_rectangle(cr, 0, 0, view.width, view.height);
    cairo_fill(cr);
    if (map.empty()) {
        colour(cr, kLand);
        cairo_rectangle(cr, 0, 0, view.width, view.height);
        cairo_fill(cr);
        return;
    }
    // Print is finer than the screen: the fine detail from half a point a
    // nautical mile.
    MapView detailView = view;
    // Doubled only in the copy that chooses the detail; the shapes themselves are placed with the
    // true scale of `view`.
    detailView.pixelsPerNm *= 2;
    MapDetail detail = detailFor(detailView);
    // With the even-odd rule a ring inside another ring of the same shape leaves a hole, whichever
    // way round the two run.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto fill = [&](MapLayer kind, const Rgb& c) {
        const MapLayerData* layer = map.layer(kind, detail);
        if (!layer) return;
        colour(cr, c);
        // One fill for each shape: its rings must share a path for the holes to work, while two
        // overlapping shapes in one path would cancel each other out.
        forEachShownShape(map, *layer, view, [&](const MapShape&, const auto& rings, const auto&) {
            for (const auto& ring : rings) ringPath(cr, ring, true);
            cairo_fill(cr);
        });
    };
    auto stroke = [&](MapLayer kind, bool closed, const Rgb& c, double width) {
        const MapLayerData* layer = map.layer(kind, detail);
        if (!layer) return;
        colour(cr, c);
        cairo_set_line_width(cr, width);
        forEachShownShape(map, *layer, view,
                          [&](const MapShape&, const auto& rings, const auto& sources) {
                              for (size_t r = 0; r < rings.size(); ++r) {
                                  const auto& ring = rings[r];
                                  size_t n = ring.size();
                                  // A closed ring of n points has n segments, the last one leading
                                  // back to point 0, an open one n - 1. For an empty ring n - 1
                                  // would wrap round to a huge number; the test n > 1 in the loop
                                  // stops that.
                                  size_t segments = closed ? n : n - 1;
                                  for (size_t i = 0; i < segments && n > 1; ++i) {
                                      size_t j = (i + 1) % n;
                                      // The test needs the source points, not the projected ones,
                                      // so rings and sources must match index for index. As
                                      // segments can drop out, each is drawn as its own move and
                                      // line.
                                      if (alongDataEdge(*sources[r][i], *sources[r][j])) continue;
                                      cairo_move_to(cr, ring[i].x, ring[i].y);
                                      cairo_line_to(cr, ring[j].x, ring[j].y);
                                  }
                              }
                              cairo_stroke(cr);
                          });
    };
    fill(MapLayer::Land, kLand);
    fill(MapLayer::Water, kWater);
    const double dash[] = {1.5, 1.5};
    // The dash stays set in the context until it is changed, hence the call with no dashes before
    // the solid borders and coasts.
    cairo_set_dash(cr, dash, 2, 0);
    stroke(MapLayer::StateLine, false, kBorder, 0.6);
    cairo_set_dash(cr, nullptr, 0, 0);
    stroke(MapLayer::Border, false, kBorder, 0.7);
    stroke(MapLayer::Land, true, kCoast, 0.6);
    stroke(MapLayer::Water, true, kCoast, 0.6);
}

void label(cairo_t* cr, double x, double y, const std::string& text, const Rgb& ink) {
    // White under the letters, so that they read over lines and water.
    cairo_move_to(cr, x, y);
    // The stroke is centred on the letters' outline, so its 2.2 points show 1.1 outside them. It
    // also uses up the path and the current point, which is why the position is set again for the
    // text itself.
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    colour(cr, ink);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Picks the longest round length that takes no more than a quarter of the frame. At 2.3 points a
// unit and a width of 356, up to 38.7 units fit, so the bar shows 25 and is 57.5 points long. If
// not even one unit fits, the bar still shows 1.
void scaleBar(cairo_t* cr, const MapView& view, int distanceUnit) {
    double perUnit = view.pixelsPerNm / distanceInUnit(1, distanceUnit);
    double want = view.width / 4 / perUnit;
    const double steps[] = {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000};
    double pick = steps[0];
    for (double s : steps)
        if (s <= want) pick = s;
    double len = pick * perUnit;
    double x = 10, y = view.height - 12;
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The white ground reaches 40 points past the bar to take the figure and unit written at its
    // right end.
    cairo_rectangle(cr, x - 4, y - 14, len + 8 + 40, 20);
    cairo_fill(cr);
    colour(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x, y - 4);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    cairo_line_to(cr, x + len, y - 4);
    cairo_move_to(cr, x + len / 2, y - 2.5);
    cairo_line_to(cr, x + len / 2, y);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 7);
    cairo_move_to(cr, x - 2, y - 6);
    cairo_show_text(cr, "0");
    cairo_move_to(cr, x + len + 4, y + 2);
    cairo_show_text(cr, textf("%g %s", pick, distanceUnitText(distanceUnit)).c_str());
}

// The arrow can be fixed because fitRoute() never turns the map.
void northArrow(cairo_t* cr, const MapView& view) {
    double x = view.width - 18, y = 12;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x - 8, y - 4, 16, 34);
    cairo_fill(cr);
    colour(cr, kInk);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 5, y + 14);
    cairo_line_to(cr, x, y + 10);
    cairo_line_to(cr, x - 5, y + 14);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_font_size(cr, 9);
    cairo_move_to(cr, x - 3.5, y + 26);
    cairo_show_text(cr, "N");
}

}  // namespace

// A route of fewer than two points has no leg and draws nothing. The outer save and restore give
// the caller back its font, colour and line width; the inner pair holds the frame's translation
// and clip.
void drawKneeboardChartPage(cairo_t* cr, const Route& route, int distanceUnit, const BaseMap& map) {
    if (route.size() < 2) return;
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kTitleType);
    colour(cr, kInk);
    cairo_move_to(cr, kMargin, kMargin + kTitleType);
    cairo_show_text(cr, ("CHART  " + route.front().ident + " - " + route.back().ident).c_str());

    double x = kMargin, y = kMargin + kTitleType + 10;
    double w = kPageWidth - 2 * kMargin, h = kPageHeight - y - kMargin;
    MapView view = fitRoute(route, w, h);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    drawMap(cr, map, view);

    // The legs, then the points and their identifiers.
    colour(cr, kCourse);
    cairo_set_line_width(cr, 1.6);
    for (size_t i = 0; i < route.size(); ++i) {
        double px = pointX(view, route[i].position), py = view.y(route[i].position.lat);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_stroke(cr);
    cairo_set_font_size(cr, 9);
    for (const RoutePoint& p : route) {
        double px = pointX(view, p.position), py = view.y(p.position.lat);
        const Rgb& ink = p.kind == PointKind::Ndb ? kNdb : kAirport;
        colour(cr, ink);
        cairo_set_line_width(cr, 1.2);
        // Without a new sub-path cairo_arc() would draw a line to the circle from the current
        // point, which the previous label's text leaves behind.
        cairo_new_sub_path(cr);
        if (p.kind == PointKind::Airport || p.kind == PointKind::Ndb) {
            cairo_arc(cr, px, py, 3.5, 0, 2 * M_PI);
        } else {  // a VOR's hexagon, a point of the pilot's own as one too
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3;
                if (k == 0)
                    cairo_move_to(cr, px + 4 * std::cos(a), py + 4 * std::sin(a));
                else
                    cairo_line_to(cr, px + 4 * std::cos(a), py + 4 * std::sin(a));
            }
            cairo_close_path(cr);
        }
        cairo_stroke(cr);
        label(cr, px + 6, py - 5, p.ident, ink);
    }
    scaleBar(cr, view, distanceUnit);
    northArrow(cr, view);
    // Back to page coordinates and out of the clip, which would otherwise cut off the outer half
    // of the frame's line.
    cairo_restore(cr);
    colour(cr, kInk);
    cairo_set_line_width(cr, 0.8);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace navigate
