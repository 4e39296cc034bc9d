// The automatic route over a small made-up network, the navigation log of a
// route worked through by hand, and saved routes as the browser reads them.

#include <gtest/gtest.h>

#include "Fixture.h"
#include "datafiles/RouteFiles.h"
#include "navigate/core/NavLog.h"
#include "navigate/core/Plan.h"
#include "navigate/core/RouteFinder.h"
#include "navigate/core/SavedRoute.h"

using namespace fixture;
using namespace navigate;

namespace {

// Points on the equator, a minute of longitude a nautical mile (near enough:
// the equator's minute is 1.0018 NM on the ellipsoid).
RoutePoint at(const char* id, const char* type, double lonMinutes) {
    return makePoint(place(id, id, type, 0, lonMinutes / 60));
}

std::string idents(const Route& r) {
    std::string s;
    for (const auto& p : r) s += (s.empty() ? "" : " ") + p.ident;
    return s;
}

}  // namespace

TEST(AutomaticRoute, ShortestChainWithinTheLegLength) {
    // A line of VORs 40 NM apart with a detour VOR north of it, an NDB that
    // would shorten the way, and a gap of 70 NM near the end.
    Route chosen = {at("DEP", "A", 0), at("ARR", "A", 250)};
    std::vector<RoutePoint> navaids = {at("A04", "V", 40), at("A08", "D", 80), at("A12", "T", 120),
                                       at("A18", "V", 180), at("N15", "N", 150)};
    navaids.push_back(makePoint(place("VN", "VN", "V", 0.5, 100 / 60.0)));
    NavaidIndex index = NavaidIndex::fromPoints(navaids);
    struct Case {
        double limit;
        bool found;
        const char* route;
    } cases[] = {
        // Of chains equally short (a straight line), the one of fewest legs.
        {81, true, "DEP A08 A12 A18 ARR"},
        {80, true, "DEP A04 A08 A12 A18 ARR"},  // 80 minutes of the equator are 80.1 NM
        {45, false, ""},                        // A18 to ARR is 70
        {61, false, ""},
        {71, true, "DEP A04 A08 A12 A18 ARR"},
        {300, true, "DEP ARR"},  // a direct leg that fits needs no navaid
    };
    for (const Case& c : cases) {
        ChainResult r = findChain(chosen, index, c.limit);
        EXPECT_EQ(r.found, c.found) << c.limit;
        EXPECT_EQ(idents(r.route), c.route) << c.limit;
        if (!r.found) {
            EXPECT_NE(r.message.find("No chain of navaids joins DEP and ARR"), std::string::npos);
        }
        for (size_t i = 1; i < r.route.size(); ++i)
            EXPECT_LE(inverse(r.route[i - 1].position, r.route[i].position).distanceNm, c.limit);
    }
    // The navaid to overfly is passed, 30 NM off the line; from it the NDB
    // (58 + 30 NM) beats the VOR (36 + 60 NM) to A18.
    Route via = {at("DEP", "A", 0), makePoint(place("VN", "VN", "V", 0.5, 100 / 60.0)),
                 at("ARR", "A", 250)};
    ChainResult r = findChain(via, index, 80);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(idents(r.route), "DEP A04 VN N15 A18 ARR");
}

// The cells a search looks at: across the date line, near the poles and
// for a circle wider than half the globe, it finds every navaid within the
// radius and none beyond the hair it allows.
TEST(AutomaticRoute, TheIndexFindsWhatIsNearOnAnyPartOfTheGlobe) {
    std::vector<RoutePoint> navaids;
    auto add = [&](double lat, double lon) {
        navaids.push_back(makePoint(place("V", "X", "V", lat, lon)));
    };
    for (double lat = -89.5; lat < 90; lat += 7)
        for (double lon = -179.5; lon < 180; lon += 13) add(lat, lon);
    for (double lon : {179.99, -179.99, 179.4, -179.4}) add(0.2, lon);
    for (double lon : {0.0, 90.0, -120.0}) add(89.9, lon);
    NavaidIndex index = NavaidIndex::fromPoints(navaids);
    const GeoPosition places[] = {{0, 179.9}, {0, -179.9}, {89.5, 0}, {-89.9, 100}, {45, 10}};
    for (const GeoPosition& here : places) {
        for (double radius : {90.0, 700.0, 6000.0}) {
            SCOPED_TRACE(std::to_string(here.lat) + " " + std::to_string(here.lon) + " " +
                         std::to_string(radius));
            std::vector<int> found;
            index.within(here, radius, found);
            std::vector<bool> seen(index.size());
            for (int i : found) {
                EXPECT_FALSE(seen[i]) << "twice: " << i;
                seen[i] = true;
                EXPECT_LE(sphericalDistanceNm(here, index.position(i)), radius * 1.007) << i;
            }
            for (size_t i = 0; i < index.size(); ++i)
                if (sphericalDistanceNm(here, index.position(i)) <= radius) {
                    EXPECT_TRUE(seen[i]) << "missed: " << i;
                }
        }
    }
}

TEST(AutomaticRoute, TheDatabaseGivesOnlyTheKindsAskedFor) {
    TempDir dir;
    writeSettings();
    writeDatabase({place("BOS", "BOSTON VOR-DME", "D", 42.357, -70.989, "0", "112.70"),
                   place("LWM", "LAWRENCE VOR-DME", "D", 42.717, -71.124, "0", "112.50"),
                   place("PVD", "PROVIDENCE VORTAC", "T", 41.724, -71.429, "0", "115.60"),
                   place("OW", "NORWOOD NDB", "N", 42.190, -71.173, "0", "397"),
                   place("BED", "HANSCOM FLD", "A", 42.470, -71.289)});
    EXPECT_EQ(NavaidIndex::fromDatabase(true).size(), 3u);
    EXPECT_EQ(NavaidIndex::fromDatabase(false).size(), 4u);
}

TEST(NavLog, ARouteWorkedThroughByHand) {
    TempDir dir;
    writeSettings();
    // Due east along the equator, 120 NM, sea level both ends, no wind.
    Route route = {at("DEP", "A", 0), at("MID", "V", 60), at("ARR", "A", 120)};
    FlightChoices choices;
    choices.year = 2026.0;
    NavLog log = computeNavLog(route, cessna172(), choices);
    ASSERT_TRUE(log.error.empty());
    ASSERT_EQ(log.legs.size(), 2u);
    const Leg& a = log.legs[0];
    EXPECT_NEAR(a.trueCourse, 90, 0.01);
    EXPECT_NEAR(a.distanceNm, 60 * 1.0018, 0.05);
    // Variation on the equator at 0.5 E: about 4 W, so the magnetic course
    // is near 094 and eastbound: odd thousands + 500, 1,000 ft above the
    // fields.
    EXPECT_NEAR(a.magneticCourse, 90 - a.variation, 1e-9);
    EXPECT_LT(a.variation, -3);
    EXPECT_EQ(a.altitudeFt, 1500);
    EXPECT_TRUE(a.altitudeFitsRule);
    // 1,500 ft: 113 kt in the table, 115.6 kt true.
    EXPECT_DOUBLE_EQ(a.iasKt, 113);
    EXPECT_NEAR(a.tasKt, 115.6, 0.2);
    // The climb: 1,500 ft at 580 fpm, 2.59 min, at 74 kt indicated (74.8
    // true at 750 ft), 3.2 NM; the other 56.9 NM at 115.6 kt.
    double climb = 1500 / 580.0;
    EXPECT_NEAR(a.climbMinutes, climb, 1e-9);
    double climbNm = 74.8 * climb / 60;
    EXPECT_NEAR(a.minutes, climb + (a.distanceNm - climbNm) / a.tasKt * 60, 0.02);
    EXPECT_NEAR(a.fuel, 9 * a.minutes / 60, 1e-9);
    // The second leg is flown level.
    const Leg& b = log.legs[1];
    EXPECT_EQ(b.climbMinutes, 0);
    EXPECT_NEAR(b.minutes, b.distanceNm / b.tasKt * 60, 1e-9);
    EXPECT_NEAR(b.totalNm, a.distanceNm + b.distanceNm, 1e-9);
    EXPECT_NEAR(b.totalFuel, 2 + a.fuel + b.fuel, 1e-9);  // start-up and take-off
    EXPECT_NEAR(log.reserveFuel, 4.5, 1e-9);
    EXPECT_NEAR(log.fuelAtDestination, 53 - 2 - a.fuel - b.fuel, 1e-9);
    EXPECT_TRUE(log.fuelHolds);
    EXPECT_TRUE(log.warnings.empty());
}

TEST(NavLog, ThePilotsChoicesAndWhatCannotHold) {
    TempDir dir;
    writeSettings();
    Route route = {at("DEP", "A", 0), at("MID", "V", 60), at("ARR", "A", 120)};
    FlightChoices choices;
    choices.year = 2026.0;
    choices.wind = {90, 20};  // straight on the nose
    choices.altitudeFt = 4000;
    choices.legs = {LegChoice{}, LegChoice{8500.0, Wind{270, 20}}};
    NavLog log = computeNavLog(route, cessna172(), choices);
    ASSERT_EQ(log.legs.size(), 2u);
    EXPECT_EQ(log.legs[0].altitudeFt, 4000);
    EXPECT_FALSE(log.legs[0].altitudeProposed);
    EXPECT_FALSE(log.legs[0].altitudeFitsRule);
    EXPECT_NEAR(log.legs[0].groundSpeedKt, log.legs[0].tasKt - 20, 1e-9);
    EXPECT_EQ(log.legs[1].altitudeFt, 8500);
    EXPECT_NEAR(log.legs[1].groundSpeedKt, log.legs[1].tasKt + 20, 1e-9);
    EXPECT_GT(log.legs[1].climbMinutes, 0);  // 4,000 to 8,500 ft

    // Too little fuel: a small tank says so.
    datafiles::AircraftRecord small = cessna172();
    small.fuelCapacity = "12";
    NavLog low = computeNavLog(route, small, choices);
    EXPECT_FALSE(low.fuelHolds);
    ASSERT_FALSE(low.warnings.empty());
    EXPECT_NE(low.warnings.back().find("less than the 30-minute reserve of 4.5 GAL"),
              std::string::npos);
    // No cruise speeds: no log, and why.
    datafiles::AircraftRecord none = cessna172();
    for (auto& s : none.cruiseIas) s = "";
    EXPECT_NE(computeNavLog(route, none, choices).error.find("has no cruise speeds"),
              std::string::npos);
    // Speeds in miles an hour: 130 mph is 113 kt.
    datafiles::AircraftRecord mph = cessna172();
    mph.speedsInKnots = 0;
    for (auto& s : mph.cruiseIas) s = "130";
    EXPECT_NEAR(cruiseIasKt(mph, 3000), 112.97, 0.01);
    // Between table entries, and above the top one.
    EXPECT_DOUBLE_EQ(cruiseIasKt(cessna172(), 8500), 106.5);
    EXPECT_DOUBLE_EQ(cruiseIasKt(cessna172(), 20000), 84);
    EXPECT_DOUBLE_EQ(cruiseIasKt(cessna172(), 200), 113);
}

TEST(SavedRoute, TheBrowserListsItAndARecallBringsItBack) {
    TempDir dir;
    std::filesystem::create_directory("db");
    writeSettings("db\\");
    datafiles::addAircraft(cessna172());
    auto dep = place("BOS", "BOSTON LOGAN INTL", "A", 42.3629, -71.0064, "20", "", "KBOS");
    auto ndb = place("OW", "NORWOOD NDB", "N", 42.190, -71.173, "0", "397");
    auto vor = place("PVD", "PROVIDENCE VORTAC", "T", 41.724, -71.429, "0", "115.60");
    auto arr = place("GON", "GROTON NEW LONDON", "A", 41.330, -72.045, "9", "", "KGON");
    // (M.IDX is one of the files that tell a database is there.)
    writeDatabase({ndb, vor, place("MVY", "MARTHAS VINEYARD", "A", 41.393, -70.615)});
    // An automatic route with a navaid to overfly, and one without.
    struct Case {
        std::vector<datafiles::NavaidRecord> handed;
        uint16_t mode;
        const char* via;
        const char* points;
    } cases[] = {
        {{dep, ndb, arr}, datafiles::kAutomaticRoute, "NORWOOD NDB", "KBOS OW PVD KGON"},
        {{dep, arr}, datafiles::kAutomaticRoute, "PROVIDENCE VORTAC", "KBOS PVD KGON"},
        {{dep, vor, arr}, datafiles::kManualRoute, "PROVIDENCE VORTAC", "KBOS PVD KGON"},
        {{dep, arr}, datafiles::kManualRoute, "", "KBOS KGON"},
    };
    uint32_t number = 0;
    for (const Case& c : cases) {
        writeHandoff(c.mode, false, c.handed);
        datafiles::eraseRecalledRoute();
        Plan plan;
        std::string message;
        ASSERT_TRUE(loadPlan(plan, message)) << message;
        plan.legLengthNm = 50;
        std::optional<NavaidIndex> index;
        makeRoute(plan, index);
        ASSERT_FALSE(plan.chainFailed) << plan.routeMessage;
        EXPECT_EQ(idents(plan.route), c.points);
        SaveResult saved = saveRoute(plan.route, plan.manual);
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(saved.number, ++number);
        EXPECT_EQ(saved.fileName, "db\\Route.00" + std::to_string(number));

        // What the browser shows, through the data layer's own reading.
        datafiles::RouteSummary s = datafiles::readRouteSummary(number);
        EXPECT_EQ(s.origin, "BOSTON LOGAN INTL");
        EXPECT_EQ(s.destination, "GROTON NEW LONDON");
        EXPECT_EQ(s.via, c.via);
        EXPECT_EQ(datafiles::readRoutePoints(number).size(), plan.route.size());

        // RECALL: Route.DAT and a plan mode of 1; the points come back as saved.
        datafiles::copyRouteForRecall(number);
        datafiles::writePlanMode(datafiles::kAutomaticRoute, 1);
        Plan again;
        ASSERT_TRUE(loadPlan(again, message)) << message;
        EXPECT_TRUE(again.inputs.recalled);
        makeRoute(again, index);
        ASSERT_EQ(again.route.size(), plan.route.size());
        for (size_t i = 0; i < plan.route.size(); ++i) {
            EXPECT_EQ(again.route[i].ident, plan.route[i].ident);
            EXPECT_EQ(again.route[i].name, plan.route[i].name);
            EXPECT_DOUBLE_EQ(again.route[i].position.lat, plan.route[i].position.lat);
            EXPECT_DOUBLE_EQ(again.route[i].position.lon, plan.route[i].position.lon);
        }
        // Saved again from the recall, the browser shows the same.
        SaveResult resaved = saveRoute(again.route, again.manual);
        ASSERT_TRUE(resaved.ok);
        ++number;
        EXPECT_EQ(datafiles::readRouteSummary(resaved.number).via, c.via);
    }
}

TEST(SavedRoute, NumbersFollowTheLastAndAFullSetSaysSo) {
    TempDir dir;
    writeSettings();
    Route route = {at("DEP", "A", 0), at("ARR", "A", 30)};
    for (uint32_t n = 1; n <= 998; ++n) std::ofstream(datafiles::routeFileName(n));
    SaveResult last = saveRoute(route, true);
    EXPECT_TRUE(last.ok);
    EXPECT_EQ(last.fileName, "Route.999");
    SaveResult full = saveRoute(route, true);
    EXPECT_FALSE(full.ok);
    EXPECT_NE(full.message.find("All 999 saved routes are taken"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("Route.1000"));
}
