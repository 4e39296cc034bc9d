// The pop-up menus, the aircraft chooser, the aircraft editor, the setup
// dialog and the converter, driven from outside on the headless screen.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <map>

#include "ShellFixtures.h"

namespace {

using namespace scenario;

// ---- Menus -----------------------------------------------------------

struct MenuCase {
    const char* name;
    std::vector<std::string> captions;
    const char* widthCaption;
    int divisor;
    int across, down;  // main buttons, 1 to 6
    std::string open;  // the script that opens it
};

class Menus : public ::testing::TestWithParam<Mode> {};

TEST_P(Menus, EachMenuStandsWhereItsTableAndTheMainButtonsPutIt) {
    const Mode& m = GetParam();
    const int h = kit::FontHeightOf(m.font());
    auto w = [&](const std::string& t) { return kit::TextWidthIn(m.font(), t); };
    const std::string toRoute = "click \"NAVIGATE\"\nclick \"YES\"\n";
    const MenuCase cases[] = {
        {"navaid",
         {"ADD A NAVAID", "EDIT A NAVAID", "DELETE A NAVAID", "CANCEL"},
         "DELETE A NAVAID",
         15,
         2,
         1,
         "click \"NAVAIDS\"\n"},
        {"aircraft",
         {"ADD AN AIRCRAFT", "EDIT AN AIRCRAFT", "DELETE AN AIRCRAFT", "CANCEL"},
         "DELETE AN AIRCRAFT",
         18,
         3,
         1,
         "click \"AIRCRAFT\"\n"},
        {"options", {"SETUP", "DBMERGE", "CANCEL"}, "DBMERGE", 5, 6, 6, "click \"OPTIONS\"\n"},
        {"route",
         {"AUTOMATIC ROUTE", "MANUAL ROUTE", "PREVIOUS ROUTE", "CANCEL"},
         "AUTOMATIC ROUTE",
         15,
         1,
         1,
         toRoute},
        {"navaid kind",
         {"ALL NAVAIDS", "VOR ONLY", "CANCEL"},
         "ALL NAVAIDS",
         11,
         1,
         1,
         toRoute + "click \"AUTOMATIC ROUTE\"\n"},
    };
    Session run;
    run.touch("N.IDX");
    run.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
    ASSERT_EQ(run.run("dump main.txt\n", m.name).status, 0);
    const Dump main = parseDump(run.text("main.txt"));
    std::map<int, scenario::Button> mainButton;
    const char* mainCaptions[] = {"NAVIGATE", "NAVAIDS", "AIRCRAFT", "W/B", "CONVERT", "OPTIONS"};
    for (int i = 0; i < 6; ++i) {
        const scenario::Frame* f = nullptr;
        for (const auto& frame : main.frames)
            for (const auto& b : frame.buttons)
                if (b.caption == mainCaptions[i]) f = &frame;
        ASSERT_NE(f, nullptr);
        mainButton[i + 1] = {f->x1, f->y1, f->x2, f->y2, mainCaptions[i]};
    }

    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = run.run(c.open + "dump menu.txt\n", m.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        const Dump d = parseDump(run.text("menu.txt"));
        const int n = static_cast<int>(c.captions.size());
        const int bw = w(std::string(c.widthCaption) + "S");
        const int margin = bw / c.divisor;
        const auto& a = mainButton[c.across];
        const auto& down = mainButton[c.down];
        const int left = (a.x2 - a.x1) / 2 + a.x1 - bw / 2;
        const int top = (down.y2 - down.y1) / 2 + down.y1 - (n * (h / 2 + h)) / 2;
        const std::array<int, 4> rect{left - margin, top - h, left + bw + margin,
                                      n * (h / 2 + h) + top + h + h / 2};
        const scenario::Frame& menu = d.frames.back();
        EXPECT_EQ(rectOf(menu), rect);
        // The pointer keeps to the menu; the options menu to its main button.
        const std::array<int, 4> limits = c.across == 6 ? std::array{a.x1, a.y1, a.x2, a.y2} : rect;
        EXPECT_EQ(limitsOf(d), limits);

        ASSERT_EQ(static_cast<int>(menu.buttons.size()), n);
        for (int i = 0; i < n; ++i) {
            const auto& b = menu.buttons[i];
            EXPECT_EQ(b.caption, c.captions[i]);
            EXPECT_EQ(b.x2 - b.x1, bw);
            EXPECT_EQ(b.y2 - b.y1, h + h / 2);
            EXPECT_EQ(b.x1, menu.buttons[0].x1);
            // Evenly spaced, the closing entry half a line lower.
            if (i > 0) {
                EXPECT_EQ(b.y1 - menu.buttons[i - 1].y1, i == n - 1 ? 2 * h : h + h / 2);
            }
        }
        // The column is centred in the menu.
        EXPECT_LE(std::abs((menu.buttons[0].x1 - rect[0]) - (rect[2] - menu.buttons[0].x2)), 1);
    }
}

TEST_P(Menus, CancelHandsThePointerToTheMenuBelowAndAtLevelOneFreesIt) {
    const Mode& m = GetParam();
    Session run;
    run.touch("N.IDX");
    run.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
    auto r = run.run(
        "click \"NAVIGATE\"\nclick \"YES\"\ndump level1.txt\nclick \"AUTOMATIC ROUTE\"\n"
        "dump level2.txt\nclick \"CANCEL\"\ndump back1.txt\nclick \"CANCEL\"\ndump back0.txt\n",
        m.name);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump level1 = parseDump(run.text("level1.txt"));
    const Dump back1 = parseDump(run.text("back1.txt"));
    const Dump back0 = parseDump(run.text("back0.txt"));
    EXPECT_EQ(limitsOf(back1), rectOf(level1.frames.back()));
    EXPECT_EQ(back1.frames.size(), level1.frames.size());
    EXPECT_EQ(limitsOf(back0), (std::array{0, 0, m.maxX, m.maxY}));
    EXPECT_EQ(back0.button("AUTOMATIC ROUTE"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, Menus, ::testing::Values(kVga, kCga),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The aircraft chooser ---------------------------------------------

TEST(AircraftChooser, WithoutTheAircraftFileAResultBoxSaysSoForFourSeconds) {
    Session run;
    run.touch("N.IDX");
    for (const char* button : {"NAVIGATE", "W/B"}) {
        auto r = run.run(std::string("click \"") + button +
                         "\"\ndump shown.txt\nwait 3999\ndump still.txt\nwait 1\ndump gone.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        for (const char* name : {"shown.txt", "still.txt"}) {
            const Dump d = parseDump(run.text(name));
            EXPECT_NE(d.text("The aircraft data was not found!"), nullptr) << button << name;
            EXPECT_NE(d.text("Please select ADD AN AIRCRAFT to set up an aircraft."), nullptr);
        }
        EXPECT_EQ(parseDump(run.text("gone.txt")).text("The aircraft data was not found!"),
                  nullptr);
    }
}

TEST(AircraftChooser, OneAircraftIsAskedAboutDirectly) {
    struct Case {
        std::string open;
        std::string question;
        std::string afterYes;  // a caption that YES shows, "" for none
    };
    const Case cases[] = {
        {"click \"NAVIGATE\"\n", "Will you be flying N172DM  CESSNA 172?", "AUTOMATIC ROUTE"},
        {"click \"W/B\"\n", "Calculate Weight and Balance for N172DM  CESSNA 172?", ""},
        {"click \"AIRCRAFT\"\nclick \"EDIT AN AIRCRAFT\"\n", "Edit N172DM  CESSNA 172?",
         "CRUISE IAS"},
    };
    Session run;
    run.touch("N.IDX");
    run.touch("Aircraft.dat", bytesOf({aircraft("N172DM", "CESSNA 172")}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        auto r = run.run(c.open + "dump asked.txt\nclick \"YES\"\ndump yes.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const Dump asked = parseDump(run.text("asked.txt"));
        EXPECT_NE(asked.text(c.question), nullptr);
        if (!c.afterYes.empty()) {
            EXPECT_NE(parseDump(run.text("yes.txt")).button(c.afterYes), nullptr);
        }

        r = run.run(c.open + "click \"NO\"\ndump no.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const Dump no = parseDump(run.text("no.txt"));
        EXPECT_EQ(no.text(c.question), nullptr);
        if (!c.afterYes.empty()) {
            EXPECT_EQ(no.button(c.afterYes), nullptr);
        }
    }
    // NO on NAVIGATE frees the pointer; NO on edit keeps it to AIRCRAFT.
    run.run("click \"NAVIGATE\"\nclick \"NO\"\ndump free.txt\n");
    EXPECT_EQ(limitsOf(parseDump(run.text("free.txt"))), (std::array{0, 0, 639, 479}));
}

TEST(AircraftChooser, TwoAircraftAreListedWithTheHeadingOfTheActivity) {
    Session run;
    run.touch("N.IDX");
    run.touch("Aircraft.dat",
              bytesOf({aircraft("N172DM", "CESSNA 172"), aircraft("N161DM", "PIPER PA-28")}));
    struct Case {
        std::string open;
        std::string heading;
    };
    const Case cases[] = {
        {"click \"NAVIGATE\"\n", "Which aircraft will you be flying?"},
        {"click \"W/B\"\n", "Weight and Balance for which aircraft?"},
        {"click \"AIRCRAFT\"\nclick \"EDIT AN AIRCRAFT\"\n", "Please select an aircraft"},
        {"click \"AIRCRAFT\"\nclick \"DELETE AN AIRCRAFT\"\n", "Please select an aircraft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        auto r = run.run(c.open + "dump list.txt\nclick \"CANCEL\"\ndump cancelled.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const Dump list = parseDump(run.text("list.txt"));
        const scenario::Text* heading = list.text(c.heading);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->colour, 14);
        EXPECT_NE(list.text("N172DM  CESSNA 172"), nullptr);
        EXPECT_NE(list.text("N161DM  PIPER PA-28"), nullptr);
        EXPECT_EQ(rectOf(list.frames.back()), (std::array{159, 159, 480, 320}));
        EXPECT_EQ(limitsOf(list), (std::array{159, 159, 480, 320}));
        EXPECT_EQ(parseDump(run.text("cancelled.txt")).text(c.heading), nullptr);
    }
    // Picking the second aircraft on NAVIGATE leads to the route menu.
    Dump list = parseDump(run.text("list.txt"));
    auto r = run.run(
        "click \"NAVIGATE\"\nclick " + std::to_string(list.text("N161DM  PIPER PA-28")->x + 5) +
        " " + std::to_string(list.text("N161DM  PIPER PA-28")->y + 3) + "\ndump picked.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(parseDump(run.text("picked.txt")).button("AUTOMATIC ROUTE"), nullptr);
    // On W/B the pick hands on to the calculator with the pointer free.
    r = run.run("click \"W/B\"\nclick " + std::to_string(list.text("N161DM  PIPER PA-28")->x + 5) +
                " " + std::to_string(list.text("N161DM  PIPER PA-28")->y + 3) + "\ndump wb.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump wb = parseDump(run.text("wb.txt"));
    EXPECT_EQ(wb.text("Weight and Balance for which aircraft?"), nullptr);
    EXPECT_EQ(limitsOf(wb), (std::array{0, 0, 639, 479}));
}

TEST(AircraftChooser, DeletingTheOnlyAircraftRemovesTheFile) {
    Session run;
    run.touch("N.IDX");
    run.touch("aircraft.DAT", bytesOf({aircraft("N1", "CUB")}));
    auto r = run.run(
        "click \"AIRCRAFT\"\nclick \"DELETE AN AIRCRAFT\"\ndump asked.txt\nclick \"YES\"\n"
        "click \"CANCEL\"\nclick \"NAVIGATE\"\ndump navigate.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(parseDump(run.text("asked.txt")).text("Delete N1  CUB?"), nullptr);
    EXPECT_FALSE(run.exists("aircraft.DAT"));
    EXPECT_NE(parseDump(run.text("navigate.txt")).text("The aircraft data was not found!"),
              nullptr);
}

TEST(AircraftChooser, DeletingOneOfThreeMovesTheLaterOnesDown) {
    Session run;
    const auto a = aircraft("N1", "ONE"), b = aircraft("N2", "TWO"), c = aircraft("N3", "THREE");
    run.touch("Aircraft.dat", bytesOf({a, b, c}));
    auto r = run.run("dump main.txt\n");
    // The list rows: pick "N2  TWO" by its text, then YES; NO keeps all.
    r = run.run("click \"AIRCRAFT\"\nclick \"DELETE AN AIRCRAFT\"\ndump list.txt\n");
    const Dump list = parseDump(run.text("list.txt"));
    const scenario::Text* row = list.text("N2  TWO");
    ASSERT_NE(row, nullptr);
    const std::string pick =
        "click " + std::to_string(row->x + 5) + " " + std::to_string(row->y + 3);
    r = run.run("click \"AIRCRAFT\"\nclick \"DELETE AN AIRCRAFT\"\n" + pick + "\nclick \"NO\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(run.text("Aircraft.dat"), bytesOf({a, b, c}));
    r = run.run("click \"AIRCRAFT\"\nclick \"DELETE AN AIRCRAFT\"\n" + pick +
                "\ndump asked.txt\nclick \"YES\"\ndump after.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(parseDump(run.text("asked.txt")).text("Delete N2  TWO?"), nullptr);
    EXPECT_EQ(run.text("Aircraft.dat"), bytesOf({a, c}));
    // The aircraft menu stays, the pointer kept to the AIRCRAFT button.
    const Dump after = parseDump(run.text("after.txt"));
    EXPECT_NE(after.button("ADD AN AIRCRAFT"), nullptr);
    EXPECT_EQ(limitsOf(after), (std::array{441, 57, 594, 220}));
}

}  // namespace
