// The screens of the navigation program driven by scripts on the headless
// screen, over the demo database: the views, a leg's altitude and the
// route's wind, the leg length, saving, exporting and printing, a route
// with no chain, and inputs that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "../../navigate/Fixture.h"
#include "DemoRoute.h"
#include "datafiles/RouteFiles.h"

using namespace fixture;

namespace {

class Screens : public ::testing::Test {
  protected:
    void SetUp() override { handOverDemoRoute(); }

    // Runs the screens with the script; the dump the script wrote last.
    std::string run(const std::string& script, int expectStatus = 0) {
        std::ofstream("script.txt") << script << "dump dump.txt\n";
        ProgramRun r = runNavigate({}, "VELTARIS_SCRIPT=script.txt");
        EXPECT_EQ(r.status, expectStatus) << r.err;
        return slurp("dump.txt");
    }

    TempDir dir;
};

}  // namespace

TEST_F(Screens, TheChartTheLogAndTheRadioCard) {
    std::string chart = run("");
    EXPECT_TRUE(shows(chart, "KBED - KBTV   ALL NAVAIDS, LEGS UP TO 80 NM"));
    EXPECT_TRUE(shows(chart, "N172DM  CESSNA 172S SKYHAWK"));
    EXPECT_TRUE(shows(chart, "KBED"));
    EXPECT_TRUE(shows(chart, "KBTV"));
    for (const char* b : {"CHART", "LOG", "RADIO", "ALTITUDE", "WIND", "LEG LENGTH", "SAVE ROUTE",
                          "EXPORT", "PRINT", "EXIT"})
        EXPECT_NE(chart.find("button"), std::string::npos) << b;
    EXPECT_TRUE(std::regex_search(chart, std::regex("\"[0-9]+ LEGS  [0-9]+ NM\"")));

    std::string log = run("click \"LOG\"\n");
    for (const char* head :
         {"FROM", "TO", "FREQ", "TC", "MC", "DIST", "ALT", "TAS", "MH", "GS", "ETE", "FUEL"})
        EXPECT_TRUE(shows(log, head)) << head;
    EXPECT_TRUE(std::regex_search(
        log, std::regex("\"TOTAL [0-9.]+ NM  [0-9]+:[0-9]{2}  FUEL [0-9.]+ GAL")));

    // The keyboard reaches the same views.
    std::string radio = run("key R\n");
    EXPECT_TRUE(shows(radio, "KBED  LAURENCE G HANSCOM F"));
    EXPECT_TRUE(shows(radio, "TOWER"));
    EXPECT_TRUE(shows(radio, "11 111.15 IBED 097T"));
}

TEST_F(Screens, ALegsAltitudeTheWindAndTheLegLength) {
    // The second leg chosen by a click on its row, then ALTITUDE: 6500.
    std::string d =
        run("key L\n"
            "click 100 63\n"
            "click \"ALTITUDE\"\n"
            "type \"6500\"\n"
            "key Enter\n"
            "key Esc\n"
            "key W\n"
            "key Ctrl+Del\n"
            "type \"270/25\"\n"
            "key Enter\n");
    EXPECT_TRUE(shows(d, "6500"));
    EXPECT_TRUE(shows(d, "Wind 270/25 for the whole route."));
    // A leg length the chain can make: 40 NM gives more legs than 80.
    std::string before = run("");
    std::string after =
        run("key G\n"
            "key Backspace\nkey Backspace\n"
            "type \"40\"\n"
            "key Enter\n");
    EXPECT_TRUE(shows(after, "KBED - KBTV   ALL NAVAIDS, LEGS UP TO 40 NM"));
    std::smatch a, b;
    ASSERT_TRUE(std::regex_search(before, b, std::regex("\"([0-9]+) LEGS")));
    ASSERT_TRUE(std::regex_search(after, a, std::regex("\"([0-9]+) LEGS")));
    EXPECT_GT(std::stoi(a[1]), std::stoi(b[1]));
    // A value that is no altitude is said so, and nothing changes.
    for (const char* value : {"high", "4500.5"}) {
        std::string bad =
            run(std::string("key A\nkey Ctrl+Del\ntype \"") + value + "\"\nkey Enter\n");
        EXPECT_TRUE(shows(bad, "An altitude is a whole number of feet from 0 to 50000.")) << value;
    }
}

TEST_F(Screens, SaveExportAndPrint) {
    std::string d =
        run("click \"SAVE ROUTE\"\n"
            "dump saved.txt\n"
            "click \"EXPORT\"\n"
            "key Ctrl+Del\n"
            "type \"plan.gpx\"\n"
            "key Enter\n"
            "dump exported.txt\n"
            "key P\n"
            "key Enter\n");
    // (The dump doubles a backslash.)
    EXPECT_TRUE(shows(slurp("saved.txt"), "Saved as db\\\\Route.001."));
    // The marker takes the place of the last letter of a name of 20.
    EXPECT_EQ(datafiles::readRouteSummary(1).origin, "LAURENCE G HANSCOM ");
    EXPECT_TRUE(shows(slurp("exported.txt"), "Exported to plan.gpx."));
    EXPECT_TRUE(std::filesystem::exists("plan.gpx"));
    EXPECT_TRUE(
        std::regex_search(d, std::regex("\"Printed to KBED-KBTV.pdf \\([0-9]+ pages\\).\"")));
    EXPECT_TRUE(std::filesystem::exists("KBED-KBTV.pdf"));
    // EXIT ends the program, and the rest of the script is not run.
    std::ofstream("script.txt") << "click \"EXIT\"\ndump never.txt\n";
    EXPECT_EQ(runNavigate({}, "VELTARIS_SCRIPT=script.txt").status, 0);
    EXPECT_FALSE(std::filesystem::exists("never.txt"));
}

TEST_F(Screens, AWindTooStrongAndOutputsThatCannotBeWritten) {
    // A gale on the nose, by the mouse: no ground speed, time or fuel.
    std::string d =
        run("click \"LOG\"\n"
            "click \"WIND\"\n"
            "key Ctrl+Del\n"
            "type \"330/250\"\n"
            "key Enter\n");
    EXPECT_TRUE(std::regex_search(d, std::regex("\"TOTAL [0-9.]+ NM  cannot be flown: KBED-")))
        << d;
    EXPECT_TRUE(std::regex_search(d, std::regex("\"AT KBTV: cannot be flown: KBED-")));
    EXPECT_TRUE(shows(d, "-"));
    EXPECT_FALSE(std::regex_search(d, std::regex("\"TOTAL [0-9.]+ NM  [0-9]+:")));
    // A folder where the plan and the PDF would go: said, nothing written.
    std::filesystem::create_directory("plan.fms");
    std::filesystem::create_directory("KBED-KBTV.pdf");
    std::string e =
        run("key E\nkey Ctrl+Del\ntype \"plan.fms\"\nkey Enter\ndump exported.txt\n"
            "click \"PRINT\"\nkey Enter\n");
    EXPECT_TRUE(
        shows(slurp("exported.txt"), "plan.fms is a folder, not a file: nothing was written."));
    EXPECT_TRUE(shows(e, "KBED-KBTV.pdf is a folder, not a file: nothing was written."));
    EXPECT_TRUE(std::filesystem::is_empty("plan.fms"));
    EXPECT_TRUE(std::filesystem::is_empty("KBED-KBTV.pdf"));
}

TEST_F(Screens, NoChainOffersTheDirectLegs) {
    writeHandoff(datafiles::kAutomaticRoute, true,
                 {findPlace("KBED", true), findPlace("KBTV", true)});
    std::string d =
        run("key G\nkey Ctrl+Del\ntype \"10\"\nkey Enter\n"
            "dump asked.txt\n"
            "key Y\n");
    std::string asked = slurp("asked.txt");
    EXPECT_TRUE(shows(asked, "Fly the direct legs?")) << asked;
    EXPECT_TRUE(std::regex_search(
        d, std::regex("No chain of navaids joins KBED and KBTV with legs of at most 10 NM")));
    EXPECT_TRUE(shows(d, "1 LEGS  150 NM") ||
                std::regex_search(d, std::regex("\"1 LEGS  1[0-9]{2} NM\"")));
}

TEST_F(Screens, InputsThatCannotBeReadAreShown) {
    std::filesystem::remove("Select.dat");
    std::string d = run("");
    EXPECT_TRUE(shows(d, "THE ROUTE CANNOT BE SHOWN"));
    EXPECT_NE(d.find("Select.dat was not found"), std::string::npos);
    std::ofstream("script.txt") << "key Enter\ndump never.txt\n";
    EXPECT_EQ(runNavigate({}, "VELTARIS_SCRIPT=script.txt").status, 0);
    EXPECT_FALSE(std::filesystem::exists("never.txt"));
}

#ifdef LAUNCH_PROBE_PROGRAM
// Started the way VELTARIS starts it: "Navigate.exe" through runChild,
// found on PATH by its stem, driven by the child's own script.
TEST_F(Screens, StartedAsNavigateExeItSavesARoute) {
    std::string bin = std::filesystem::path(NAVIGATE_PROGRAM).parent_path().string();
    std::ofstream("parent.txt") << "click \"START\"\ndump parent-dump.txt\n";
    std::ofstream("child.txt") << "click \"SAVE ROUTE\"\ndump child-dump.txt\nclick \"EXIT\"\n";
    std::string cmd =
        "env VELTARIS_DISPLAY=headless VELTARIS_SCRIPT=parent.txt VELTARIS_CHILD_SCRIPT=child.txt "
        "PATH=" +
        quote(bin) + ":/usr/bin:/bin " + quote(LAUNCH_PROBE_PROGRAM) +
        " Navigate.exe >run.out 2>run.err </dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp("run.err");
    EXPECT_NE(slurp("parent-dump.txt").find("child 0 \"" + bin + "/navigate\""), std::string::npos)
        << slurp("parent-dump.txt");
    EXPECT_TRUE(shows(slurp("child-dump.txt"), "Saved as db\\\\Route.001."));
    datafiles::RouteSummary s = datafiles::readRouteSummary(1);
    EXPECT_EQ(s.destination, "BURLINGTON INTL");
}
#endif
