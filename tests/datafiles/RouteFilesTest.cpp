#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/RouteFiles.h"
#include "datafiles/Settings.h"

namespace fs = std::filesystem;
using namespace datafiles;

namespace {

class RouteFiles : public ::testing::Test {
  protected:
    void SetUp() override { liveSettings() = LiveSettings{}; }
    void TearDown() override { liveSettings() = LiveSettings{}; }
    TempDir dir;
};

NavaidRecord point(std::string_view id, std::string_view name, std::string_view state = "CA") {
    return makeNavaid(id, name, state);
}

}  // namespace

TEST_F(RouteFiles, NumberTexts) {
    struct Case {
        uint32_t n;
        const char* text;
    } cases[] = {{1, "001"},   {7, "007"},   {42, "042"}, {99, "099"},
                 {100, "100"}, {123, "123"}, {999, "999"}};
    for (const Case& c : cases) EXPECT_EQ(routeNumberText(c.n), c.text);
    EXPECT_EQ(routeFileName(7), "Route.007");
    liveSettings().dataPath = "D:\\ROUTES\\";
    EXPECT_EQ(routeFileName(42), "D:\\ROUTES\\Route.042");
}

TEST_F(RouteFiles, SummaryAndPoints) {
    writeLetterFile("ROUTE.001", {point("SFO", "*SAN FRANCISCO"), point("XXX", "-HIDDEN"),
                                  point("OAK", "!xOAKLAND VOR"), point("PAO", "!yPALO ALTO"),
                                  point("LAX", "*LOS ANGELES", "C")});
    EXPECT_TRUE(routeExists(1));
    RouteSummary s = readRouteSummary(1);
    EXPECT_EQ(s.origin, "SAN FRANCISCO");
    EXPECT_EQ(s.destination, "LOS ANGELES");
    EXPECT_EQ(s.via, "OAKLAND VOR");  // the first "!" record only
    EXPECT_EQ(readRoutePoints(1),
              (std::vector<std::string>{"SFO   SAN FRANCISCO, CA", "OAK   OAKLAND VOR, CA",
                                        "PAO   PALO ALTO, CA", "LAX   LOS ANGELES, C"}));
}

TEST_F(RouteFiles, SummaryEdgeCases) {
    writeLetterFile("Route.002", {point("A", "!xVIA FIRST"), point("B", "")});
    RouteSummary s = readRouteSummary(2);
    EXPECT_EQ(s.origin, "xVIA FIRST");  // only the marker goes
    EXPECT_EQ(s.destination, "");
    EXPECT_EQ(s.via, "VIA FIRST");
    writeLetterFile("Route.003", {point("A", "*ONE"), point("B", "*TWO")});
    EXPECT_EQ(readRouteSummary(3).via, "");
    writeLetterFile("Route.004", {});
    s = readRouteSummary(4);  // an empty route reads as empty, not as an error
    EXPECT_EQ(s.origin + s.destination + s.via, "");
    EXPECT_TRUE(readRoutePoints(4).empty());
    EXPECT_FALSE(routeExists(5));
    EXPECT_FALSE(routeExists(0));
    EXPECT_FALSE(routeExists(1000));
}

TEST_F(RouteFiles, RecallCopiesEveryRecord) {
    fs::create_directory("data");
    liveSettings().dataPath = "DATA\\";
    std::vector<NavaidRecord> route = {point("A", "*ONE"), point("B", "?UNLISTED"),
                                       point("C", "*TWO")};
    writeLetterFile("data/Route.005", route);
    writeBytes("route.dat", "old old old", 11);
    copyRouteForRecall(5);
    EXPECT_EQ(fileBytes("route.dat"), fileBytes("data/Route.005"));  // one file, any case
    EXPECT_FALSE(fs::exists("Route.DAT"));
}

TEST_F(RouteFiles, DeleteRenumbersTheLaterRoutes) {
    for (uint32_t n = 1; n <= 4; ++n)
        writeLetterFile("Route." + routeNumberText(n), {point("R", "*" + std::to_string(n))});
    deleteRoute(2);
    EXPECT_TRUE(routeExists(3));
    EXPECT_FALSE(routeExists(4));
    EXPECT_EQ(readRouteSummary(1).origin, "1");
    EXPECT_EQ(readRouteSummary(2).origin, "3");
    EXPECT_EQ(readRouteSummary(3).origin, "4");
    deleteRoute(3);  // the last one: nothing to move
    EXPECT_FALSE(routeExists(3));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}
