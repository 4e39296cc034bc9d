// Every input of the navigation program missing or malformed in turn: each
// gets its own sentence, and the program says it and ends with status 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Fixture.h"
#include "navigate/core/Plan.h"

using namespace fixture;

namespace {

void goodInputs() {
    std::filesystem::create_directory("db");
    writeSettings("db\\");
    datafiles::addAircraft(cessna172());
    writeHandoff(datafiles::kManualRoute, false,
                 {place("BOS", "BOSTON LOGAN INTL", "A", 42.3629, -71.0064, "20", "", "KBOS"),
                  place("PVD", "THEODORE F GREEN", "A", 41.7240, -71.4282, "55", "", "KPVD")});
}

// The good route with the destination's position fields spoiled.
void spoilDestination(std::function<void(datafiles::NavaidRecord&)> spoil) {
    datafiles::NavaidRecord pvd =
        place("PVD", "THEODORE F GREEN", "A", 41.7240, -71.4282, "55", "", "KPVD");
    spoil(pvd);
    writeHandoff(datafiles::kManualRoute, false,
                 {place("BOS", "BOSTON LOGAN INTL", "A", 42.3629, -71.0064, "20", "", "KBOS"),
                  pvd});
}

void writeFile(const char* name, size_t bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << std::string(bytes, '\1');
}

}  // namespace

TEST(Inputs, EachMissingOrMalformedInputIsToldPlainly) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* message;
    } cases[] = {
        {"short settings", [] { writeFile("setup.ovl", 40); }, "setup.ovl is damaged: 40 bytes"},
        {"no plan", [] { std::filesystem::remove("Temp.dat"); }, "Temp.dat was not found"},
        {"torn plan", [] { writeFile("Temp.dat", 3); }, "Temp.dat is damaged: 3 bytes"},
        {"bad plan mode", [] { datafiles::writePlanMode(7, 1); }, "plan mode 7 is neither"},
        {"no points", [] { std::filesystem::remove("Select.dat"); }, "Select.dat was not found"},
        {"torn points", [] { writeFile("Select.dat", 1000); },
         "Select.dat is damaged: 1000 bytes is not a whole number"},
        {"one point", [] { writeFile("Select.dat", 517); }, "Select.dat holds one point"},
        {"torn recall",
         [] {
             datafiles::writePlanMode(1, 1);
             writeFile("Route.DAT", 520);
         },
         "Route.DAT is damaged"},
        {"empty recall",
         [] {
             datafiles::writePlanMode(1, 1);
             writeFile("route.dat", 0);
         },
         "Route.DAT holds no point"},
        {"no aircraft file", [] { std::filesystem::remove("db/Aircraft.dat"); },
         "Aircraft.dat was not found under db\\"},
        {"aircraft not there", [] { datafiles::writePlanMode(2, 4); },
         "Aircraft 4 was chosen, but Aircraft.dat holds 1 aircraft"},
        {"aircraft zero", [] { datafiles::writePlanMode(2, 0); }, "Aircraft 0 was chosen"},
        // Positions that no place has, named with their file and point.
        {"latitude 200", [] { spoilDestination([](auto& r) { r.latDegrees = "200"; }); },
         "Select.dat is damaged: point 2 (PVD) has latitude 200 degrees"},
        {"latitude past the pole",
         [] {
             spoilDestination([](auto& r) {
                 r.latDegrees = "90";
                 r.latMinutes = "1";
             });
         },
         "point 2 (PVD) has latitude 90 degrees 1 minutes"},
        {"longitude 181", [] { spoilDestination([](auto& r) { r.lonDegrees = "181"; }); },
         "point 2 (PVD) has longitude 181 degrees"},
        {"negative degrees", [] { spoilDestination([](auto& r) { r.latDegrees = "-5"; }); },
         "point 2 (PVD) has latitude -5 degrees"},
        {"minutes of 60", [] { spoilDestination([](auto& r) { r.lonMinutes = "60"; }); },
         "point 2 (PVD) has longitude minutes of 60"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        goodInputs();
        c.spoil();
        navigate::Plan plan;
        std::string message;
        EXPECT_FALSE(navigate::loadPlan(plan, message)) << c.what;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        ProgramRun run = runNavigate({"--log", "-"});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.what;
    }
}

TEST(Inputs, GoodInputsGiveThePointsInOrder) {
    TempDir dir;
    goodInputs();
    navigate::Plan plan;
    std::string message;
    ASSERT_TRUE(navigate::loadPlan(plan, message)) << message;
    EXPECT_TRUE(plan.manual);
    ASSERT_EQ(plan.chosen.size(), 2u);
    EXPECT_EQ(plan.chosen[0].ident, "KBOS");  // the whole identifier of the description
    EXPECT_EQ(plan.chosen[1].ident, "KPVD");
    EXPECT_NEAR(plan.chosen[1].position.lon, -71.4282, 0.001);
    EXPECT_EQ(std::string(plan.inputs.aircraft.nNumber.view()), "N172DM");
}

TEST(Inputs, ARecalledRouteIsFlownOnlyWhenItIsTheLastHandedOver) {
    // VELTARIS leaves "Route.DAT" after a recall until it starts again or an
    // automatic route gets its navaid: a route planned after the recall in
    // the same run, manual or ended with FINISHED, is the one to fly.
    const datafiles::NavaidRecord recalled[] = {
        place("BED", "*LAURENCE G HANSCOM F", "A", 42.47, -71.29),
        place("BTV", "*BURLINGTON INTL", "A", 44.47, -73.15)};
    struct Case {
        const char* what;
        uint16_t mode;
        bool planAfterRecall;
        bool recalled;
    } cases[] = {
        {"the recall", datafiles::kAutomaticRoute, false, true},
        {"an automatic route ended with FINISHED after it", datafiles::kAutomaticRoute, true,
         false},
        {"a manual route after it", datafiles::kManualRoute, true, false},
        {"a manual route from before it", datafiles::kManualRoute, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        goodInputs();
        std::ofstream("Route.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(recalled), sizeof recalled);
        if (c.planAfterRecall) goodInputs();
        datafiles::writePlanMode(c.mode, 1);
        navigate::Plan plan;
        std::string message;
        ASSERT_TRUE(navigate::loadPlan(plan, message)) << message;
        EXPECT_EQ(plan.inputs.recalled, c.recalled);
        EXPECT_EQ(plan.chosen.at(0).ident, c.recalled ? "BED" : "KBOS");
    }
}
