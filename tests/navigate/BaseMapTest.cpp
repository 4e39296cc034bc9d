// The base map: its file read whole or refused, and drawn under the chart
// (filled by the even-odd rule, clipped, the lines in their styles), on the
// toolkit's headless screen; the map that the build installs, at places a
// pilot knows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kit/Kit.h"
#include "kit/Testing.h"
#include "navigate/core/BaseMap.h"
#include "navigate/screens/ChartBaseMap.h"

using namespace navigate;

namespace {

constexpr int kU = BaseMap::kUnitsPerDegree;

// A shape of rings given in whole degrees.
void addShape(BaseMap& map, MapLayerData& layer,
              const std::vector<std::vector<std::pair<double, double>>>& rings) {
    MapShape s;
    s.firstRing = static_cast<uint32_t>(map.rings.size());
    s.ringCount = static_cast<uint32_t>(rings.size());
    s.west = s.south = INT32_MAX;
    s.east = s.north = INT32_MIN;
    for (const auto& ring : rings) {
        map.rings.push_back(
            {static_cast<uint32_t>(map.points.size()), static_cast<uint32_t>(ring.size())});
        for (auto [lon, lat] : ring) {
            MapPoint p{static_cast<int32_t>(std::lround(lon * kU)),
                       static_cast<int32_t>(std::lround(lat * kU))};
            s.west = std::min(s.west, p.lon);
            s.east = std::max(s.east, p.lon);
            s.south = std::min(s.south, p.lat);
            s.north = std::max(s.north, p.lat);
            map.points.push_back(p);
        }
    }
    layer.shapes.push_back(s);
}

// An island from 0 to 2 degrees east and north with a lake (a hole) in its
// middle, a border across it and a state line beside the lake.
BaseMap island() {
    BaseMap map;
    map.layers.resize(3);
    map.layers[0].kind = MapLayer::Land;
    addShape(map, map.layers[0],
             {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0.8, 0.8}, {1.2, 0.8}, {1.2, 1.2}, {0.8, 1.2}}});
    map.layers[1].kind = MapLayer::Border;
    addShape(map, map.layers[1], {{{0.5, 0}, {0.5, 2}}});
    map.layers[2].kind = MapLayer::StateLine;
    addShape(map, map.layers[2], {{{1.5, 0}, {1.5, 2}}});
    return map;
}

// A view of 1 pixel a nautical mile on the equator with its middle at
// (1 N, 1 E) in the middle of a 200 x 160 area.
MapView equatorView(double lat0 = 1, double lon0 = 1) {
    MapView v;
    v.lat0 = lat0;
    v.lon0 = lon0;
    v.cosLat = std::cos(lat0 * M_PI / 180);
    v.pixelsPerNm = 1;
    v.cx = 100;
    v.cy = 80;
    v.width = 199;
    v.height = 159;
    return v;
}

int pixelAt(const MapView& v, double lat, double lon) {
    return kit::GetPixel(static_cast<int>(std::lround(v.x(lon))),
                         static_cast<int>(std::lround(v.y(lat))));
}

std::string slurpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(BaseMapFile, ReadsBackWhatIsWritten) {
    BaseMap map = island();
    std::string bytes = encodeBaseMap(map);
    BaseMap back;
    std::string problem;
    ASSERT_TRUE(parseBaseMap(bytes, back, problem)) << problem;
    ASSERT_EQ(back.layers.size(), 3u);
    EXPECT_EQ(back.layers[2].kind, MapLayer::StateLine);
    ASSERT_EQ(back.points.size(), map.points.size());
    for (size_t i = 0; i < map.points.size(); ++i) {
        EXPECT_EQ(back.points[i].lon, map.points[i].lon);
        EXPECT_EQ(back.points[i].lat, map.points[i].lat);
    }
    EXPECT_EQ(back.layers[0].shapes[0].ringCount, 2u);
    // A kind in one detail only serves the other as well.
    EXPECT_EQ(back.layer(MapLayer::Land, MapDetail::Fine), &back.layers[0]);
    EXPECT_EQ(back.layer(MapLayer::Water, MapDetail::Coarse), nullptr);
}

TEST(BaseMapFile, RefusesWhatIsNotAWholeMap) {
    std::string good = encodeBaseMap(island());
    std::string outside = good;
    // The first shape's box made smaller than its points: east edge at 1.
    int32_t east = 1 * kU;
    std::memcpy(&outside[8 + 8 + 12 + 8], &east, 4);
    std::string badKind = good;
    badKind[16] = 9;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another file", "PK\x03\x04 not a map at all"},
        {"cut short", good.substr(0, good.size() - 3)},
        {"cut in a header", good.substr(0, 20)},
        {"bytes after it", good + "x"},
        {"a point outside its box", outside},
        {"an unknown layer", badKind},
    };
    for (const Case& c : cases) {
        BaseMap map = island();
        std::string problem;
        EXPECT_FALSE(parseBaseMap(c.bytes, map, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_TRUE(map.empty()) << c.what;
    }
}

class BaseMapDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::StartHeadless(200, 160);
        kit::SetViewPort(kit::ScreenRect(), true);
        kit::FillSolidRect(0, 0, 199, 159, kit::kWhite);
    }
};

TEST_F(BaseMapDrawing, LandWaterHolesAndLines) {
    BaseMap map = island();
    MapView v = equatorView();
    drawChartBaseMap(map, v);
    EXPECT_EQ(pixelAt(v, 0.3, 0.3), kit::kWhite);       // land
    EXPECT_EQ(pixelAt(v, 1.0, 1.0), kit::kLightCyan);   // the lake in it
    EXPECT_EQ(pixelAt(v, -0.2, 1.0), kit::kLightCyan);  // the sea south of it
    EXPECT_EQ(pixelAt(v, 2.0, 0.2), kit::kLightBlue);   // the coast
    EXPECT_EQ(pixelAt(v, 0.3, 0.5), kit::kDarkGrey);    // the border, solid
    // The state line, every other pixel.
    int x = static_cast<int>(std::lround(v.x(1.5)));
    int on = 0, off = 0;
    for (int y = static_cast<int>(v.y(1.7)); y < static_cast<int>(v.y(0.3)); ++y)
        (kit::GetPixel(x, y) == kit::kDarkGrey ? on : off)++;
    EXPECT_GT(on, 10);
    EXPECT_NEAR(on, off, 2);
}

TEST_F(BaseMapDrawing, StaysInsideTheViewPortAndCrossesTheAntimeridian) {
    // The island put just east of 180: a view centred at 179.5 E sees it
    // at 180.5 to 182.
    BaseMap map;
    map.layers.resize(1);
    map.layers[0].kind = MapLayer::Land;
    addShape(map, map.layers[0], {{{-179.5, 0}, {-178, 0}, {-178, 2}, {-179.5, 2}}});
    kit::SetViewPort(20, 20, 179, 139, true);
    MapView v = equatorView(1, 179.5);
    v.width = 159;
    v.height = 119;
    v.cx = 80;
    v.cy = 60;
    drawChartBaseMap(map, v);
    kit::SetViewPort(kit::ScreenRect(), true);
    EXPECT_EQ(kit::GetPixel(10, 10), kit::kWhite);  // outside the view port: untouched
    EXPECT_EQ(kit::GetPixel(190, 150), kit::kWhite);
    EXPECT_EQ(kit::GetPixel(20 + static_cast<int>(v.x(179)), 20 + static_cast<int>(v.y(1))),
              kit::kLightCyan);
    EXPECT_EQ(kit::GetPixel(20 + static_cast<int>(v.x(181)), 20 + static_cast<int>(v.y(1))),
              kit::kWhite);
}

TEST_F(BaseMapDrawing, NothingWithoutAMap) {
    drawChartBaseMap(BaseMap(), equatorView());
    for (int y = 0; y < 160; y += 7)
        for (int x = 0; x < 200; x += 7) ASSERT_EQ(kit::GetPixel(x, y), kit::kWhite);
}

class InstalledBaseMap : public BaseMapDrawing {
  protected:
    void SetUp() override {
        BaseMapDrawing::SetUp();
        std::string bytes = slurpFile(std::string(VELTARIS_DATA_DIR) + "/basemap.dat");
        std::string problem;
        ASSERT_TRUE(parseBaseMap(bytes, map, problem)) << problem;
    }
    // A chart 200 x 160 of `pixelsPerNm` around the place.
    MapView around(double lat, double lon, double pixelsPerNm) {
        MapView v = equatorView(lat, lon);
        v.pixelsPerNm = pixelsPerNm;
        return v;
    }
    BaseMap map;
};

TEST_F(InstalledBaseMap, HasEveryKindAndKnownPlaces) {
    for (MapLayer k : {MapLayer::Land, MapLayer::Water, MapLayer::Border, MapLayer::StateLine})
        EXPECT_NE(map.layer(k, MapDetail::Fine), nullptr) << static_cast<int>(k);
    struct Place {
        const char* name;
        double lat, lon, pixelsPerNm;
        int colour;
    } places[] = {
        {"Paris", 48.86, 2.35, 0.5, kit::kWhite},
        {"the Channel", 50.2, -1.0, 0.5, kit::kLightCyan},
        {"Burlington, Vermont", 44.47, -73.15, 3, kit::kWhite},
        {"Lake Champlain", 44.53, -73.33, 3, kit::kLightCyan},
        {"Lake Michigan", 43.5, -87.0, 0.3, kit::kLightCyan},
        {"the Caspian Sea", 42.0, 50.0, 0.3, kit::kLightCyan},
        {"Denver", 39.74, -104.99, 1, kit::kWhite},
        {"Sydney harbour's west", -33.87, 151.0, 2, kit::kWhite},
        {"the Pacific off Fiji", -17.0, 179.9, 1, kit::kLightCyan},
    };
    for (const Place& p : places) {
        SetUp();
        MapView v = around(p.lat, p.lon, p.pixelsPerNm);
        drawChartBaseMap(map, v);
        EXPECT_EQ(kit::GetPixel(100, 80), p.colour) << p.name;
    }
}

TEST_F(InstalledBaseMap, RunsOffTheViewChangeNoPixel) {
    // Drawn with the boxes of the runs of points and point by point, the
    // charts of the Channel, of New England and of the antimeridian at Fiji
    // are the same.
    BaseMap plain = map;
    plain.chunks.clear();
    const MapView views[] = {around(50.24, 1.04, 1.6), around(43.47, -72.2, 3.2),
                             around(-17.0, 179.9, 0.4)};
    for (const MapView& v : views) {
        SetUp();
        drawChartBaseMap(map, v);
        std::vector<int> chunked;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) chunked.push_back(kit::GetPixel(x, y));
        drawChartBaseMap(plain, v);
        size_t differ = 0, i = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) differ += kit::GetPixel(x, y) != chunked[i++];
        EXPECT_EQ(differ, 0u) << v.lat0 << " " << v.lon0;
    }
}
