// Route planning from NAVIGATE to the navigation program, driven from
// outside on the headless screen: the header panel, "Select.dat" and
// "Temp.dat" as a stand-in navigation program finds them, "FINISHED", the
// erase of "route.dat", and the screen after the return.

#include <gtest/gtest.h>

#include "RouteFixtures.h"
#include "ShellFixtures.h"

namespace {

using namespace scenario;

class RoutePlanning : public ::testing::Test {
  protected:
    void SetUp() override {
        run.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
        writeLetters(run, {{"A.IDX", {navaid("ABC", "ALPHA FIELD", "MA", "A")}},
                           {"D.IDX", {navaid("DEF", "DELTA FIELD", "NH", "A")}},
                           {"G.IDX", {navaid("GHI", "GOLF VOR", "NH", "V")}},
                           {"J.IDX", {navaid("JKL", "JULIET FIELD", "VT", "A")}},
                           {"M.IDX", {navaid("MNO", "MIKE FIELD", "ME", "A")}},
                           {"F.IDX", {far()}}});
    }
    static datafiles::NavaidRecord far() {
        datafiles::NavaidRecord r = navaid("FAR", "FAR FIELD", "CA", "A");
        r.latDegrees = "37";
        r.lonDegrees = "122";
        return r;
    }
    Result plan(const std::string& script) {
        return run.run(script, "vga", {}, {navigator.pathSetting()});
    }
    Session run;
    StandInNavigator navigator{run};
};

TEST_F(RoutePlanning,
       AnAutomaticRouteHandsOverDepartureNavaidAndDestinationAndTheMainScreenComesBack) {
    struct Case {
        const char* kind;
        int vorOnly;
    } cases[] = {{"ALL NAVAIDS", 0}, {"VOR ONLY", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(run.dir() / "starts");
        fs::create_directories(run.dir() / "starts");
        auto r = plan("screenshot main.png\n" + kToRouteMenu + "click \"AUTOMATIC ROUTE\"\n" +
                      "click \"" + c.kind + "\"\n" + byId("ABC") + "dump from.txt\n" + byId("DEF") +
                      "dump to.txt\n" + byId("GHI") + "screenshot back.png\ndump back.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        ASSERT_EQ(navigator.starts(), 1);
        const std::string select = navigator.file(0, "Select.dat");
        EXPECT_EQ(select.size(), 1551u);
        EXPECT_EQ(idsOf(recordsOf(select)), (std::vector<std::string>{"ABC", "GHI", "DEF"}));
        EXPECT_EQ(recordsOf(select)[1].name.str(), "GOLF VOR") << "copied unchanged";
        EXPECT_EQ(planModeOf(navigator.file(0, "Temp.dat")), (PlanMode{1, 1, c.vorOnly}));
        EXPECT_EQ(navigator.directory(0), fs::canonical(run.dir()).string());
        EXPECT_FALSE(navigator.handed(0, "Route.DAT"));

        // The header: each point under the last, each prompt wiped (written
        // again in the panel's face colour) before the next.
        const Dump from = parseDump(run.text("from.txt"));
        const scenario::Frame* panel = frameWithText(from, "SELECT THE AIRPORT TO START FROM");
        ASSERT_NE(panel, nullptr);
        const Dump to = parseDump(run.text("to.txt"));
        panel = frameWithText(to, "SELECT THE AIRPORT TO START FROM");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(textsOf(*panel), (std::vector<std::string>{
                                       "SELECT THE AIRPORT TO START FROM",
                                       "FROM : ABC  ALPHA FIELD, MA",
                                       "SELECT THE AIRPORT TO START FROM",
                                       "SELECT THE DESTINATION AIRPORT",
                                       "  TO : DEF  DELTA FIELD, NH",
                                       "SELECT THE DESTINATION AIRPORT",
                                       "SELECT THE NAVAID TO OVERFLY",
                                   }));
        const int h = 12, maxY = 479;
        const std::vector<Text>& t = panel->texts;
        EXPECT_EQ(std::vector({t[0].colour, t[1].colour, t[2].colour, t[3].colour, t[5].colour}),
                  std::vector({14, 14, 8, 14, 8}));
        EXPECT_EQ(t[1].x, 639 / 2 + 5);
        EXPECT_EQ(t[1].y, 4 * h + maxY / 8);
        EXPECT_EQ(t[4].y, 5 * h + maxY / 8);
        EXPECT_EQ(t[2].y, t[0].y);

        // Back from the navigation program: the main screen as it was, its
        // menus gone and the pointer free.
        EXPECT_EQ(run.pixels("back.png"), run.pixels("main.png"));
        const Dump back = parseDump(run.text("back.txt"));
        EXPECT_EQ(back.frames.size(), 8u) << "the desktop, EXIT and the six main buttons";
        EXPECT_EQ(limitsOf(back), (std::array{0, 0, 639, 479}));
        EXPECT_NE(run.text("back.txt").find("child 0 \""), std::string::npos);
    }
}

TEST_F(RoutePlanning, FinishedIsTakenOnlyOnceTheDestinationIsChosenAndLeavesRouteDatInPlace) {
    // A recalled route first, so that "route.dat" is there; then an
    // automatic route ended with FINISHED, then one completed with its
    // navaid, which erases "route.dat" before the start.
    writeRoute(run, 1,
               {navaid("ABC", "*ALPHA FIELD", "MA", "A"), navaid("DEF", "*DELTA", "NH", "A")});
    const std::string automatic =
        kToRouteMenu + "click \"AUTOMATIC ROUTE\"\nclick \"ALL NAVAIDS\"\n";
    auto r = plan(kToRouteMenu + "click \"PREVIOUS ROUTE\"\nclick \"RECALL\"\n" + automatic +
                  "click \"FINISHED\"\n" + byId("ABC") + "click \"FINISHED\"\ndump early.txt\n" +
                  byId("DEF") + "click \"FINISHED\"\ndump finished.txt\n" + automatic +
                  byId("ABC") + byId("DEF") + byId("GHI"));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(navigator.starts(), 3);
    EXPECT_TRUE(navigator.routeDatPresent(0)) << "the recall";
    EXPECT_NE(frameWithButton(parseDump(run.text("early.txt")), "FINISHED"), nullptr)
        << "before the destination FINISHED does nothing";
    EXPECT_EQ(idsOf(recordsOf(navigator.file(1, "Select.dat"))),
              (std::vector<std::string>{"ABC", "DEF"}));
    EXPECT_TRUE(navigator.routeDatPresent(1));
    EXPECT_EQ(parseDump(run.text("finished.txt")).frames.size(), 8u);
    EXPECT_EQ(idsOf(recordsOf(navigator.file(2, "Select.dat"))),
              (std::vector<std::string>{"ABC", "GHI", "DEF"}));
    EXPECT_FALSE(navigator.routeDatPresent(2));
    EXPECT_FALSE(run.exists("Route.DAT"));
}

TEST_F(RoutePlanning, AManualRouteTakesEveryDestinationInOrderAndFinishedOnlyAfterTheFirst) {
    auto r = plan(kToRouteMenu + "click \"MANUAL ROUTE\"\n" + byId("ABC") +
                  "click \"FINISHED\"\ndump early.txt\n" + byId("DEF") + byId("GHI") + byId("JKL") +
                  byId("MNO") + "dump header.txt\nclick \"FINISHED\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(frameWithButton(parseDump(run.text("early.txt")), "FINISHED"), nullptr);
    ASSERT_EQ(navigator.starts(), 1);
    const std::string select = navigator.file(0, "Select.dat");
    EXPECT_EQ(select.size(), 5u * 517u);
    EXPECT_EQ(idsOf(recordsOf(select)),
              (std::vector<std::string>{"ABC", "DEF", "GHI", "JKL", "MNO"}));
    EXPECT_EQ(planModeOf(navigator.file(0, "Temp.dat")), (PlanMode{2, 1, 0}));
    const Dump header = parseDump(run.text("header.txt"));
    const scenario::Frame* panel = frameWithText(header, "SELECT THE DESTINATION AIRPORT(S)");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textsOf(*panel), (std::vector<std::string>{
                                   "SELECT THE AIRPORT TO START FROM",
                                   "FROM : ABC  ALPHA FIELD, MA",
                                   "SELECT THE AIRPORT TO START FROM",
                                   "SELECT THE DESTINATION AIRPORT(S)",
                                   "  TO : DEF  DELTA FIELD, NH",
                                   "  TO : GHI  GOLF VOR, NH",
                                   "  TO : JKL  JULIET FIELD, VT",
                                   "  TO : MNO  MIKE FIELD, ME",
                               }));
}

TEST_F(RoutePlanning, ARefusedLegWritesNothingAndLeavesTheHeaderAsItWas) {
    auto r = plan(kToRouteMenu + "click \"MANUAL ROUTE\"\n" + byId("ABC") + "dump before.txt\n" +
                  "click \"ID\"\ntype \"FAR\"\nkey Enter\ndump refused.txt\nwait 3000\n" +
                  "dump after.txt\nclick \"FINISHED\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(parseDump(run.text("refused.txt")).text("Distance is greater than 1000 miles."),
              nullptr);
    const Dump before = parseDump(run.text("before.txt"));
    const Dump after = parseDump(run.text("after.txt"));
    const scenario::Frame* a = frameWithText(before, "SELECT THE DESTINATION AIRPORT(S)");
    const scenario::Frame* b = frameWithText(after, "SELECT THE DESTINATION AIRPORT(S)");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(textsOf(*b), textsOf(*a));
    EXPECT_EQ(idsOf(recordsOf(run.text("Select.dat"))), (std::vector<std::string>{"ABC"}));
    EXPECT_EQ(navigator.starts(), 0) << "FINISHED still wants a destination";
}

TEST_F(RoutePlanning, ManualRouteThenCancelLeavesTempDatWithModeTwo) {
    run.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB"), aircraft("N2", "CHAMP")}));
    // The second aircraft, picked from the chooser's list.
    auto r = plan("click \"NAVIGATE\"\ndump chooser.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump chooser = parseDump(run.text("chooser.txt"));
    const Text* second = chooser.text("N2  CHAMP");
    ASSERT_NE(second, nullptr);
    r = plan("click \"NAVIGATE\"\n" + clickOn(*second) + "click \"MANUAL ROUTE\"\n" +
             "click \"CANCEL\"\ndump cancelled.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(planModeOf(run.text("Temp.dat")), (PlanMode{2, 2, 0}));
    EXPECT_FALSE(run.exists("Select.dat"));
    EXPECT_NE(frameWithButton(parseDump(run.text("cancelled.txt")), "MANUAL ROUTE"), nullptr);
    EXPECT_EQ(navigator.starts(), 0);
}

TEST_F(RoutePlanning, ALongManualRouteIsClippedAtThePanelsFootAndStillWrittenWhole) {
    // 40 points: in VGA the panel has room for 28 point lines.
    std::vector<datafiles::NavaidRecord> points;
    std::string script = kToRouteMenu + "click \"MANUAL ROUTE\"\n";
    for (int i = 1; i <= 40; ++i) {
        char id[4];
        std::snprintf(id, sizeof id, "P%02d", i);
        points.push_back(navaid(id, "POINT " + std::to_string(i), "MA", "A"));
        script += byId(id);
    }
    writeLetters(run, {{"P.IDX", points}});
    auto r = plan(script + "dump long.txt\nclick \"FINISHED\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(navigator.starts(), 1);
    EXPECT_EQ(recordsOf(navigator.file(0, "Select.dat")).size(), 40u);

    const Dump d = parseDump(run.text("long.txt"));
    const scenario::Frame* panel = frameWithText(d, "SELECT THE DESTINATION AIRPORT(S)");
    ASSERT_NE(panel, nullptr);
    // The lines from the panel's foot on are not there; the one that the
    // foot cuts shows its upper part.
    for (const Text& t : panel->texts) EXPECT_LT(t.y, panel->y2) << t.text;
    EXPECT_NE(d.text("  TO : P28  POINT 28, MA"), nullptr);
    EXPECT_EQ(d.text("  TO : P30  POINT 30, MA"), nullptr);
    EXPECT_EQ(d.text("  TO : P40  POINT 40, MA"), nullptr);
}

}  // namespace
