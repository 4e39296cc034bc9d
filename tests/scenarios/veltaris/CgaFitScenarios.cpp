// Every screen of the shell in CGA (320 x 200), on the demo database: no
// text, button or field reaches out of the window it stands on, and a list
// window leaves the screen as it found it.

#include <gtest/gtest.h>

#include "ShellFixtures.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

// Leads the shell to one screen after another by script, dumps what is drawn there and checks it
// against the window bounds. Each Screen becomes one test of CgaScreens, which runs in a session
// folder with its own copy of the demo database, and outside() turns the dump into a list of
// offending texts that has to be empty. A last test compares screenshots taken before a list is
// opened and after it is cancelled.
struct Screen {
    const char* name;
    std::string script;
};

// The two prefixes stand above kScreens because strings at namespace scope are initialised in the
// order of their definition, and the table's scripts are joined from them.
const std::string kEdit = "click \"NAVAIDS\"\nclick \"EDIT A NAVAID\"\n";
// Enter answers the aircraft chooser that NAVIGATE opens, which is a screen of its own in the
// table.
const std::string kRouteMenu = "click \"NAVIGATE\"\nkey Enter\n";

// The names must stay different from each other once all but letters and digits are dropped,
// because they become the names of the tests.
const Screen kScreens[] = {
    {"main screen", ""},
    {"navaid menu", "click \"NAVAIDS\"\n"},
    {"aircraft menu", "click \"AIRCRAFT\"\n"},
    {"options menu", "click \"OPTIONS\"\n"},
    {"aircraft chooser", "click \"NAVIGATE\"\n"},
    {"route menu", kRouteMenu},
    {"navaid-kind menu", kRouteMenu + "click \"AUTOMATIC ROUTE\"\n"},
    {"selection list with its header panel", kRouteMenu + "click \"MANUAL ROUTE\"\n"},
    {"identifier prompt", kEdit + "click \"ID\"\ntype \"US-0042\"\n"},
    {"name prompt", kEdit + "click \"NAME\"\ntype \"LAURENCE G HANSCOM F\"\n"},
    {"state prompt", kEdit + "click \"STATE\"\ntype \"MA\"\n"},
    {"which one", kEdit + "click \"ID\"\ntype \"BOS\"\nkey Enter\n"},
    {"which one of a name's words", kEdit + "click \"NAME\"\ntype \"BOSTON\"\nkey Enter\n"},
    {"found", kEdit + "click \"NAME\"\ntype \"LAURENCE G HANSCOM F\"\nkey Enter\n"},
    {"not found", kEdit + "click \"ID\"\ntype \"XYZ\"\nkey Enter\n"},
    {"state list", kEdit + "click \"STATE\"\ntype \"MA\"\nkey Enter\n"},
    {"database list", kEdit + "click \"DATABASE\"\n"},
    {"navaid editor", "click \"NAVAIDS\"\nclick \"ADD A NAVAID\"\n"},
    {"frequencies", "click \"NAVAIDS\"\nclick \"ADD A NAVAID\"\nclick \"FREQUENCIES\"\n"},
    {"runways", "click \"NAVAIDS\"\nclick \"ADD A NAVAID\"\nclick \"RUNWAYS\"\n"},
    {"delete a navaid",
     "click \"NAVAIDS\"\nclick \"DELETE A NAVAID\"\nclick \"NAME\"\ntype \"BEVERLY MUNI\"\n"
     "key Enter\nwait 2000\n"},
    {"aircraft editor", "click \"AIRCRAFT\"\nclick \"EDIT AN AIRCRAFT\"\nkey Enter\n"},
    {"cruise ias",
     "click \"AIRCRAFT\"\nclick \"EDIT AN AIRCRAFT\"\nkey Enter\nclick \"CRUISE IAS\"\n"},
    {"new aircraft", "click \"AIRCRAFT\"\nclick \"ADD AN AIRCRAFT\"\n"},
    {"delete an aircraft", "click \"AIRCRAFT\"\nclick \"DELETE AN AIRCRAFT\"\nkey Enter\n"},
    {"setup", "click \"OPTIONS\"\nclick \"SETUP\"\n"},
    {"converter", "click \"CONVERT\"\n"},
    {"weight and balance", "click \"W/B\"\nkey Enter\n"},
    {"saved routes", kRouteMenu + "click \"PREVIOUS ROUTE\"\n"},
};

// What stands outside its window on a dump, one line for each.
std::vector<std::string> outside(const Dump& d) {
    // Texts are measured in the small font, so the result holds for screens drawn with it.
    const kit::BitmapFont* font = kit::SmallFont();
    const int h = kit::FontHeightOf(font);
    std::vector<std::string> out;
    for (const scenario::Frame& f : d.frames) {
        // Both corners belong to the frame, hence the comparisons that allow equality.
        auto inside = [&](int x1, int y1, int x2, int y2) {
            return x1 >= f.x1 && y1 >= f.y1 && x2 <= f.x2 && y2 <= f.y2;
        };
        const std::string where = " outside the frame " + std::to_string(f.x1) + " " +
                                  std::to_string(f.y1) + " " + std::to_string(f.x2) + " " +
                                  std::to_string(f.y2);
        // The last pixel of a text is its start plus its width less one: 30 pixels from x 10 end
        // at 39, which still fits a frame whose x2 is 39.
        for (const scenario::Text& t : f.texts)
            if (!inside(t.x, t.y, t.x + kit::TextWidthIn(font, t.text) - 1, t.y + h - 1))
                out.push_back("text \"" + t.text + "\"" + where);
    }
    return out;
}

class CgaScreens : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
#ifndef DEMO_DATABASE_DIR
        GTEST_SKIP() << "the demo database is not built";
#else
        // Every test works on copies, so a script that deletes a navaid leaves the built database
        // and the other tests alone.
        for (const auto& e : fs::directory_iterator(DEMO_DATABASE_DIR))
            fs::copy_file(e.path(), run.dir() / e.path().filename());
#endif
    }
    Session run;
};

TEST_P(CgaScreens, NothingStandsOutsideItsWindow) {
    auto r = run.run(GetParam().script + "dump screen.txt\n", "cga");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump d = parseDump(run.text("screen.txt"));
    // Confirms that the CGA mode was really in force, without which the bounds below would mean
    // nothing.
    ASSERT_EQ(d.width, 320);
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print each
    // offending text with its frame.
    EXPECT_EQ(outside(d), std::vector<std::string>{});
    // Fields (the text input areas) too.
    for (const Field& f : fieldsOf(d)) {
        // Fields are held to the edges of the 320 x 200 screen, whose last column is 319 and last
        // row 199.
        EXPECT_GE(f.x1, 0);
        EXPECT_LE(f.x2, 319) << f.text;
        EXPECT_LE(f.y2, 199) << f.text;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, CgaScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters and digits here, so "navaid-kind
                             // menu" becomes "navaidkindmenu".
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// The lists of few entries leave the screen as they found it: nothing of
// them stays over W/B and CONVERT after their "CANCEL".
TEST(CgaLists, TheChooserAndWhichOneLeaveNothingBehind) {
#ifndef DEMO_DATABASE_DIR
    GTEST_SKIP() << "the demo database is not built";
#else
    Session run;
    for (const auto& e : fs::directory_iterator(DEMO_DATABASE_DIR))
        fs::copy_file(e.path(), run.dir() / e.path().filename());
    for (const std::string& open :
         {std::string("click \"NAVIGATE\"\n"), kEdit + "click \"ID\"\ntype \"BOS\"\nkey Enter\n"}) {
        SCOPED_TRACE(open);
        // For the second list the EDIT A NAVAID screen is already up in the first screenshot,
        // because CANCEL returns there and not to the main screen. The rest of the script, after
        // kEdit, then opens the list.
        const bool which = open != "click \"NAVIGATE\"\n";
        // The pointer is parked at 0 0 before both screenshots, so that its own picture cannot
        // make them differ.
        auto r = run.run((which ? kEdit : std::string()) + "move 0 0\nscreenshot before.png\n" +
                             (which ? open.substr(kEdit.size()) : open) +
                             "dump open.txt\nclick \"CANCEL\"\nmove 0 0\nscreenshot after.png\n",
                         "cga");
        ASSERT_EQ(r.status, 0) << r.errors;
        const Dump d = parseDump(run.text("open.txt"));
        // Its list shows its entries, within the window.
        EXPECT_EQ(outside(d), std::vector<std::string>{});
        EXPECT_EQ(run.pixels("after.png"), run.pixels("before.png"));
    }
#endif
}

}  // namespace
