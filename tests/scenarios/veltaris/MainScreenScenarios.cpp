// The main screen of VELTARIS, driven from outside on the headless screen.

#include <gtest/gtest.h>

#include <cmath>

#include "Scenario.h"
#include "kit/Font.h"

namespace {

using scenario::Dump;
using scenario::parseDump;
using scenario::Session;

int roundHalfAway(double v) {
    return static_cast<int>(std::lround(v));
}

struct Mode {
    const char* name;
    int maxX, maxY;
    const kit::BitmapFont* (*font)();
};

const Mode kModes[] = {
    {"vga", 639, 479, kit::LargeFont},
    {"ega", 639, 349, kit::MiddleFont},
    {"cga", 319, 199, kit::SmallFont},
    {"hercules", 719, 347, kit::MiddleFont},
};

const char* kCaptions[] = {"NAVIGATE", "NAVAIDS", "AIRCRAFT", "W/B", "CONVERT", "OPTIONS"};

class MainScreenModes : public ::testing::TestWithParam<Mode> {};

TEST_P(MainScreenModes, ButtonsTitleAndExitStandWhereTheFormulasPutThem) {
    const Mode& m = GetParam();
    Session run;
    auto r = run.run("dump main.txt\nscreenshot main.png\n", m.name);
    ASSERT_EQ(r.status, 0) << r.errors;
    Dump d = parseDump(run.text("main.txt"));
    ASSERT_EQ(d.width, m.maxX + 1);
    ASSERT_EQ(d.height, m.maxY + 1);
    const int h = kit::FontHeightOf(m.font());
    auto w = [&](const char* t) { return kit::TextWidthIn(m.font(), t); };

    // The six main buttons: a frame each, with a push button on its middle.
    const double column[3] = {0.93, 0.62, 0.31};
    for (int i = 0; i < 6; ++i) {
        int x1 = roundHalfAway(m.maxX - m.maxX * column[i % 3]);
        int y1 = roundHalfAway(i < 3 ? m.maxY - m.maxY * 0.88 : m.maxY - m.maxY * 0.46);
        int x2 = x1 + roundHalfAway(m.maxX * 0.24), y2 = y1 + roundHalfAway(m.maxY * 0.34);
        const scenario::Frame* frame = nullptr;
        for (const auto& f : d.frames)
            for (const auto& b : f.buttons)
                if (b.caption == kCaptions[i]) frame = &f;
        ASSERT_NE(frame, nullptr) << kCaptions[i];
        EXPECT_EQ((std::array{frame->x1, frame->y1, frame->x2, frame->y2}),
                  (std::array{x1, y1, x2, y2}))
            << kCaptions[i];
        double W = x2 - x1, H = y2 - y1;
        const auto& b = frame->buttons[0];
        EXPECT_EQ((std::array{b.x1, b.y1, b.x2, b.y2}),
                  (std::array{x1 + roundHalfAway(W / 4), y1 + roundHalfAway(H / 4),
                              x1 + roundHalfAway(3 * W / 4), y1 + roundHalfAway(3 * H / 4)}))
            << kCaptions[i];
    }

    // EXIT in the bottom right corner.
    const scenario::Frame* exitFrame = nullptr;
    for (const auto& f : d.frames)
        for (const auto& b : f.buttons)
            if (b.caption == "EXIT") exitFrame = &f;
    ASSERT_NE(exitFrame, nullptr);
    EXPECT_EQ((std::array{exitFrame->x1, exitFrame->y1, exitFrame->x2, exitFrame->y2}),
              (std::array{m.maxX - w("SSEXITSS"), m.maxY - h / 2 - h, m.maxX - w("SS"), m.maxY}));
    const auto& exitButton = exitFrame->buttons[0];
    EXPECT_EQ((std::array{exitButton.x1, exitButton.y1, exitButton.x2, exitButton.y2}),
              (std::array{exitFrame->x1, exitFrame->y1, exitFrame->x1 + w("SSEXITSS"),
                          exitFrame->y1 + h / 2 + h}));
    const scenario::Text* exitCaption = d.text("EXIT");
    ASSERT_NE(exitCaption, nullptr);
    EXPECT_EQ(exitCaption->x, exitFrame->x1 + (w("SEXITS") - w("EXIT")) / 2);
    EXPECT_EQ(exitCaption->y, exitFrame->y1 + h / 4);

    // The title in the title font, yellow, centred on the red band.
    const scenario::Text* title = d.text("VELTARIS  ver. 2.3");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->colour, 14);
    EXPECT_EQ(title->x, m.maxX / 2 - kit::TextWidthIn(kit::TitleFont(), "VELTARIS  ver. 2.3") / 2);
    EXPECT_EQ(title->y, m.maxY / 2 - 19 / 2);
    int width = 0;
    auto px = run.pixels("main.png", &width);
    ASSERT_EQ(width, m.maxX + 1);
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * width + x]; };
    int bandX1 = roundHalfAway(m.maxX - m.maxX * 0.93),
        bandX2 = roundHalfAway(m.maxX - m.maxX * 0.07);
    int bandY1 = m.maxY / 2 - h, bandY2 = m.maxY / 2 + h;
    EXPECT_EQ(at(bandX1, bandY1), 4);
    EXPECT_EQ(at(bandX2, bandY2), 4);
    EXPECT_NE(at(bandX1, bandY1 - 1), 4);
    EXPECT_NE(at(bandX2, bandY2 + 1), 4);
    EXPECT_NE(at(bandX1 - 1, bandY1), 4);
    EXPECT_NE(at(bandX2 + 1, bandY2), 4);
}

INSTANTIATE_TEST_SUITE_P(Modes, MainScreenModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainScreen, APressReleasedOutsideAMainButtonDoesNothing) {
    Session run;
    run.touch("N.IDX");  // a database, so that NAVAIDS passes its check
    Dump first = parseDump([&] {
        run.run("dump main.txt\n");
        return run.text("main.txt");
    }());
    std::string script = "screenshot before.png\n";
    for (const char* caption : kCaptions) {
        const scenario::Button* b = first.button(caption);
        ASSERT_NE(b, nullptr);
        script += "move " + std::to_string((b->x1 + b->x2) / 2) + " " +
                  std::to_string((b->y1 + b->y2) / 2) + "\ndown\nmove 5 470\nup\n";
    }
    script += "dump after.txt\nscreenshot after.png\n";
    auto r = run.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(run.pixels("after.png"), run.pixels("before.png"));
    Dump after = parseDump(run.text("after.txt"));
    EXPECT_EQ(after.frames.size(), first.frames.size());
}

TEST(MainScreen, ARouteFileLeftFromAnEarlierRunIsErasedAtStartUp) {
    for (const char* name : {"route.dat", "Route.DAT", "ROUTE.DAT"}) {
        Session run;
        run.touch(name, "stale plan");
        run.touch("Temp.dat", "kept");
        auto r = run.run("dump main.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_FALSE(run.exists(name)) << name;
        EXPECT_TRUE(run.exists("Temp.dat"));
        EXPECT_TRUE(run.exists("main.txt"));
    }
}

TEST(MainScreen, WithoutADatabaseNavigateAndNavaidsShowTheMessageForFiveSeconds) {
    for (const char* caption : {"NAVIGATE", "NAVAIDS"}) {
        Session run;
        auto r = run.run(std::string("screenshot before.png\ndump before.txt\nclick \"") + caption +
                         "\"\ndump box.txt\nwait 4999\ndump still.txt\nwait 1\n"
                         "dump after.txt\nscreenshot after.png\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        Dump before = parseDump(run.text("before.txt"));
        Dump box = parseDump(run.text("box.txt"));
        ASSERT_EQ(box.frames.size(), before.frames.size() + 1) << caption;
        const scenario::Frame& top = box.frames.back();
        const int maxX = 639, maxY = 479, h = 12;
        int width = kit::TextWidthIn(kit::LargeFont(), "SSAirport Database Not FoundSS");
        EXPECT_EQ((std::array{top.x1, top.y1, top.x2, top.y2}),
                  (std::array{maxX / 2 - width / 2, maxY / 2 - 2 * h, maxX / 2 - width / 2 + width,
                              maxY / 2 - 2 * h + 4 * h}));
        ASSERT_EQ(top.texts.size(), 2u);
        EXPECT_EQ(top.texts[0].text, "Airport Database Not Found");
        EXPECT_EQ(top.texts[0].y, maxY / 2 - h);
        EXPECT_EQ(top.texts[0].colour, 15);
        EXPECT_EQ(top.texts[1].text, "Please Check Your Setup");
        EXPECT_EQ(top.texts[1].y, maxY / 2);
        EXPECT_EQ(top.texts[1].x,
                  maxX / 2 - kit::TextWidthIn(kit::LargeFont(), "Please Check Your Setup") / 2);
        EXPECT_EQ(parseDump(run.text("still.txt")).frames.size(), box.frames.size());
        // Then the main screen is back exactly as it was.
        EXPECT_EQ(parseDump(run.text("after.txt")).frames.size(), before.frames.size());
        EXPECT_EQ(run.pixels("after.png"), run.pixels("before.png")) << caption;
    }
}

TEST(MainScreen, OnTheHeadlessScreenWithoutAScriptItEndsAtItsFirstWait) {
    Session run;
    run.touch("route.dat", "stale plan");
    auto r = run.run("", "vga", {}, {"VELTARIS_SCRIPT="});
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_FALSE(run.exists("route.dat"));  // the start-up ran
}

TEST(MainScreen, InputDuringTheMessageWaitsForItsEnd) {
    Session run;
    auto r = run.run("click \"NAVIGATE\"\nclick \"EXIT\"\ndump never.txt\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_FALSE(run.exists("never.txt"));
}

TEST(MainScreen, ExitEndsWithStatusZeroAndTheRestOfTheScriptIsNotRun) {
    Session run;
    auto r = run.run("click \"EXIT\"\ndump never.txt\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_FALSE(run.exists("never.txt"));
    // A press on EXIT released elsewhere does not end the program.
    Dump d = parseDump([&] {
        run.run("dump main.txt\n");
        return run.text("main.txt");
    }());
    const scenario::Button* exitButton = d.button("EXIT");
    ASSERT_NE(exitButton, nullptr);
    r = run.run("move " + std::to_string(exitButton->x1 + 3) + " " +
                std::to_string(exitButton->y1 + 3) + "\ndown\nmove 300 10\nup\ndump still.txt\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(run.exists("still.txt"));
}

TEST(MainScreen, WithoutAMouseThePointerIsHiddenAndClicksDoNothing) {
    Session run;
    auto r = run.run("click \"EXIT\"\ndump main.txt\n", "vga", {"/nomouse"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(run.text("main.txt").find(" hidden\n"), std::string::npos);
}

TEST(Failures, AToolkitFatalErrorEndsWithItsCodeAndReport) {
    // A screen too small for the EXIT button's frame.
    Session run;
    auto r = run.run("dump never.txt\n", "20x20");
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.errors,
              "Program aborted. Frame outside the screen\n  Return Error code [00C9-201]\n");
    EXPECT_FALSE(run.exists("never.txt"));
}

TEST(Failures, AScriptLineThatCannotBeCarriedOutEndsWithStatus90) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"dump a.txt\n\n# fine\nfly away\n", "script line 4"},
                          Case{"click \"NOWHERE\"\n", "script line 1"},
                          Case{"dump /no/such/dir/d.txt\n", "script line 1"},
                          Case{"key Hyper\n", "script line 1"}}) {
        Session run;
        auto r = run.run(c.script);
        EXPECT_EQ(r.status, 90) << c.script;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    }
}

TEST(Failures, AnUnknownModeOrAWindowWithoutADisplayIsAClearMessage) {
    Session run;
    auto r = run.run("dump d.txt\n", "svga");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find("VELTARIS_MODE"), std::string::npos);
    r = run.run("dump d.txt\n", "vga", {},
                {"VELTARIS_DISPLAY=window", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find("veltaris: cannot open the window"), std::string::npos) << r.errors;
    EXPECT_FALSE(run.exists("d.txt"));
}

}  // namespace
