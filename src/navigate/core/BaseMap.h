#pragma once
// The base map under the charts: land, water (lakes and inland seas),
// country borders and US state lines from Natural Earth, read from
// "basemap.dat" in the programs' data folder (data/basemap/README.md gives
// its format). Each kind comes in a coarse detail (1:50m) for charts of a
// large area and, where the file has it, a fine one (1:10m).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace navigate {

enum class MapLayer : uint8_t { Land = 1, Water = 2, Border = 3, StateLine = 4 };
enum class MapDetail : uint8_t { Coarse = 0, Fine = 1 };

// A point in units of 1/10000 degree.
struct MapPoint {
    int32_t lon = 0, lat = 0;
};

// A polygon (its outline and holes, filled by the even-odd rule) or a line.
struct MapShape {
    int32_t west = 0, south = 0, east = 0, north = 0;  // its box, in map units
    uint32_t firstRing = 0, ringCount = 0;             // into BaseMap::rings
};

struct MapRing {
    uint32_t firstPoint = 0, pointCount = 0;  // into BaseMap::points
    uint32_t firstChunk = 0;                  // into BaseMap::chunks
};

// The box of a run of a ring's points (kMapChunk of them, fewer at its end),
// so that a drawing passes over a run that lies wholly off its view.
struct MapBox {
    int32_t west = 0, south = 0, east = 0, north = 0;
};
constexpr uint32_t kMapChunk = 64;

struct MapLayerData {
    MapLayer kind = MapLayer::Land;
    MapDetail detail = MapDetail::Coarse;
    std::vector<MapShape> shapes;
};

struct BaseMap {
    static constexpr int kUnitsPerDegree = 10000;
    std::vector<MapLayerData> layers;
    std::vector<MapRing> rings;
    std::vector<MapPoint> points;
    std::vector<MapBox> chunks;  // made by indexBaseMap
    bool empty() const { return layers.empty(); }
    // The layer of that kind in that detail, else in the other; null when
    // the file has none of the kind.
    const MapLayerData* layer(MapLayer kind, MapDetail detail) const;
};

// Reads the map from the bytes of the file; false with the reason (and the
// map left empty) when they are not a whole, well-formed map.
bool parseBaseMap(std::string_view bytes, BaseMap& map, std::string& problem);

// Makes the boxes of the runs of points (parseBaseMap does it).
void indexBaseMap(BaseMap& map);

// The bytes of a map file holding `map` (tests make small maps with it).
std::string encodeBaseMap(const BaseMap& map);

// The map of the data folder, read once; empty when the file is missing or
// unreadable (the charts are then drawn without it).
const BaseMap& installedBaseMap();

// The file's name in the data folder.
inline constexpr const char* kBaseMapFileName = "basemap.dat";

}  // namespace navigate

namespace navigate {

// How a chart shows the map: an equirectangular projection about its middle
// (lat0, lon0), `pixelsPerNm` along the meridian and cos(lat0) times that
// along a parallel, y growing down; (cx, cy) is where the middle is drawn,
// and width x height the drawing area, from (0, 0).
struct MapView {
    double lat0 = 0, lon0 = 0, cosLat = 1, pixelsPerNm = 1;
    double cx = 0, cy = 0, width = 0, height = 0;
    double x(double lon) const { return cx + (lon - lon0) * 60 * cosLat * pixelsPerNm; }
    double y(double lat) const { return cy - (lat - lat0) * 60 * pixelsPerNm; }
};

// The detail that suits a view: the fine one from a pixel a nautical mile.
MapDetail detailFor(const MapView& view);

struct MapXY {
    double x = 0, y = 0;
};

// Whether the segment between two map points runs along the edge of the
// data (the antimeridian or the south pole) rather than along a coast.
bool alongDataEdge(const MapPoint& a, const MapPoint& b);

// Calls `draw` with each shape of the layer that the view shows, its rings
// projected (points within half a pixel of the previous one left out), once
// for each of -360, 0 and +360 degrees of longitude under which it shows,
// so that a chart across the antimeridian gets both sides.
// `draw(shape, rings, sources)` gets each ring's points and the map points
// they come from.
template <typename Draw>
void forEachShownShape(const BaseMap& map, const MapLayerData& layer, const MapView& view,
                       Draw draw) {
    constexpr double kUnit = 1.0 / BaseMap::kUnitsPerDegree;
    const double lonPerPixel = 1 / (60 * view.cosLat * view.pixelsPerNm);
    const double latPerPixel = 1 / (60 * view.pixelsPerNm);
    const double west = view.lon0 - (view.cx + 2) * lonPerPixel;
    const double east = view.lon0 + (view.width - view.cx + 2) * lonPerPixel;
    const double north = view.lat0 + (view.cy + 2) * latPerPixel;
    const double south = view.lat0 - (view.height - view.cy + 2) * latPerPixel;
    // Which edges of the view (a little larger) a point lies beyond.
    auto outcode = [&](const MapXY& p) {
        return (p.x < -2 ? 1 : 0) | (p.x > view.width + 2 ? 2 : 0) | (p.y < -2 ? 4 : 0) |
               (p.y > view.height + 2 ? 8 : 0);
    };
    std::vector<std::vector<MapXY>> rings;
    std::vector<std::vector<const MapPoint*>> sources;
    for (const MapShape& s : layer.shapes) {
        if (s.north * kUnit < south || s.south * kUnit > north) continue;
        for (int turn = -1; turn <= 1; ++turn) {
            double shift = 360.0 * turn;
            if (s.east * kUnit + shift < west || s.west * kUnit + shift > east) continue;
            rings.resize(s.ringCount);
            sources.resize(s.ringCount);
            for (uint32_t r = 0; r < s.ringCount; ++r) {
                const MapRing& ring = map.rings[s.firstRing + r];
                std::vector<MapXY>& out = rings[r];
                std::vector<const MapPoint*>& from = sources[r];
                out.clear();
                from.clear();
                auto project = [&](uint32_t i) {
                    const MapPoint& p = map.points[ring.firstPoint + i];
                    return MapXY{view.x(p.lon * kUnit + shift), view.y(p.lat * kUnit)};
                };
                auto keep = [&](uint32_t i, const MapXY& xy) {
                    out.push_back(xy);
                    from.push_back(&map.points[ring.firstPoint + i]);
                };
                const uint32_t n = ring.pointCount;
                const bool chunked = !map.chunks.empty();
                MapXY xy = project(0);
                int code = outcode(xy), lastCode = 0;
                uint32_t i = 0;
                while (i < n) {
                    // A run wholly beyond one edge of the view: its first
                    // and last points stand for it (the line between them
                    // stays beyond that edge, so nothing in the view
                    // changes, filled or stroked).
                    if (chunked && i % kMapChunk == 0 && i + 2 < n) {
                        const MapBox& b = map.chunks[ring.firstChunk + i / kMapChunk];
                        uint32_t end = std::min(i + kMapChunk - 1, n - 1);
                        if (b.east * kUnit + shift < west || b.west * kUnit + shift > east ||
                            b.north * kUnit < south || b.south * kUnit > north) {
                            keep(i, xy);
                            MapXY e = project(end);
                            keep(end, e);
                            lastCode = outcode(e);
                            i = end + 1;
                            if (i < n) {
                                xy = project(i);
                                code = outcode(xy);
                            }
                            continue;
                        }
                    }
                    bool last = i + 1 == n;
                    MapXY next = last ? xy : project(i + 1);
                    int nextCode = outcode(next);
                    // A point beside the previous one, or one whose
                    // neighbours lie beyond the same edge as itself, is
                    // left out for the same reason.
                    bool skip = !out.empty() && !last &&
                                ((std::abs(xy.x - out.back().x) < 0.5 &&
                                  std::abs(xy.y - out.back().y) < 0.5) ||
                                 (lastCode & code & nextCode) != 0);
                    if (!skip) {
                        keep(i, xy);
                        lastCode = code;
                    }
                    ++i;
                    xy = next;
                    code = nextCode;
                }
            }
            draw(s, rings, sources);
        }
    }
}

}  // namespace navigate
