// Randomised damage to flight plans and to the map file: the readers refuse
// or accept, never crash, and what they accept keeps their promises (two
// points at least, positions in range; points within their shapes' boxes).

#include <gtest/gtest.h>

#include <random>

#include "Fixture.h"
#include "navigate/core/BaseMap.h"
#include "navigate/outputs/Exports.h"
#include "navigate/outputs/FlightPlanImport.h"

using namespace fixture;
using namespace navigate;

namespace {

// Makes one to four random edits on its own copy of the text, so the caller's original stays whole
// for the next round. An edit may write back the byte that was there, so the result can equal the
// input, and callers must not expect a refusal.
std::string damaged(std::string s, std::mt19937& rng) {
    // Needs n of at least 1: n - 1 on zero would wrap to the largest size_t. The loop below
    // therefore stops once the text is empty.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    static const std::string kBytes = "0123456789.-<>/\"=NSEW \n\xc2\xb0\xff";
    for (int e = 1 + static_cast<int>(pick(4)); e > 0 && !s.empty(); --e) {
        size_t at = pick(s.size());
        switch (pick(4)) {
            case 0:
                // Takes one to eight bytes; erase stops at the end of the text, so a count that
                // runs past it is harmless.
                s.erase(at, 1 + pick(8));
                break;
            case 1:
                s.insert(at, 1, kBytes[pick(kBytes.size())]);
                break;
            case 2:
                s[at] = static_cast<char>(pick(256));
                break;
            default:
                // Cuts off the tail; with at 0 nothing is left and the loop ends early.
                s.resize(at);
                break;
        }
    }
    return s;
}

}  // namespace

TEST(PlanFuzz, DamagedPlansAreRefusedOrWhole) {
    Route route = {
        makePoint(place("GLL", "LONDON HEATHROW", "A", 51.4706, -0.4619, "83", "", "EGLL")),
        makePoint(place("OCK", "OCKHAM VOR-DME", "D", 51.3050, -0.4472, "0", "115.30")),
        makePoint(place("LYX", "LYDD NDB", "N", 50.9994, 0.8775, "0", "397")),
        makePoint(place("FPG", "CHARLES DE GAULLE", "A", 49.0097, 2.5478, "392", "", "LFPG"))};
    NavLog log;
    // A fixed time keeps the plan texts the same from run to run, so the seeded damage falls on
    // the same bytes.
    const std::time_t when = 1797768000;
    const std::pair<const char*, std::string> plans[] = {{"p.fms", fmsText(route, log, when)},
                                                         {"p.pln", plnText(route, log)},
                                                         {"p.fpl", fplText(route, when)},
                                                         {"p.gpx", gpxText(route, when)}};
    // One generator serves all four formats in turn: changing the rounds or the order changes the
    // damage that later formats get.
    std::mt19937 rng(25);
    for (const auto& [name, text] : plans) {
        // The undamaged text must be read first, or a reader that refused everything would pass
        // the loop below.
        ASSERT_TRUE(parseFlightPlan(name, text).ok) << name;
        for (int i = 0; i < 1500; ++i) {
            PlanFile f = parseFlightPlan(name, damaged(text, rng));
            if (!f.ok) {
                // rfind from position 0 matches only at the start: a refusal has to open with the
                // file's name.
                EXPECT_EQ(f.message.rfind(name, 0), 0u) << f.message;
                continue;
            }
            ASSERT_GE(f.points.size(), 2u) << name;
            for (const PlanPoint& p : f.points) {
                // A NaN fails both comparisons, so it is caught here too.
                ASSERT_TRUE(p.position.lat >= -90 && p.position.lat <= 90) << name;
                ASSERT_TRUE(p.position.lon >= -180 && p.position.lon <= 180) << name;
            }
        }
    }
}

TEST(PlanFuzz, DamagedMapsAreRefusedOrWhole) {
    BaseMap small;
    small.layers.resize(2);
    small.layers[0].kind = MapLayer::Land;
    small.layers[1].kind = MapLayer::StateLine;
    int32_t lon = -720000, lat = 440000;
    for (int s = 0; s < 2; ++s) {
        // The ring's index is taken before the ring is pushed, and the ring's first point before
        // its points are: shape 1 gets ring 1, which starts at point 4.
        MapShape shape{lon, lat, lon + 5000, lat + 5000, static_cast<uint32_t>(small.rings.size()),
                       1};
        small.rings.push_back({static_cast<uint32_t>(small.points.size()), 4, 0});
        small.points.insert(
            small.points.end(),
            {{lon, lat}, {lon + 5000, lat}, {lon + 5000, lat + 5000}, {lon, lat + 5000}});
        small.layers[s].shapes.push_back(shape);
    }
    std::string bytes = encodeBaseMap(small);
    std::mt19937 rng(50);
    for (int i = 0; i < 3000; ++i) {
        BaseMap m;
        std::string problem;
        // A refusal is enough here; the wording of the problem is not checked.
        if (!parseBaseMap(damaged(bytes, rng), m, problem)) continue;
        for (const MapLayerData& l : m.layers)
            for (const MapShape& s : l.shapes)
                for (uint32_t r = 0; r < s.ringCount; ++r) {
                    // at() throws on an index outside the vector, so an accepted map with a broken
                    // ring or point reference fails the test instead of reading stray memory.
                    const MapRing& ring = m.rings.at(s.firstRing + r);
                    for (uint32_t p = 0; p < ring.pointCount; ++p) {
                        const MapPoint& pt = m.points.at(ring.firstPoint + p);
                        ASSERT_TRUE(pt.lon >= s.west && pt.lon <= s.east && pt.lat >= s.south &&
                                    pt.lat <= s.north);
                    }
                }
    }
}
