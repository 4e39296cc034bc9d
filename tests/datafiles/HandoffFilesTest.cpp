#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/HandoffFiles.h"

namespace fs = std::filesystem;
using namespace datafiles;

namespace {

std::vector<unsigned char> joined(std::initializer_list<NavaidRecord> records) {
    std::vector<unsigned char> out;
    for (const NavaidRecord& r : records) {
        std::vector<unsigned char> b = recordBytes(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

size_t entries() {
    return std::distance(fs::directory_iterator("."), fs::directory_iterator());
}

}  // namespace

TEST(HandoffFiles, PlanModeIsAlwaysFourBytes) {
    TempDir dir;
    struct Case {
        uint16_t planMode;
        uint8_t aircraft, vorOnly;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {kAutomaticRoute, 3, 1, {1, 0, 3, 1}},
        {kAutomaticRoute, 127, 0, {1, 0, 127, 0}},
        {kManualRoute, 2, 0, {2, 0, 2, 0}},
    };
    writeBytes("TEMP.DAT", "a much longer old file", 22);
    for (const Case& c : cases) {
        writePlanMode(c.planMode, c.aircraft, c.vorOnly);
        EXPECT_EQ(fileBytes("TEMP.DAT"), c.bytes);
    }
    EXPECT_EQ(entries(), 1u);
}

TEST(HandoffFiles, ManualRouteAppendsDestinations) {
    TempDir dir;
    NavaidRecord dep = makeNavaid("DEP", "DEPARTURE"), d1 = makeNavaid("D1", "ONE"),
                 d2 = makeNavaid("D2", "TWO");
    startSelection(dep);
    appendSelection(d1);
    EXPECT_EQ(fs::file_size("Select.dat"), 1034u);
    EXPECT_EQ(fileBytes("Select.dat"), joined({dep, d1}));
    appendSelection(d2);
    EXPECT_EQ(fileBytes("Select.dat"), joined({dep, d1, d2}));
}

TEST(HandoffFiles, AutomaticRoutePutsTheNavaidInTheMiddle) {
    TempDir dir;
    NavaidRecord dep = makeNavaid("DEP", "DEPARTURE"), dest = makeNavaid("DST", "DESTINATION"),
                 nav = makeNavaid("VOR", "NAVAID");
    startSelection(dep);
    writeAutomaticDestination(dest);
    EXPECT_EQ(fileBytes("Select.dat"), joined({dep, dest}));  // ended with FINISHED
    writeAutomaticNavaid(nav);
    EXPECT_EQ(fs::file_size("Select.dat"), 1551u);
    EXPECT_EQ(fileBytes("Select.dat"), joined({dep, nav, dest}));
    EXPECT_EQ(entries(), 1u);
}

TEST(HandoffFiles, NewDepartureReplacesAnAbandonedPlan) {
    TempDir dir;
    startSelection(makeNavaid("OLD", "ONE"));
    appendSelection(makeNavaid("OLD", "TWO"));
    appendSelection(makeNavaid("OLD", "THREE"));
    NavaidRecord dep = makeNavaid("NEW", "DEPARTURE");
    startSelection(dep);
    EXPECT_EQ(fileBytes("Select.dat"), joined({dep}));
}

TEST(HandoffFiles, EraseOfRouteDatIgnoresCaseAndAbsence) {
    TempDir dir;
    eraseRecalledRoute();  // nothing there: no error
    writeBytes("Route.DAT", "x", 1);
    eraseRecalledRoute();
    EXPECT_EQ(entries(), 0u);
}
