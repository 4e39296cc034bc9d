// The saved route browser on the headless screen, in the same process: a
// route file that goes while the browser shows it (another program took
// it), which no script from outside can make happen at the right moment.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "routes/RouteBrowser.h"
#include "shell/MainScreen.h"
#include "shell/Menus.h"
#include "shell/ShellState.h"

namespace {

namespace fs = std::filesystem;
namespace kt = kit::testing;

struct Centre {
    int x = 0, y = 0;
};

// The centres of the buttons with that caption, in the order of the dump.
std::vector<Centre> buttons(const std::string& caption) {
    std::vector<Centre> out;
    std::istringstream dump(kt::Dump());
    for (std::string line; std::getline(dump, line);) {
        int x1, y1, x2, y2;
        if (line.find("\"" + caption + "\"") == std::string::npos ||
            std::sscanf(line.c_str(), " button %d %d %d %d", &x1, &y1, &x2, &y2) != 4)
            continue;
        out.push_back({(x1 + x2) / 2, (y1 + y2) / 2});
    }
    return out;
}

// The dump without its mouse line: what the screen shows.
std::string screenOf(const std::string& dump) {
    std::string out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("mouse ", 0) != 0) out += line + "\n";
    return out;
}

std::vector<std::string> boxLines;
void seenBox(uint32_t ms) {
    boxLines.clear();
    std::istringstream dump(kt::Dump());
    for (std::string line; std::getline(dump, line);) {
        if (line.rfind("frame ", 0) == 0) boxLines.clear();
        const size_t open = line.find('"');
        if (line.rfind("  text ", 0) == 0)
            boxLines.push_back(line.substr(open + 1, line.rfind('"') - open - 1));
    }
    boxLines.push_back(std::to_string(ms) + " ms");
}

class RouteBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        datafiles::liveSettings() = datafiles::LiveSettings{};
        kt::StartHeadless(640, 480);
        kt::OnDelay(seenBox);
        shell::ShellState& s = shell::shellState();
        s = shell::ShellState{};
        s.chosenAircraft = 1;
        shell::drawMainButtons();
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "Route.00" + std::to_string(n);
            writeLetterFile(name, {makeNavaid("BED", "*HANSCOM", "MA"),
                                   makeNavaid("P0" + std::to_string(n), "*PLACE", "VT")});
        }
        shell::openRouteMenu();
        routes::openRouteBrowser();
    }
    void TearDown() override {
        kt::OnDelay(nullptr);
        datafiles::liveSettings() = datafiles::LiveSettings{};
    }
    TempDir dir;
};

TEST_F(RouteBrowser, AnActionOnARouteWhoseFileHasGoneSaysSoAndLeavesTheBrowserAsItWas) {
    ASSERT_TRUE(routes::routeBrowserOpen());
    for (const char* caption : {"DEL", "VIEW", "RECALL"}) {
        SCOPED_TRACE(caption);
        fs::remove("Route.002");
        const std::string before = kt::Dump();
        const kit::Rect limits = kit::MouseLimits();
        const std::vector<Centre> pressed = buttons(caption);
        ASSERT_EQ(pressed.size(), 3u);
        boxLines.clear();
        kt::QueueClick(pressed[1].x, pressed[1].y);
        kt::RunQueued();
        EXPECT_EQ(boxLines, (std::vector<std::string>{"Route 2 was not found.",
                                                      "Nothing was changed.", "3000 ms"}));
        EXPECT_EQ(screenOf(kt::Dump()), screenOf(before));
        EXPECT_EQ(kit::MouseLimits(), limits) << "the pointer still keeps to the browser";
        EXPECT_TRUE(routes::routeBrowserOpen());
        EXPECT_TRUE(fs::exists("Route.003"));
        EXPECT_FALSE(fs::exists("Route.DAT"));
        EXPECT_FALSE(fs::exists("Temp.dat"));
        writeLetterFile("Route.002", {makeNavaid("BED", "*HANSCOM", "MA")});
    }
    kt::QueueKey("Esc");
    kt::RunQueued();
    EXPECT_FALSE(routes::routeBrowserOpen());
}

}  // namespace
