// Flight plans coming back in: each format read back from what --export
// writes (the same records saved), plans from elsewhere (a GPX with a
// point by its coordinates only, a track), the matching of points to the
// database, and files that are no plan.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "Fixture.h"
#include "datafiles/RouteFiles.h"
#include "navigate/core/SavedRoute.h"
#include "navigate/outputs/FlightPlanImport.h"

using namespace fixture;
using namespace navigate;

namespace {

class PlanImport : public ::testing::Test {
  protected:
    void SetUp() override {
        writeSettings();
        datafiles::addAircraft(cessna172());
        writeDatabase(places());
    }
    // Heathrow, the Ockham VOR-DME, the Lydd NDB, Le Touquet and Charles de
    // Gaulle; Lydd's identifier also names an airport at the same spot and
    // an NDB 30 NM away, so that only the kind and the position tell them.
    static std::vector<datafiles::NavaidRecord> places() {
        return {place("GLL", "LONDON HEATHROW", "A", 51.4706, -0.4619, "83", "", "EGLL"),
                place("OCK", "OCKHAM VOR-DME", "D", 51.3050, -0.4472, "0", "115.30"),
                place("LYX", "LYDD NDB", "N", 50.9994, 0.8775, "0", "397"),
                place("LYX", "LYDD AIRPORT", "A", 50.9994, 0.8775, "13"),
                place("LYX", "FAR LYDD NDB", "N", 51.4994, 0.8775, "0", "399"),
                place("FPG", "CHARLES DE GAULLE", "A", 49.0097, 2.5478, "392", "", "LFPG")};
    }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempDir dir;
};

const char* kExtensions[] = {".fms", ".pln", ".fpl", ".gpx"};

}  // namespace

TEST_F(PlanImport, WhatExportWritesComesBackAsTheSamePoints) {
    // A manual route of database points, and a turning point of the
    // pilot's own that the database lacks.
    std::vector<datafiles::NavaidRecord> db = places();
    PlanPoint turn;
    turn.ident = "TURN1";
    turn.position = {50.5125, 1.2083};
    datafiles::NavaidRecord own = userWaypointRecord(turn, 3);
    writeHandoff(datafiles::kManualRoute, false, {db[0], db[1], db[2], own, db[5]});
    std::vector<std::string> args;
    for (const char* e : kExtensions) args.insert(args.end(), {"--export", std::string("r") + e});
    args.push_back("--save");
    ProgramRun out = runNavigate(args);
    ASSERT_EQ(out.status, 0) << out.err;
    ASSERT_EQ(out.out, "Route.001\n");
    std::vector<datafiles::NavaidRecord> saved = savedRecords(
        {makePoint(db[0]), makePoint(db[1]), makePoint(db[2]), makePoint(own), makePoint(db[5])},
        true);
    for (size_t k = 0; k < 4; ++k) {
        std::string file = std::string("r") + kExtensions[k];
        ProgramRun in = runNavigate({"--import", file});
        ASSERT_EQ(in.status, 0) << file << ": " << in.err;
        std::string route = datafiles::routeFileName(static_cast<uint32_t>(k + 2));
        EXPECT_EQ(in.out, route + "\n");
        std::string bytes = read(route);
        ASSERT_EQ(bytes.size(), 5 * datafiles::kNavaidRecordSize) << file;
        for (size_t i = 0; i < 5; ++i) {
            datafiles::NavaidRecord r;
            std::memcpy(&r, bytes.data() + i * datafiles::kNavaidRecordSize, sizeof r);
            RoutePoint p = recalledPoint(r);
            if (i == 3) {
                // The turning point comes back at its place; Garmin's plan
                // names a user waypoint by its number.
                EXPECT_EQ(p.ident, k == 2 ? "WPT4" : "TURN1") << file;
                EXPECT_EQ(std::string(r.navaidType.view()), "W") << file;
                EXPECT_NEAR(p.position.lat, turn.position.lat, 0.1 / 60) << file;
                EXPECT_NEAR(p.position.lon, turn.position.lon, 0.1 / 60) << file;
                EXPECT_EQ(std::string(r.name.view()), "*TURN1") << file;
                continue;
            }
            EXPECT_EQ(std::memcmp(&r, &saved[i], sizeof r), 0)
                << file << ", point " << i << ": " << std::string(r.name.view());
        }
    }
    // SAVE ROUTE's own file and the imports agree on the database points.
    EXPECT_EQ(read("Route.001").substr(0, 3 * datafiles::kNavaidRecordSize),
              read("Route.002").substr(0, 3 * datafiles::kNavaidRecordSize));
}

TEST_F(PlanImport, AGpxFromElsewhereWithAPointByItsCoordinates) {
    // Names and no kinds, a point with neither name nor kind, and an NDB
    // given by a position within 2 NM.
    std::ofstream("trip.gpx") << R"(<?xml version="1.0"?>
<gpx version="1.1" creator="another planner" xmlns="http://www.topografix.com/GPX/1/1">
  <rte><name>Over the Channel</name>
    <rtept lat="51.4700" lon="-0.4543"><name>EGLL</name></rtept>
    <rtept lat="51.0120" lon="0.8900"><name>LYX</name><type>NDB</type></rtept>
    <rtept lat="50.5125" lon="1.2083"></rtept>
    <rtept lat="49.0097" lon="2.5478"><name>lfpg</name><sym>Airport</sym></rtept>
  </rte>
</gpx>
)";
    ImportResult r = importFlightPlan("trip.gpx");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.route.size(), 4u);
    EXPECT_EQ(r.route[0].ident, "EGLL");
    EXPECT_EQ(r.route[0].kind, PointKind::Airport);
    EXPECT_EQ(r.route[1].name, "LYDD NDB");  // the NDB near, not the airport or the far NDB
    EXPECT_EQ(r.route[2].ident, "WPT3");
    EXPECT_EQ(r.route[2].kind, PointKind::Other);
    EXPECT_NEAR(r.route[2].position.lat, 50.5125, 0.1 / 60);
    EXPECT_NEAR(r.route[2].position.lon, 1.2083, 0.1 / 60);
    EXPECT_EQ(r.route[3].ident, "LFPG");
    // The route browser's VIA: the first point after the departure.
    EXPECT_EQ(datafiles::readRouteSummary(1).via, "LYDD NDB");

    // A track's points when there is no route; a place far from its
    // namesake is a point of its own.
    std::ofstream("track.gpx") << R"(<gpx version="1.1"><trk><trkseg>
      <trkpt lat="51.4706" lon="-0.4619"><name>EGLL</name></trkpt>
      <trkpt lat="45.0" lon="2.5478"><name>LFPG</name></trkpt>
    </trkseg></trk></gpx>)";
    r = importFlightPlan("track.gpx");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.route[0].kind, PointKind::Airport);
    EXPECT_EQ(r.route[1].ident, "LFPG");
    EXPECT_EQ(r.route[1].kind, PointKind::Other);  // 240 NM from Charles de Gaulle
}

TEST_F(PlanImport, FilesThatAreNoPlanNameTheFileAndWhere) {
    const std::string fmsHead = "I\n1100 Version\nCYCLE 2612\nADEP EGLL\nADES LFPG\nNUMENR 2\n";
    struct Case {
        const char* file;
        std::string text;
        const char* message;
    } cases[] = {
        {"a.fms", "I\n3 version\n1 EGLL 0 51.47 -0.46\n",
         "a.fms, line 2: not an X-Plane 1100 flight plan"},
        {"b.fms", fmsHead + "1 EGLL ADEP 83 51.4706 -0.4619\n1 LFPG ADES 392 95.0 2.5478\n",
         "b.fms, line 8: the position 95.000000, 2.547800 is out of range."},
        {"c.fms", fmsHead + "1 EGLL ADEP 83 51.4706\n", "c.fms, line 7: a waypoint is"},
        {"d.fms", fmsHead, "d.fms: the file holds no points."},
        {"e.pln", "<SimBase.Document>\n<FlightPlan.FlightPlan>\n<ATCWaypoint",
         "e.pln, line 3: not XML"},
        {"f.pln",
         "<SimBase.Document><FlightPlan.FlightPlan>\n<ATCWaypoint id=\"EGLL\">"
         "<WorldPosition>51.47,-0.46</WorldPosition></ATCWaypoint>"
         "</FlightPlan.FlightPlan></SimBase.Document>",
         "f.pln, ATCWaypoint 1 (line 2): the WorldPosition \"51.47,-0.46\" cannot be read."},
        {"g.fpl",
         "<flight-plan><waypoint-table/><route><route-point><waypoint-identifier>EGLL"
         "</waypoint-identifier></route-point></route></flight-plan>",
         "g.fpl, route-point 1 (line 1): the waypoint EGLL is not in the waypoint table."},
        {"h.gpx", "<gpx><rte><rtept lat=\"51\" lon=\"0\"/></rte></gpx>",
         "h.gpx: the file holds one point: a route needs a departure and a destination."},
        {"i.gpx",
         "<gpx>\n<rte><rtept lat=\"51\" lon=\"0\"/>\n<rtept lat=\"x\" lon=\"0\"/></rte></gpx>",
         "i.gpx, rtept 2 (line 3): a rtept needs lat and lon in degrees."},
        {"j.gpx", "<kml/>", "j.gpx: not a GPX file (no gpx element)."},
        {"k.txt", "I\n1100 Version\n", "k.txt: a flight plan to import ends in"},
    };
    for (const Case& c : cases) {
        PlanFile f = parseFlightPlan(c.file, c.text);
        EXPECT_FALSE(f.ok) << c.file;
        EXPECT_EQ(f.message.rfind(c.message, 0), 0u) << f.message;
    }
    // Through the program: status 1, the sentence, nothing saved.
    std::ofstream("b.fms") << cases[1].text;
    ProgramRun r = runNavigate({"--import", "b.fms"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("navigate: ") + cases[1].message + "\n");
    r = runNavigate({"--import", "missing.gpx"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "navigate: missing.gpx was not found.\n");
    EXPECT_FALSE(std::filesystem::exists("Route.001"));
    r = runNavigate({"--import", "b.fms", "--save"});
    EXPECT_EQ(r.status, 2);
}
