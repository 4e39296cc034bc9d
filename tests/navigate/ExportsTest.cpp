// The flight plans against their published layouts: the ".fms" lines field
// by field, the XML ones read back with a parser and checked element by
// element; the command line's options, statuses and outputs.

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "Fixture.h"
#include "navigate/core/NavLog.h"
#include "navigate/outputs/Exports.h"
#include "navigate/outputs/LogText.h"

using namespace fixture;
using namespace navigate;

namespace {

// Heathrow, the Ockham VOR-DME, the Mayfield VOR and Le Touquet (an NDB on
// the way for the kinds); the identifiers cut to three as the import does.
Route europe() {
    return {makePoint(place("GLL", "LONDON HEATHROW", "A", 51.4706, -0.4619, "83", "", "EGLL")),
            makePoint(place("OCK", "OCKHAM VOR-DME", "D", 51.3050, -0.4472, "0", "115.30")),
            makePoint(place("MAY", "MAYFIELD VOR", "V", 51.0172, 0.1164, "0", "117.90")),
            makePoint(place("LYD", "LYDD NDB", "N", 50.9994, 0.8775, "0", "397")),
            makePoint(place("FPG", "CHARLES DE GAULLE", "A", 49.0097, 2.5478, "392", "", "LFPG"))};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

const std::time_t kWhen = 1797768000;  // 2026-12-20 12:00 UTC

}  // namespace

TEST(Exports, XPlaneFlightPlanFieldByField) {
    Route route = europe();
    NavLog log = computeNavLog(route, cessna172(), {});
    std::vector<std::string> l = lines(fmsText(route, log, kWhen));
    ASSERT_EQ(l.size(), 6u + route.size());
    EXPECT_EQ(l[0], "I");
    EXPECT_EQ(l[1], "1100 Version");
    EXPECT_EQ(l[2], "CYCLE 2612");  // in force from 26 November 2026 (2613: 24 December)
    EXPECT_EQ(l[3], "ADEP EGLL");
    EXPECT_EQ(l[4], "ADES LFPG");
    EXPECT_EQ(l[5], "NUMENR 5");
    // type ident via altitude lat lon: 1 airport, 2 NDB, 3 VOR.
    std::regex entry(
        R"(^(1|2|3|11|28) ([A-Z0-9]{1,12}) (ADEP|ADES|DRCT) (-?\d+\.\d{6}) (-?\d+\.\d{6}) (-?\d+\.\d{6})$)");
    const char* expect[][3] = {{"1", "EGLL", "ADEP"},
                               {"3", "OCK", "DRCT"},
                               {"3", "MAY", "DRCT"},
                               {"2", "LYD", "DRCT"},
                               {"1", "LFPG", "ADES"}};
    for (size_t i = 0; i < route.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l[6 + i], m, entry)) << l[6 + i];
        EXPECT_EQ(m[1], expect[i][0]);
        EXPECT_EQ(m[2], expect[i][1]);
        EXPECT_EQ(m[3], expect[i][2]);
        EXPECT_NEAR(std::stod(m[5]), route[i].position.lat, 1e-6);
        EXPECT_NEAR(std::stod(m[6]), route[i].position.lon, 1e-6);
    }
    EXPECT_NEAR(std::stod(lines(fmsText(route, log, kWhen))[6].substr(12)), 83, 1e-6);
    // Cycles turn every 28 days from 2 January 2020 (2001).
    EXPECT_EQ(airacCycle(1577923200), "2001");
    EXPECT_EQ(airacCycle(1577923200 + 28 * 86400 - 1), "2001");
    EXPECT_EQ(airacCycle(1577923200 + 28 * 86400), "2002");
    EXPECT_EQ(airacCycle(1767225600), "2513");  // 1 January 2026: cycle 13 of 2025
}

TEST(Exports, FlightSimulatorPlan) {
    Route route = europe();
    NavLog log = computeNavLog(route, cessna172(), {});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(plnText(route, log).c_str()));
    pugi::xml_node plan = doc.child("SimBase.Document").child("FlightPlan.FlightPlan");
    ASSERT_TRUE(plan);
    EXPECT_STREQ(doc.child("SimBase.Document").attribute("Type").value(), "AceXML");
    EXPECT_STREQ(plan.child_value("FPType"), "VFR");
    EXPECT_STREQ(plan.child_value("DepartureID"), "EGLL");
    EXPECT_STREQ(plan.child_value("DestinationID"), "LFPG");
    EXPECT_STREQ(plan.child_value("DepartureLLA"),
                 "N51\xC2\xB0 28' 12.00\",W0\xC2\xB0 27' 42.00\",+000083.00");
    std::regex lla(
        R"(^[NS]\d{1,2}° \d{1,2}' \d{1,2}\.\d\d",[EW]\d{1,3}° \d{1,2}' \d{1,2}\.\d\d",[+-]\d{6}\.\d\d$)");
    const char* types[] = {"Airport", "VOR", "VOR", "NDB", "Airport"};
    size_t i = 0;
    for (pugi::xml_node w : plan.children("ATCWaypoint")) {
        ASSERT_LT(i, route.size());
        EXPECT_EQ(w.attribute("id").value(), route[i].ident);
        EXPECT_STREQ(w.child_value("ATCWaypointType"), types[i]);
        EXPECT_TRUE(std::regex_match(std::string(w.child_value("WorldPosition")), lla))
            << w.child_value("WorldPosition");
        EXPECT_EQ(w.child("ICAO").child_value("ICAOIdent"), route[i].ident);
        ++i;
    }
    EXPECT_EQ(i, route.size());
}

TEST(Exports, GarminFlightPlanV1) {
    Route route = europe();
    route.push_back(route[1]);  // a point twice is listed once in the table
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(fplText(route, kWhen).c_str()));
    pugi::xml_node fp = doc.child("flight-plan");
    EXPECT_STREQ(fp.attribute("xmlns").value(), "http://www8.garmin.com/xmlschemas/FlightPlan/v1");
    EXPECT_STREQ(fp.child_value("created"), "2026-12-20T12:00:00Z");
    // The schema's rules: identifiers [A-Z0-9]{1,12}, the types of its
    // list, country codes of up to two, comments of up to 25.
    std::regex ident("^[A-Z0-9]{1,12}$"), country("^[A-Z0-9]{0,2}$");
    std::set<std::string> types = {"AIRPORT", "NDB", "VOR", "INT", "INT-VRP", "USER WAYPOINT"};
    size_t waypoints = 0;
    for (pugi::xml_node w : fp.child("waypoint-table").children("waypoint")) {
        ++waypoints;
        EXPECT_TRUE(std::regex_match(std::string(w.child_value("identifier")), ident));
        EXPECT_TRUE(types.count(w.child_value("type")));
        EXPECT_TRUE(std::regex_match(std::string(w.child_value("country-code")), country));
        EXPECT_LE(std::string(w.child_value("comment")).size(), 25u);
        double lat = std::stod(w.child_value("lat")), lon = std::stod(w.child_value("lon"));
        EXPECT_TRUE(lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180);
    }
    EXPECT_EQ(waypoints, 5u);
    pugi::xml_node r = fp.child("route");
    EXPECT_STREQ(r.child_value("route-name"), "EGLL OCK");  // first and last
    EXPECT_STREQ(r.child_value("flight-plan-index"), "1");
    std::vector<std::string> points;
    for (pugi::xml_node p : r.children("route-point")) {
        points.push_back(p.child_value("waypoint-identifier"));
        // Each route point names a waypoint of the table.
        bool listed = false;
        for (pugi::xml_node w : fp.child("waypoint-table").children("waypoint"))
            listed |= points.back() == w.child_value("identifier") &&
                      std::string(p.child_value("waypoint-type")) == w.child_value("type") &&
                      std::string(p.child_value("waypoint-country-code")) ==
                          w.child_value("country-code");
        EXPECT_TRUE(listed) << points.back();
    }
    EXPECT_EQ(points, (std::vector<std::string>{"EGLL", "OCK", "MAY", "LYD", "LFPG", "OCK"}));
    EXPECT_STREQ(fp.child("waypoint-table").first_child().child_value("country-code"), "EG");
}

TEST(Exports, GpxRoute) {
    Route route = europe();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(gpxText(route, kWhen).c_str()));
    pugi::xml_node gpx = doc.child("gpx");
    EXPECT_STREQ(gpx.attribute("version").value(), "1.1");
    EXPECT_STREQ(gpx.attribute("xmlns").value(), "http://www.topografix.com/GPX/1/1");
    EXPECT_TRUE(gpx.attribute("creator"));
    // GPX 1.1 orders a point's children: ele, ..., name, cmt, desc, ..., sym, type.
    size_t i = 0;
    for (pugi::xml_node p : gpx.child("rte").children("rtept")) {
        EXPECT_NEAR(p.attribute("lat").as_double(), route[i].position.lat, 1e-6);
        EXPECT_NEAR(p.attribute("lon").as_double(), route[i].position.lon, 1e-6);
        std::string order;
        for (pugi::xml_node c : p.children()) order += std::string(c.name()) + " ";
        EXPECT_EQ(order, "ele name desc sym type ");
        EXPECT_EQ(p.child_value("name"), route[i].ident);
        ++i;
    }
    EXPECT_EQ(i, route.size());
    EXPECT_NEAR(std::stod(gpx.child("rte").child("rtept").child_value("ele")), 83 * 0.3048, 0.05);
}

TEST(CommandLine, OptionsStatusesAndOutputs) {
    TempDir dir;
    writeSettings();
    datafiles::addAircraft(cessna172());
    Route route = europe();
    writeHandoff(datafiles::kManualRoute, false,
                 {route[0].record, route[2].record, route[4].record});

    struct Bad {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--leg-length"}, "--leg-length needs a value"},
        {{"--leg-length", "0"}, "--leg-length takes nautical miles from 1 to 1000, not '0'"},
        {{"--leg-length=80x"}, "not '80x'"},
        {{"--altitude", "-500"}, "--altitude takes whole feet"},
        {{"--altitude", "4500.5"}, "--altitude takes whole feet from 0 to 50000, not '4500.5'"},
        {{"--wind", "270"}, "--wind takes DDD/KT"},
        {{"--wind", "400/10"}, "--wind takes DDD/KT"},
        {{"--export", "plan.txt"}, "does not end in .fms, .pln, .fpl or .gpx"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--save=yes"}, "unknown option '--save=yes'"},
    };
    for (const Bad& b : bad) {
        ProgramRun run = runNavigate(b.args);
        EXPECT_EQ(run.status, 2) << b.args[0];
        EXPECT_NE(run.err.find(b.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: navigate"), std::string::npos);
    }
    ProgramRun help = runNavigate({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--export FILE"), std::string::npos);

    // The log: a header and a row a leg, the columns as documented.
    ProgramRun log = runNavigate({"--wind", "270/15", "--altitude", "3500"});
    ASSERT_EQ(log.status, 0) << log.err;
    std::vector<std::string> rows = lines(log.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "from\tto\tident\tfreq\ttc\tmc\tdist\talt\ttas\thdg\tgs\tete\tfuel");
    std::regex row(
        R"(^[A-Z0-9]+\t[A-Z0-9]+\t[A-Z0-9]+\t[0-9.]*\t\d{3}\t\d{3}\t\d+\.\d\t\d+\t\d+\t\d{3}\t\d+\t\d+\t\d+\.\d$)");
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_TRUE(std::regex_match(rows[i], row)) << rows[i];
    EXPECT_EQ(rows[1].substr(0, 20), "EGLL\tMAY\tMAY\t117.90\t");
    EXPECT_NE(rows[2].find("LFPG\tLFPG\t\t"), std::string::npos);  // an airport has no frequency
    EXPECT_NE(rows[1].find("\t3500\t"), std::string::npos);

    // Exports, a text log and the save, each where it was asked for.
    std::filesystem::create_directory("out");
    ProgramRun all = runNavigate(
        {"--export", "out/a.fms", "--export", "out/A.GPX", "--log", "out/log.txt", "--save"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "Route.001\n");
    for (const char* f : {"out/a.fms", "out/A.GPX", "out/log.txt", "Route.001"})
        EXPECT_TRUE(std::filesystem::exists(f)) << f;
    EXPECT_EQ(slurp("out/log.txt"), log.out.substr(0, log.out.find('\n') + 1) +
                                        lines(slurp("out/log.txt")).at(1) + "\n" +
                                        lines(slurp("out/log.txt")).at(2) + "\n");
    // An output that cannot be written is status 1, and the rest is still done.
    ProgramRun missing = runNavigate({"--export", "nowhere/a.fms", "--export", "out/b.pln"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nowhere/a.fms: the folder nowhere does not exist"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists("out/b.pln"));
}

TEST(Exports, TheDataCycleAndTheRegionsOfTheRecords) {
    auto withState = [](datafiles::NavaidRecord r, const char* state, const char* scenery = "") {
        r.state = state;
        r.scenery = scenery;
        return makePoint(r);
    };
    const char* note = "X-PLANE NAV810 CYCLE 2013.10";
    Route route = {
        withState(place("GLL", "LONDON HEATHROW", "A", 51.4706, -0.4619, "83", "", "EGLL"), "EG",
                  "X-PLANE APT1000 CYCLE 2013.10"),
        withState(place("MAY", "MAYFIELD VOR", "V", 51.0172, 0.1164, "0", "117.90"), "EG", note),
        // CTR twice: Chester, Massachusetts, and Chiang Rai, whose region
        // spells Vermont; and an NDB of Kansas, a state and no region.
        withState(place("CTR", "CHESTER VOR-DME", "D", 42.2913, -72.9494, "0", "115.10"), "MA", note),
        withState(place("CTR", "CHIANG RAI VOR-DME", "D", 19.9482, 99.8834, "0", "116.50"), "VT",
                  note),
        withState(place("IAB", "MCCONNELL NDB", "N", 37.62, -97.27, "0", "382"), "KS"),
        withState(place("FPG", "CHARLES DE GAULLE", "A", 49.0097, 2.5478, "392", "", "LFPG"), "LF"),
    };
    const char* regions[] = {"EG", "EG", "", "VT", "", "LF"};
    for (size_t i = 0; i < route.size(); ++i) EXPECT_EQ(icaoRegion(route[i]), regions[i]) << i;
    NavLog log = computeNavLog(route, cessna172(), {});

    // X-Plane's plan names the data's cycle, the day's only where none is noted.
    EXPECT_EQ(lines(fmsText(route, log, kWhen))[2], "CYCLE 1310");
    route[1].record.scenery = "X-PLANE NAV1100 CYCLE 1802";  // the newest of the route's
    EXPECT_EQ(dataCycle(route), "1802");
    EXPECT_EQ(lines(fmsText(europe(), log, kWhen))[2], "CYCLE 2612");

    // The simulator's navaids carry their region; its airports do not.
    pugi::xml_document pln;
    ASSERT_TRUE(pln.load_string(plnText(route, log).c_str()));
    size_t i = 0;
    for (pugi::xml_node w :
         pln.child("SimBase.Document").child("FlightPlan.FlightPlan").children("ATCWaypoint")) {
        pugi::xml_node icao = w.child("ICAO");
        bool airport = route[i].kind == PointKind::Airport;
        EXPECT_EQ(std::string(icao.child_value("ICAORegion")), airport ? "" : regions[i]) << i;
        EXPECT_EQ(icao.child("ICAORegion").empty(), airport || !*regions[i]) << i;
        ++i;
    }
    // Garmin's table tells the two CTRs apart by their country codes.
    pugi::xml_document fpl;
    ASSERT_TRUE(fpl.load_string(fplText(route, kWhen).c_str()));
    std::vector<std::string> codes;
    for (pugi::xml_node w : fpl.child("flight-plan").child("waypoint-table").children("waypoint"))
        codes.push_back(std::string(w.child_value("identifier")) + "/" +
                        w.child_value("country-code"));
    EXPECT_EQ(codes, (std::vector<std::string>{"EGLL/EG", "MAY/EG", "CTR/", "CTR/VT", "IAB/",
                                               "LFPG/LF"}));
}
