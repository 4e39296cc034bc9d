// The keyboard on the main screen and in the pop-up menus, driven from
// outside on the headless screen: nothing shows until the first key, the
// focus starts on NAVIGATE and moves by the arrows and Tab, Enter and Space
// press, Esc closes a menu, and the mouse alone sees the screens as before.

#include <gtest/gtest.h>

#include "ShellFixtures.h"

namespace {

using namespace scenario;

// A focused button's face is white where an unfocused one is grey.
constexpr int kFocusedFace = 15;
constexpr int kFace = 7;

const char* const kMainButtons[] = {"NAVIGATE", "NAVAIDS", "AIRCRAFT", "W/B",
                                    "CONVERT",  "OPTIONS", "EXIT"};

class Keyboard : public ::testing::TestWithParam<Mode> {
  protected:
    // Runs the script with a screenshot and a dump at its end.
    Dump run(const std::string& script) {
        auto r = session.run(script + "screenshot shot.png\ndump shot.txt\n", GetParam().name);
        EXPECT_EQ(r.status, 0) << r.errors;
        pixels = session.pixels("shot.png", &width);
        return parseDump(session.text("shot.txt"));
    }
    // Whether the button shows the focus: no grey left on it, white instead.
    bool hasFocus(const Dump& d, const std::string& caption) const {
        // The topmost button of that caption: menus stack their CANCELs.
        const Button* b = nullptr;
        for (auto f = d.frames.rbegin(); f != d.frames.rend() && !b; ++f)
            for (const Button& x : f->buttons)
                if (x.caption == caption) b = &x;
        EXPECT_NE(b, nullptr) << caption;
        if (!b || width == 0) return false;
        const int height = static_cast<int>(pixels.size()) / width;
        int grey = 0, white = 0;
        for (int y = b->y1; y <= b->y2 && y < height; ++y)
            for (int x = b->x1; x <= b->x2 && x < width; ++x) {
                const int p = pixels[static_cast<size_t>(y) * width + x];
                grey += p == kFace;
                white += p == kFocusedFace;
            }
        EXPECT_GT(grey + white, 0) << caption;
        return grey == 0 && white > 0;
    }
    // The captions among `captions` whose buttons have the focus.
    template <typename Captions>
    std::vector<std::string> focused(const Dump& d, const Captions& captions) const {
        std::vector<std::string> out;
        for (const auto& c : captions)
            if (hasFocus(d, c)) out.emplace_back(c);
        return out;
    }

    Session session;
    std::vector<uint8_t> pixels;
    int width = 0;
};

using Names = std::vector<std::string>;

TEST_P(Keyboard, TheMouseAloneSeesTheScreensAsBefore) {
    // A menu opened by the mouse marks no entry.
    Dump menu = run("click \"AIRCRAFT\"\n");
    EXPECT_TRUE(
        focused(menu, Names{"ADD AN AIRCRAFT", "EDIT AN AIRCRAFT", "DELETE AN AIRCRAFT", "CANCEL"})
            .empty());
    // Menus opened and closed: every pixel of the main screen as it was.
    Dump back =
        run("move 0 0\nscreenshot first.png\nclick \"AIRCRAFT\"\nclick \"CANCEL\"\n"
            "click \"OPTIONS\"\nclick \"CANCEL\"\nmove 0 0\n");
    EXPECT_TRUE(focused(back, kMainButtons).empty());
    EXPECT_TRUE(pixels == session.pixels("first.png"));
}

// The first key starts on NAVIGATE and already acts there.
TEST_P(Keyboard, KeysMoveTheFocusAlongTheRowsBetweenThemAndRound) {
    const std::pair<const char*, const char*> cases[] = {
        {"key Right", "NAVAIDS"},
        {"key Left", "NAVIGATE"},
        {"key Down", "W/B"},
        {"key Up", "NAVIGATE"},
        {"key Right\nkey Right\nkey Right", "AIRCRAFT"},  // the row ends at AIRCRAFT
        {"key Right\nkey Down\nkey Left", "W/B"},
        {"key Down\nkey Right\nkey Right\nkey Right", "EXIT"},
        {"key Right\nkey Right\nkey Down\nkey Down", "EXIT"},
        {"key Shift+Tab\nkey Up", "OPTIONS"},
        {"key Tab", "NAVAIDS"},
        {"key Shift+Tab", "EXIT"},
        {"key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab", "EXIT"},
        {"key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab", "NAVIGATE"},
    };
    for (const auto& [keys, expected] : cases) {
        Dump d = run(std::string("move 0 0\n") + keys + "\n");
        EXPECT_EQ(focused(d, kMainButtons), Names{expected}) << keys;
    }
}

TEST_P(Keyboard, EnterOrSpacePressesAndTheFocusStaysOnItsButtonAfterTheMenu) {
    // Enter on AIRCRAFT opens its menu with the focus on its first entry.
    const Names entries{"ADD AN AIRCRAFT", "EDIT AN AIRCRAFT", "DELETE AN AIRCRAFT", "CANCEL"};
    Dump d = run("key Right\nkey Right\nkey Enter\n");
    ASSERT_NE(d.button("CANCEL"), nullptr);
    EXPECT_EQ(focused(d, entries), Names{"ADD AN AIRCRAFT"});
    d = run("key Right\nkey Right\nkey Enter\nkey Down\n");
    EXPECT_EQ(focused(d, entries), Names{"EDIT AN AIRCRAFT"});
    d = run("key Right\nkey Right\nkey Enter\nkey Up\n");  // round to the closing entry
    EXPECT_EQ(focused(d, entries), Names{"CANCEL"});
    d = run("key Right\nkey Right\nkey Enter\nkey Tab\nkey Tab\nkey Shift+Tab\n");
    EXPECT_EQ(focused(d, entries), Names{"EDIT AN AIRCRAFT"});

    // Esc closes it as CANCEL does; the focus is still on AIRCRAFT.
    for (const char* close : {"key Esc", "key Up\nkey Enter", "key Up\ntype \" \""}) {
        d = run(std::string("key Right\nkey Right\ntype \" \"\n") + close + "\n");
        EXPECT_EQ(d.button("CANCEL"), nullptr) << close;
        EXPECT_EQ(limitsOf(d), (std::array{0, 0, GetParam().maxX, GetParam().maxY})) << close;
        EXPECT_EQ(focused(d, kMainButtons), Names{"AIRCRAFT"}) << close;
    }

    // Enter as the first key presses NAVIGATE: without a database it says so.
    d = run("key Enter\n");
    EXPECT_NE(d.text("Airport Database Not Found"), nullptr);

    // An entry pressed by Enter acts: without an aircraft file, the chooser
    // of EDIT AN AIRCRAFT says so.
    d = run("key Right\nkey Right\nkey Enter\nkey Down\nkey Enter\n");
    EXPECT_NE(d.text("The aircraft data was not found!"), nullptr);

    // A menu opened by the mouse: the first key starts on its first entry.
    d = run("click \"OPTIONS\"\nkey Down\n");
    EXPECT_EQ(focused(d, Names{"SETUP", "DBMERGE", "CANCEL"}), Names{"DBMERGE"});
    EXPECT_TRUE(focused(d, Names{"NAVIGATE", "OPTIONS"}).empty());
}

// The navaid menu's selection list has no FINISHED: its place is passed over.
TEST_P(Keyboard, TheFocusPassesOverAnEntryLeftOut) {
    session.touch("N.IDX");
    const Names entries{"ID", "NAME", "STATE", "DATABASE", "CANCEL"};
    Dump d = run("key Right\nkey Enter\nkey Down\nkey Enter\n");
    ASSERT_NE(d.button("DATABASE"), nullptr);
    ASSERT_EQ(d.button("FINISHED"), nullptr);
    EXPECT_EQ(focused(d, entries), Names{"ID"});
    d = run("key Right\nkey Enter\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Down\n");
    EXPECT_EQ(focused(d, entries), Names{"CANCEL"});
}

INSTANTIATE_TEST_SUITE_P(Modes, Keyboard, ::testing::Values(kVga, kCga),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
