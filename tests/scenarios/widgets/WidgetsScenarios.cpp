// The widgets' test screens run as a program, driven by scripts on the
// headless screen as from outside, and read back from their dumps.

#include <gtest/gtest.h>

#include <string>

#include "Scenario.h"
#include "kit/Font.h"

namespace {

using scenario::Dump;
using scenario::parseDump;
using scenario::Session;

// Where the test list of the demo stands on the VGA screen: its frame at
// (79, 20), the box at (40, 40) of the frame, 30 "S" wide, in the large font.
struct ListGeometry {
    int left = 79 + 40, top = 20 + 40;
    int pitch = kit::FontRowHeightOf(kit::LargeFont()) + 3;
    int right = left + 30 * kit::TextWidthIn(kit::LargeFont(), "S") + 2 * 10 + 12 + 2;
    int bottom(int rows) const { return top + pitch * rows + 2; }
    std::string at(int x, int y) const { return std::to_string(x) + " " + std::to_string(y); }
};

// The entry texts of the list's frame (by default the one above the
// desktop), in order.
std::vector<std::string> entriesShown(const Dump& d, size_t frame = 1) {
    std::vector<std::string> shown;
    for (const auto& t : d.frames.at(frame).texts)
        if (t.text.rfind("Entry ", 0) == 0) shown.push_back(t.text);
    return shown;
}

std::vector<std::string> entries(int from, int to) {
    std::vector<std::string> e;
    for (int i = from; i <= to; ++i) e.push_back("Entry " + std::to_string(i));
    return e;
}

TEST(WidgetsScenario, TheTestDialogAnswersKeysAndClicksAndClosesOnOk) {
    Session run;
    auto r = run.run(
        "key Tab\n"  // into "Count"
        "key Ctrl+Del\n"
        "type \"-\"\n"
        "key Tab\n"  // leaving it stores 0; "One" gets the focus
        "key Esc\n"  // and Esc selects it
        "dump keys.txt\n"
        "click 5 5\n"  // outside: a beep of 50 ms, within a longer wait
        "wait 100\n"
        "dump outside.txt\n"
        "click \"OK\"\n"
        "dump closed.txt\n",
        "vga", {"dialog"});
    ASSERT_EQ(r.status, 0) << r.errors;
    Dump keys = parseDump(run.text("keys.txt"));
    ASSERT_EQ(keys.frames.size(), 3u);  // desktop, cover, dialog
    const std::string status = keys.frames.back().texts.back().text;
    EXPECT_EQ(status, "Escape 4 | Cessna | 0 | 1 1 | on");
    const std::string outside = run.text("outside.txt");
    EXPECT_NE(outside.find("\nbeep 2000 50\n"), std::string::npos) << outside;
    EXPECT_EQ(parseDump(run.text("closed.txt")).frames.size(), 1u);
}

TEST(WidgetsScenario, EnterOnTheFocusedButtonPressesAndReleasesIt) {
    Session run;
    // The focus goes back from the first field to CANCEL, then to OK.
    auto r = run.run("key Shift+Tab\nkey Shift+Tab\nmove 5 5\nkey Enter\ndump closed.txt\n", "vga",
                     {"dialog"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(parseDump(run.text("closed.txt")).frames.size(), 1u);
}

TEST(WidgetsScenario, AnEditorTypeDialogShowsTheDialogActiveNotice) {
    Session run;
    auto r =
        run.run("click 5 5\ndump notice.txt\nclick \"OK\"\ndump after.txt\n", "vga", {"editor"});
    ASSERT_EQ(r.status, 0) << r.errors;
    Dump notice = parseDump(run.text("notice.txt"));
    ASSERT_EQ(notice.frames.size(), 5u);  // the notice has a cover of its own
    std::vector<std::string> texts;
    for (const auto& t : notice.frames.back().texts) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ERROR", "Dialog Active, please finish.", "OK"}));
    EXPECT_EQ(run.text("notice.txt").find("beep"), std::string::npos);
    // "OK" is the notice's (the topmost button of that caption).
    EXPECT_EQ(parseDump(run.text("after.txt")).frames.size(), 3u);
}

TEST(WidgetsScenario, APickListPagesScrollsAndPicksByScript) {
    const ListGeometry g;
    const std::string below = g.at(g.right - 6, g.bottom(5) - 12);
    const std::string above = g.at(g.right - 6, g.top + 12);
    const std::string downArrow = g.at(g.right - 6, g.bottom(5) - 4);
    Session run;
    auto r = run.run("click " + below +
                         "\ndump page1.txt\n"
                         "click " +
                         below +
                         "\ndump page2.txt\n"
                         "click " +
                         above +
                         "\ndump page3.txt\n"
                         "click " +
                         above +
                         "\ndump page4.txt\n"
                         "click " +
                         g.at(g.left + 20, g.top + 1 + 2 * g.pitch + 4) +
                         "\n"
                         "dump picked.txt\n"
                         "move " +
                         downArrow +
                         "\ndown\nwait 399\ndump at399.txt\nwait 1\ndump at400.txt\n"
                         "wait 100\ndump at500.txt\nwait 500\nup\ndump held.txt\n",
                     "vga", {"list", "40", "5", "0"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(entriesShown(parseDump(run.text("page1.txt"))), entries(6, 10));
    EXPECT_EQ(entriesShown(parseDump(run.text("page2.txt"))), entries(11, 15));
    EXPECT_EQ(entriesShown(parseDump(run.text("page3.txt"))), entries(6, 10));
    EXPECT_EQ(entriesShown(parseDump(run.text("page4.txt"))), entries(1, 5));
    EXPECT_NE(parseDump(run.text("picked.txt")).text("Picked: Entry 3"), nullptr);
    // Held for a second: one line at the press, one at 400 ms, then every 40
    // ms, seen on the screen as the script's wait goes by.
    EXPECT_EQ(entriesShown(parseDump(run.text("at399.txt"))), entries(2, 6));
    EXPECT_EQ(entriesShown(parseDump(run.text("at400.txt"))), entries(3, 7));
    EXPECT_EQ(entriesShown(parseDump(run.text("at500.txt"))), entries(5, 9));
    EXPECT_EQ(entriesShown(parseDump(run.text("held.txt"))), entries(18, 22));
}

TEST(WidgetsScenario, TwelveEntriesEndOnAFullLastPage) {
    const ListGeometry g;
    const std::string below = g.at(g.right - 6, g.bottom(5) - 12);
    Session run;
    auto r = run.run("click " + below + "\nclick " + below + "\ndump last.txt\n", "vga",
                     {"list", "12", "5", "0"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(entriesShown(parseDump(run.text("last.txt"))), entries(8, 12));
}

TEST(WidgetsScenario, ADropDownPicksIntoItsBox) {
    const ListGeometry g;
    const int lineBottom = g.top + kit::FontRowHeightOf(kit::LargeFont()) + 5;
    Session run;
    auto r = run.run("click " + g.at(g.right - 6, g.top + 5) +
                         "\ndump open.txt\n"
                         "click " +
                         g.at(g.left + 20, lineBottom + 1 + g.pitch + g.pitch / 2) +
                         "\ndump picked.txt\n",
                     "vga", {"list", "9", "1", "1"});
    ASSERT_EQ(r.status, 0) << r.errors;
    Dump open = parseDump(run.text("open.txt"));
    ASSERT_EQ(open.frames.size(), 3u);
    const auto& drop = open.frames.back();
    EXPECT_EQ(drop.y1, lineBottom);
    EXPECT_EQ(drop.y2 - drop.y1, 4 * g.pitch + 2);
    Dump picked = parseDump(run.text("picked.txt"));
    ASSERT_EQ(picked.frames.size(), 2u);
    EXPECT_EQ(entriesShown(picked), entries(2, 2));  // in the one-line box
    EXPECT_NE(picked.text("Picked: Entry 2"), nullptr);
}

TEST(WidgetsScenario, AListInADialogIsReachedAndPickedByKeys) {
    Session run;
    // The focus starts on the list; the note field is Tab away from it.
    auto r = run.run(
        "key Down\nkey PgDn\nkey Down\ndump moved.txt\n"
        "key Enter\ndump picked.txt\n"
        "key Tab\ntype \" 172\"\nkey Shift+Tab\nkey Home\nkey Enter\ndump first.txt\n"
        "click \"OK\"\ndump closed.txt\n",
        "vga", {"picker", "40", "6"});
    ASSERT_EQ(r.status, 0) << r.errors;
    Dump moved = parseDump(run.text("moved.txt"));
    ASSERT_EQ(moved.frames.size(), 3u);  // desktop, cover, dialog
    EXPECT_EQ(entriesShown(moved, 2), entries(2, 7));
    EXPECT_EQ(parseDump(run.text("picked.txt")).frames.back().texts.back().text,
              "Enter 2 | Entry 7");
    Dump first = parseDump(run.text("first.txt"));
    EXPECT_EQ(first.frames.back().texts.back().text, "Enter 2 | Entry 1");
    EXPECT_NE(run.text("first.txt").find("\"Cessna 172\""), std::string::npos);
    EXPECT_EQ(parseDump(run.text("closed.txt")).frames.size(), 1u);
}

TEST(WidgetsScenario, AnAreaThatCarriesNoListEndsTheProgramWithError540) {
    struct Case {
        const char* button;
        const char* message;
    } cases[] = {{"ROW", "Pick Item not found"}, {"ARROW", "Pick Menu not found"}};
    for (const Case& c : cases) {
        Session run;
        auto r =
            run.run(std::string("click \"") + c.button + "\"\ndump never.txt\n", "vga", {"broken"});
        EXPECT_EQ(r.status, 540 & 0xFF) << c.button;
        EXPECT_NE(r.errors.find(std::string("Program aborted. ") + c.message), std::string::npos)
            << r.errors;
        EXPECT_NE(r.errors.find("  Return Error code [021C-540]"), std::string::npos) << r.errors;
        EXPECT_FALSE(run.exists("never.txt"));
    }
}

}  // namespace
