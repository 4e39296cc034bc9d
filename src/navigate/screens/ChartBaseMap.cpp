/*
 * Paints the background map in layers: water over the whole area, the land on it, the lakes on the
 * land, and then the lines. The fills and the lines both work on shapes already turned into pixel
 * rings, with one detail level picked once for the view. The width and height of the view are the
 * last column and row, so an area runs from 0 to width inclusive. Layers drawn later cover earlier
 * ones, so the order of the calls in drawChartBaseMap decides what stays visible.
 */
#include "navigate/screens/ChartBaseMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/Kit.h"

namespace navigate {
namespace {

constexpr int kLand = kit::kWhite;  // the chart's paper
constexpr int kWater = kit::kLightCyan;
constexpr int kCoast = kit::kLightBlue;
constexpr int kBorder = kit::kDarkGrey;
constexpr int kStateLine = kit::kDarkGrey;

struct Edge {
    double yTop, yBottom, x, slope;  // x at yTop, dx/dy
};

// Fills the rings by the even-odd rule, a scan line at a time through the
// middle of each pixel row. Edges wholly right of the area are left out:
// only the parity of their crossings matters there.
void fillRings(const std::vector<std::vector<MapXY>>& rings, const MapView& view, int colour,
               std::vector<Edge>& edges) {
    // The caller lends the same vector for each shape; clearing it keeps its memory for the next
    // fill.
    edges.clear();
    const double bottom = view.height + 1;
    for (const std::vector<MapXY>& ring : rings) {
        size_t n = ring.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            // The modulo joins the last point to the first, so a ring need not repeat its start.
            MapXY a = ring[i], b = ring[(i + 1) % n];
            // A horizontal edge never crosses a row's middle, and its slope would divide by zero.
            if (a.y == b.y) continue;
            if (a.y > b.y) std::swap(a, b);
            // Edges wholly above or below cross no visible row and can go. Edges wholly to the
            // left stay, because their crossings decide whether column 0 starts inside a shape.
            if (b.y < 0 || a.y > bottom || (a.x > view.width + 1 && b.x > view.width + 1)) continue;
            double slope = (b.x - a.x) / (b.y - a.y);
            edges.push_back({a.y, b.y, a.x, slope});
        }
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });
    // These point into edges, which must not grow or be sorted again while the rows are walked.
    std::vector<const Edge*> active;
    std::vector<double> xs;
    size_t next = 0;
    int lastRow = static_cast<int>(view.height);
    int row = std::max(0, static_cast<int>(std::floor(edges.front().yTop)));
    for (; row <= lastRow; ++row) {
        double y = row + 0.5;
        while (next < edges.size() && edges[next].yTop <= y) active.push_back(&edges[next++]);
        // An edge counts from yTop up to but not including yBottom, so a corner shared by two
        // edges on a row's middle is not counted twice when the outline passes through it.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const Edge* e) { return e->yBottom <= y; }),
                     active.end());
        if (active.empty()) {
            // No active edge may just be a gap between rings; the walk ends only when no edge is
            // waiting either.
            if (next == edges.size()) break;
            continue;
        }
        xs.clear();
        for (const Edge* e : active)
            if (e->yTop <= y) xs.push_back(e->x + (y - e->yTop) * e->slope);
        std::sort(xs.begin(), xs.end());
        // An odd count: the crossings of the edges left out lie to the right.
        if (xs.size() % 2) xs.push_back(view.width + 1);
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // A pixel is filled when its centre lies in the span, left end included and right end
            // not. Crossings at 2.3 and 5.5 fill pixels 2 to 4, and a span starting at 5.5 begins
            // at pixel 5, so neighbours neither overlap nor leave a gap.
            int x1 = static_cast<int>(std::ceil(xs[i] - 0.5));
            int x2 = static_cast<int>(std::ceil(xs[i + 1] - 0.5)) - 1;
            x1 = std::max(x1, 0);
            x2 = std::min(x2, static_cast<int>(view.width));
            if (x1 <= x2) kit::FillSolidRect(x1, row, x2, row, colour);
        }
    }
}

// True only when both ends lie beyond the same side. A slanting segment that passes outside a
// corner still counts as possibly visible and is left to the clipping.
bool offArea(int x1, int y1, int x2, int y2, const MapView& view) {
    int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
    return (x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 > w && x2 > w) || (y1 > h && y2 > h);
}

// A line of pixels whose every other pixel is set, the pattern running on
// from one segment to the next.
void dottedLine(int x1, int y1, int x2, int y2, int colour, int& phase) {
    // Integer line stepping: err tells whether the next step goes along x, along y or both. From
    // (0,0) to (3,0) with phase 0 it sets pixels 0 and 2 and leaves phase at 3, so the next
    // segment starts with a blank.
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x1 == x2 && y1 == y2) break;  // the end is the next segment's start
        if ((phase++ & 1) == 0) kit::PutPixel(x1, y1, colour);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void strokeRings(const std::vector<std::vector<MapXY>>& rings,
                 const std::vector<std::vector<const MapPoint*>>& sources, bool closed, bool dotted,
                 int colour, const MapView& view) {
    kit::SetColour(colour);
    for (size_t r = 0; r < rings.size(); ++r) {
        const std::vector<MapXY>& ring = rings[r];
        size_t n = ring.size();
        // With no points n - 1 wraps round to a huge number; the n > 1 test in the loop keeps that
        // from being used.
        size_t segments = closed ? n : n - 1;
        int phase = 0;
        for (size_t i = 0; i < segments && n > 1; ++i) {
            size_t j = (i + 1) % n;
            // The sources run parallel to the ring, point for point. A segment skipped here is
            // still an edge for fillRings, so the area stays closed while its outline is left
            // open.
            if (alongDataEdge(*sources[r][i], *sources[r][j])) continue;
            int x1 = static_cast<int>(std::lround(ring[i].x)),
                y1 = static_cast<int>(std::lround(ring[i].y));
            int x2 = static_cast<int>(std::lround(ring[j].x)),
                y2 = static_cast<int>(std::lround(ring[j].y));
            if (offArea(x1, y1, x2, y2, view)) continue;
            if (dotted)
                dottedLine(x1, y1, x2, y2, colour, phase);
            else
                kit::DrawLine(x1, y1, x2, y2);
        }
    }
}

}  // namespace

void drawChartBaseMap(const BaseMap& map, const MapView& view) {
    if (map.empty()) return;
    kit::SavedDrawingState keep;
    kit::SetLineStyle(kit::kSolidLine, 1);
    kit::SetWriteMode(kit::kCopyMode);
    MapDetail detail = detailFor(view);
    std::vector<Edge> edges;
    kit::FillSolidRect(0, 0, static_cast<int>(view.width), static_cast<int>(view.height), kWater);
    auto fill = [&](MapLayer kind, int colour) {
        const MapLayerData* layer = map.layer(kind, detail);
        if (!layer) return;
        forEachShownShape(map, *layer, view, [&](const MapShape&, const auto& rings, const auto&) {
            fillRings(rings, view, colour, edges);
        });
    };
    auto stroke = [&](MapLayer kind, bool closed, bool dotted, int colour) {
        const MapLayerData* layer = map.layer(kind, detail);
        if (!layer) return;
        forEachShownShape(map, *layer, view,
                          [&](const MapShape&, const auto& rings, const auto& sources) {
                              strokeRings(rings, sources, closed, dotted, colour, view);
                          });
    };
    // Land must come before Water, or the lakes would be painted over; all fills come before the
    // strokes, which they would otherwise cover.
    fill(MapLayer::Land, kLand);
    fill(MapLayer::Water, kWater);
    stroke(MapLayer::StateLine, false, true, kStateLine);
    stroke(MapLayer::Border, false, false, kBorder);
    stroke(MapLayer::Land, true, false, kCoast);
    stroke(MapLayer::Water, true, false, kCoast);
}

}  // namespace navigate
