// The saved route browser ("PREVIOUS ROUTE") driven from outside on the
// headless screen: its pages, a deletion and the panels after it, the point
// list, the recall into a stand-in navigation program, the keys, and a
// route saved by the real navigation program found there.

#include <gtest/gtest.h>

#include "RouteFixtures.h"
#include "ShellFixtures.h"

namespace {

using namespace scenario;

// Route k: from ORIGIN k to DEST k; the odd ones by VIA k, the even ones
// without a VIA point; a record without a marker in each, which the point
// list leaves out.
std::vector<datafiles::NavaidRecord> routeNumbered(int k) {
    const std::string n = std::to_string(k);
    std::vector<datafiles::NavaidRecord> points = {navaid("O" + n, "*ORIGIN " + n, "MA", "A")};
    if (k % 2 == 1) points.push_back(navaid("V" + n, "!OVIA " + n, "NH", "V"));
    points.push_back(navaid("X" + n, "-HIDDEN", "NH", "N"));
    points.push_back(navaid("D" + n, "*DEST " + n, "VT", "A"));
    return points;
}

// The panels of a dump: their titles in order, and a panel by its title.
std::vector<std::string> titles(const Dump& d) {
    std::vector<std::string> out;
    for (const scenario::Frame& f : d.frames)
        for (const Text& t : f.texts)
            if (t.text.rfind("ROUTE ", 0) == 0) out.push_back(t.text);
    return out;
}

const scenario::Frame* panel(const Dump& d, const std::string& title) {
    const scenario::Frame* f = frameWithText(d, title);
    return f != nullptr && f->texts.front().text == title ? f : nullptr;
}

// A click on the panel's button with that caption (the buttons are frames
// of their own inside the panel).
std::string clickIn(const Dump& d, const std::string& title, const std::string& caption) {
    const scenario::Frame* p = panel(d, title);
    if (p == nullptr) return "# no panel " + title + "\n";
    for (const scenario::Frame& f : d.frames)
        for (const Button& b : f.buttons)
            if (b.caption == caption && b.x1 >= p->x1 && b.x2 <= p->x2 && b.y1 >= p->y1 &&
                b.y2 <= p->y2)
                return "click " + std::to_string((b.x1 + b.x2) / 2) + " " +
                       std::to_string((b.y1 + b.y2) / 2) + "\n";
    return "# no button " + caption + "\n";
}

class RouteBrowsing : public ::testing::Test {
  protected:
    void SetUp() override {
        run.touch("N.IDX");
        run.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
    }
    void saveRoutes(int count) {
        for (int k = 1; k <= count; ++k) writeRoute(run, k, routeNumbered(k));
    }
    // Runs the script in the browser (opened first); dump NAME files as told.
    Result browse(const std::string& script) {
        return run.run(kToRouteMenu + "click \"PREVIOUS ROUTE\"\n" + script, "vga", {},
                       {navigator.pathSetting()});
    }
    Dump dump(const std::string& name) const { return parseDump(run.text(name)); }
    std::string opened() {
        browse("dump page.txt\n");
        return run.text("page.txt");
    }
    Session run;
    StandInNavigator navigator{run};
};

TEST_F(RouteBrowsing, PagesOfFourRoutesWithNextAndPrevPage) {
    struct Case {
        int saved;
        std::vector<std::vector<std::string>> pages;  // first, NEXT, NEXT, PREV
    } cases[] = {
        {5,
         {{"ROUTE 1", "ROUTE 2", "ROUTE 3", "ROUTE 4"},
          {"ROUTE 5"},
          {"ROUTE 5"},
          {"ROUTE 1", "ROUTE 2", "ROUTE 3", "ROUTE 4"}}},
        {3,
         {{"ROUTE 1", "ROUTE 2", "ROUTE 3"},
          {"ROUTE 1", "ROUTE 2", "ROUTE 3"},
          {"ROUTE 1", "ROUTE 2", "ROUTE 3"},
          {"ROUTE 1", "ROUTE 2", "ROUTE 3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        for (int k = 1; k <= 5; ++k) fs::remove(run.dir() / routeFile(k));
        saveRoutes(c.saved);
        auto r = browse(
            "dump 0.txt\nclick \"NEXT PAGE\"\ndump 1.txt\nclick \"NEXT PAGE\"\n"
            "dump 2.txt\nclick \"PREV PAGE\"\ndump 3.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(titles(dump(std::to_string(i) + ".txt")), c.pages[i]) << "page " << i;
    }
    // A panel: its title centred, ORIG, DEST, and VIA only where there is one.
    const Dump first = dump("0.txt");
    const scenario::Frame* one = panel(first, "ROUTE 1");
    const scenario::Frame* two = panel(first, "ROUTE 2");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(textsOf(*one), (std::vector<std::string>{"ROUTE 1", "ORIG: ORIGIN 1", "DEST: DEST 1",
                                                       " VIA: VIA 1"}));
    EXPECT_EQ(textsOf(*two),
              (std::vector<std::string>{"ROUTE 2", "ORIG: ORIGIN 2", "DEST: DEST 2"}));
    const int h = 12;
    EXPECT_EQ(one->texts[1].y, one->y1 + 2 * h);
    EXPECT_EQ(one->texts[3].y, one->y1 + 4 * h);
}

TEST_F(RouteBrowsing, DeletingRouteTwoOfFiveRenumbersTheFilesAndEachPanelKeepsItsRoute) {
    saveRoutes(5);
    std::vector<std::string> saved;
    for (int k = 1; k <= 5; ++k) saved.push_back(run.text(routeFile(k)));
    const Dump page = parseDump(opened());

    auto r = browse(clickIn(page, "ROUTE 2", "DEL") + "dump ask.txt\nclick \"YES\"\n" +
                    "dump deleted.txt\n" + clickIn(page, "ROUTE 3", "VIEW") + "dump view3.txt\n" +
                    "click \"OK\"\n" + clickIn(page, "ROUTE 4", "DEL") + "dump ask4.txt\n" +
                    "click \"YES\"\ndump deleted4.txt\nclick \"NEXT PAGE\"\ndump next.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(dump("ask.txt").text("Delete Route 2?"), nullptr);
    // The panels of the former routes 3 and 4 keep their titles.
    EXPECT_EQ(titles(dump("deleted.txt")),
              (std::vector<std::string>{"ROUTE 1", "ROUTE 3", "ROUTE 4"}));
    // "ROUTE 3" shows the points of the route it shows, now Route.002.
    const Dump view = dump("view3.txt");
    EXPECT_NE(view.text("O3   ORIGIN 3, MA"), nullptr);
    EXPECT_EQ(view.text("O4   ORIGIN 4, MA"), nullptr);
    // "ROUTE 4" deletes the route it shows, the former route 4.
    EXPECT_NE(dump("ask4.txt").text("Delete Route 4?"), nullptr);
    EXPECT_EQ(titles(dump("deleted4.txt")), (std::vector<std::string>{"ROUTE 1", "ROUTE 3"}));
    EXPECT_EQ(run.text(routeFile(1)), saved[0]);
    EXPECT_EQ(run.text(routeFile(2)), saved[2]);
    EXPECT_EQ(run.text(routeFile(3)), saved[4]);
    EXPECT_FALSE(run.exists(routeFile(4)));
    // The next page starts with the route after the last one shown: the
    // former route 5, now route 3.
    const Dump next = dump("next.txt");
    EXPECT_EQ(titles(next), (std::vector<std::string>{"ROUTE 3"}));
    const scenario::Frame* p = panel(next, "ROUTE 3");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->texts[1].text, "ORIG: ORIGIN 5");
}

TEST_F(RouteBrowsing, PrevPageAfterADeleteOnTheSecondPageGoesBackToRouteOne) {
    saveRoutes(9);
    browse("click \"NEXT PAGE\"\ndump page2.txt\n");
    const Dump page2 = dump("page2.txt");
    ASSERT_EQ(titles(page2),
              (std::vector<std::string>{"ROUTE 5", "ROUTE 6", "ROUTE 7", "ROUTE 8"}));
    auto r = browse("click \"NEXT PAGE\"\n" + clickIn(page2, "ROUTE 6", "DEL") +
                    "click \"YES\"\nclick \"PREV PAGE\"\ndump prev.txt\nclick \"NEXT PAGE\"\n"
                    "dump again.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump prev = dump("prev.txt");
    EXPECT_EQ(titles(prev), (std::vector<std::string>{"ROUTE 1", "ROUTE 2", "ROUTE 3", "ROUTE 4"}));
    EXPECT_EQ(panel(prev, "ROUTE 1")->texts[1].text, "ORIG: ORIGIN 1");
    // And forward again: the routes 5 to 8 as the files now stand.
    const Dump again = dump("again.txt");
    EXPECT_EQ(titles(again),
              (std::vector<std::string>{"ROUTE 5", "ROUTE 6", "ROUTE 7", "ROUTE 8"}));
    EXPECT_EQ(panel(again, "ROUTE 6")->texts[1].text, "ORIG: ORIGIN 7");
}

TEST_F(RouteBrowsing, PrevPageActsOnEveryPressAndNextPageOnlyWhenReleasedOverIt) {
    saveRoutes(5);
    const Dump page = parseDump(opened());
    const Button* next = page.button("NEXT PAGE");
    const Button* prev = page.button("PREV PAGE");
    ASSERT_TRUE(next && prev);
    auto pressOff = [](const Button* b) {
        return "move " + std::to_string((b->x1 + b->x2) / 2) + " " +
               std::to_string((b->y1 + b->y2) / 2) + "\ndown\nmove 320 240\nup\n";
    };
    auto r = browse(pressOff(next) + "dump slid.txt\nclick \"NEXT PAGE\"\n" + pressOff(prev) +
                    "dump back.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(titles(dump("slid.txt")).size(), 4u);
    EXPECT_EQ(titles(dump("back.txt")).size(), 4u);
}

TEST_F(RouteBrowsing, ViewListsTheMarkedPointsAndOkClosesOnlyTheList) {
    saveRoutes(2);
    const Dump page = parseDump(opened());
    auto r = browse(clickIn(page, "ROUTE 1", "VIEW") + "dump view.txt\nclick \"OK\"\n" +
                    "dump closed.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump view = dump("view.txt");
    const scenario::Frame& list = view.frames.back();
    EXPECT_EQ(rectOf(list), (std::array{159, 119, 478, 358}));
    std::vector<std::string> points;
    for (const Text& t : list.texts)
        if (t.text != "OK") points.push_back(t.text);
    EXPECT_EQ(points,
              (std::vector<std::string>{"O1   ORIGIN 1, MA", "V1   VIA 1, NH", "D1   DEST 1, VT"}));
    EXPECT_EQ(limitsOf(view), rectOf(list));

    const Dump closed = dump("closed.txt");
    EXPECT_EQ(titles(closed), (std::vector<std::string>{"ROUTE 1", "ROUTE 2"}));
    EXPECT_EQ(mouseAt(closed), (std::array{319, 239}));
    // The pointer keeps to the browser, not to the menus under it.
    const scenario::Frame* window = nullptr;
    for (const scenario::Frame& f : closed.frames)
        if (f.x1 == 639 / 8 && f.y1 == 479 / 8) window = &f;
    ASSERT_NE(window, nullptr);
    const std::array<int, 4> limits = limitsOf(closed);
    EXPECT_GT(limits[0], window->x1);
    EXPECT_LT(limits[2], window->x2);
    EXPECT_GT(limits[1], window->y1);
    EXPECT_LT(limits[3], window->y2);
}

TEST_F(RouteBrowsing, RecallHandsTheSavedRouteAndTheChosenAircraftToTheNavigator) {
    run.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB"), aircraft("N2", "CHAMP")}));
    saveRoutes(3);
    run.run("click \"NAVIGATE\"\ndump chooser.txt\n");
    const Dump chooser = dump("chooser.txt");
    const Text* second = chooser.text("N2  CHAMP");
    ASSERT_NE(second, nullptr);
    const std::string toBrowser =
        "click \"NAVIGATE\"\n" + clickOn(*second) + "click \"PREVIOUS ROUTE\"\n";
    run.run(toBrowser + "dump page.txt\n");
    const Dump page = dump("page.txt");
    auto r = run.run("screenshot main.png\n" + toBrowser + clickIn(page, "ROUTE 2", "RECALL") +
                         "screenshot back.png\ndump back.txt\n",
                     "vga", {}, {navigator.pathSetting()});
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(navigator.starts(), 1);
    EXPECT_EQ(navigator.file(0, "Route.DAT"), run.text(routeFile(2)));
    EXPECT_EQ(idsOf(recordsOf(navigator.file(0, "Route.DAT"))),
              (std::vector<std::string>{"O2", "X2", "D2"}))
        << "the record without a marker too";
    EXPECT_EQ(planModeOf(navigator.file(0, "Temp.dat")), (PlanMode{1, 2, 0}));
    EXPECT_EQ(navigator.directory(0), fs::canonical(run.dir()).string());
    EXPECT_TRUE(navigator.routeDatPresent(0));
    EXPECT_EQ(run.pixels("back.png"), run.pixels("main.png"));
    EXPECT_EQ(dump("back.txt").frames.size(), 8u);
    EXPECT_EQ(limitsOf(dump("back.txt")), (std::array{0, 0, 639, 479}));
}

TEST_F(RouteBrowsing, CancelGoesBackToTheRouteMenuAndWithoutRoutesThereIsNoBrowser) {
    saveRoutes(1);
    auto r = browse("click \"CANCEL\"\ndump cancelled.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump cancelled = dump("cancelled.txt");
    EXPECT_TRUE(titles(cancelled).empty());
    const scenario::Frame* menu = frameWithButton(cancelled, "PREVIOUS ROUTE");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&cancelled.frames.back(), menu);
    EXPECT_EQ(limitsOf(cancelled), rectOf(*menu));
    EXPECT_EQ(mouseAt(cancelled), (std::array{menu->x1 + 5, menu->y1 + 5}));

    fs::remove(run.dir() / routeFile(1));
    r = browse("dump box.txt\nwait 2999\ndump still.txt\nwait 1\ndump gone.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    for (const char* name : {"box.txt", "still.txt"}) {
        const Dump d = dump(name);
        const Text* t = d.text("Routes not found.");
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->colour, 15);
        EXPECT_EQ(t->y, 479 / 2 - 12);
    }
    const Dump gone = dump("gone.txt");
    EXPECT_EQ(gone.text("Routes not found."), nullptr);
    menu = frameWithButton(gone, "PREVIOUS ROUTE");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&gone.frames.back(), menu);
    EXPECT_EQ(limitsOf(gone), rectOf(*menu));
}

TEST_F(RouteBrowsing, TheKeysChooseAPanelAndActOnIt) {
    saveRoutes(5);
    auto r = browse(
        "key Right\nkey v\ndump view2.txt\nkey Esc\nkey Down\nkey d\ndump ask4.txt\nkey y\n"
        "dump deleted.txt\nkey PgDn\ndump next.txt\nkey PgUp\ndump prev.txt\n"
        "key Tab\nkey Enter\ndump view2again.txt\nkey Enter\nkey r\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(dump("view2.txt").text("O2   ORIGIN 2, MA"), nullptr);
    EXPECT_NE(dump("ask4.txt").text("Delete Route 4?"), nullptr);
    EXPECT_EQ(titles(dump("deleted.txt")),
              (std::vector<std::string>{"ROUTE 1", "ROUTE 2", "ROUTE 3"}));
    EXPECT_EQ(titles(dump("next.txt")), (std::vector<std::string>{"ROUTE 4"}));
    EXPECT_EQ(panel(dump("next.txt"), "ROUTE 4")->texts[1].text, "ORIG: ORIGIN 5");
    EXPECT_EQ(titles(dump("prev.txt")),
              (std::vector<std::string>{"ROUTE 1", "ROUTE 2", "ROUTE 3", "ROUTE 4"}));
    // A new page chooses its first panel; Tab the next one.
    EXPECT_NE(dump("view2again.txt").text("O2   ORIGIN 2, MA"), nullptr);
    ASSERT_EQ(navigator.starts(), 1);
    EXPECT_EQ(navigator.file(0, "Route.DAT"), run.text(routeFile(2)));
}

TEST_F(RouteBrowsing, NineHundredNinetyNineRoutesPageToTheLast) {
    saveRoutes(999);
    std::string pages;
    for (int i = 0; i < 250; ++i) pages += "key PgDn\n";
    auto r = browse(pages + "dump last.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(titles(dump("last.txt")),
              (std::vector<std::string>{"ROUTE 997", "ROUTE 998", "ROUTE 999"}));
    EXPECT_EQ(panel(dump("last.txt"), "ROUTE 999")->texts[1].text, "ORIG: ORIGIN 999");
}

#ifdef NAVIGATE_PROGRAM
// The real navigation program, which saves each route it is given under its
// own script: a manual route on the demo database is the first route in the
// browser; recalled, it is saved again as the second; and a manual route
// planned after the recall is flown (and saved) as planned, although the
// recalled "Route.DAT" is still there.
TEST(RouteBrowsingWithNavigate, ARoutePlannedAndSavedIsFoundInTheBrowserAndRecalled) {
    Session run;
    for (const auto& e : fs::directory_iterator(DEMO_DATABASE_DIR))
        fs::copy_file(e.path(), run.dir() / e.path().filename());
    run.touch("child.txt", "click \"SAVE ROUTE\"\n");
    const std::string navigateDir = fs::path(NAVIGATE_PROGRAM).parent_path().string();
    // The first of the demo's aircraft, in the chooser's list; the first
    // place of a "Which one?" list.
    const std::string pick = "click 300 215\n", first = "click 217 212\n";
    const std::string toRouteMenu = "click \"NAVIGATE\"\n" + pick;
    auto r = run.run(toRouteMenu + "click \"MANUAL ROUTE\"\n" + byId("BED") + byId("BTV") + first +
                         "click \"FINISHED\"\ndump back.txt\n" + toRouteMenu +
                         "click \"PREVIOUS ROUTE\"\ndump browser.txt\nclick \"RECALL\"\n" +
                         toRouteMenu + "click \"MANUAL ROUTE\"\n" + byId("BED") + byId("CON") +
                         first + "click \"FINISHED\"\n" + toRouteMenu +
                         "click \"PREVIOUS ROUTE\"\ndump saved.txt\n",
                     "vga", {},
                     {"PATH=" + navigateDir + ":/usr/bin:/bin", "VELTARIS_CHILD_SCRIPT=child.txt"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(run.text("back.txt").find("child 0 \"" + std::string(NAVIGATE_PROGRAM) + "\""),
              std::string::npos);
    const Dump browser = parseDump(run.text("browser.txt"));
    const scenario::Frame* route = panel(browser, "ROUTE 1");
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(textsOf(*route), (std::vector<std::string>{"ROUTE 1", "ORIG: LAURENCE G HANSCOM ",
                                                         "DEST: BURLINGTON INTL"}));
    const Dump saved = parseDump(run.text("saved.txt"));
    EXPECT_EQ(titles(saved), (std::vector<std::string>{"ROUTE 1", "ROUTE 2", "ROUTE 3"}));
    ASSERT_TRUE(panel(saved, "ROUTE 2") && panel(saved, "ROUTE 3"));
    EXPECT_EQ(panel(saved, "ROUTE 2")->texts[2].text, "DEST: BURLINGTON INTL");
    EXPECT_EQ(panel(saved, "ROUTE 3")->texts[2].text, "DEST: CONCORD MUNI");
    EXPECT_TRUE(run.exists("Route.DAT"));
}
#endif

}  // namespace
