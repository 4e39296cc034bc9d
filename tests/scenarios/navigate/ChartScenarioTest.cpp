// The chart on its base map, looked at through screenshots: the Channel in
// water and the land around Paris on the world database, the state line
// between New Hampshire and Vermont on the demo route, the chart as before
// when the map is not installed; the kneeboard's chart page; IMPORT on the
// screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "../../navigate/Fixture.h"
#include "../ScreenshotPixels.h"
#include "DemoRoute.h"
#include "datafiles/RouteFiles.h"

using namespace fixture;
namespace fs = std::filesystem;

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // palette indices
    int at(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

Shot readShot(const std::string& path) {
    Shot s;
    s.pixels = scenario::screenshotPixels(path, &s.width, &s.height);
    return s;
}

constexpr int kWater = 11, kLand = 15, kGrey = 8;

// Where the dump wrote a text: its top-left corner.
bool textAt(const std::string& dump, const std::string& text, int& x, int& y) {
    std::smatch m;
    std::regex line("text (\\d+) (\\d+) \\d+ \"" + text + "\"");
    if (!std::regex_search(dump, m, line)) return false;
    x = std::stoi(m[1]);
    y = std::stoi(m[2]);
    return true;
}

class Chart : public ::testing::Test {
  protected:
    // The screens with a script ending in a screenshot and a dump; `mapped`
    // false runs a copy of the program from a folder without the data
    // folder beside it, as an install without the map would be.
    Shot run(const std::string& script, bool mapped = true, const std::string& mode = "vga") {
        std::ofstream("script.txt") << script << "move 0 0\nscreenshot shot.png\ndump dump.txt\n";
        std::string program = NAVIGATE_PROGRAM;
        if (!mapped) {
            fs::create_directories("bare/bin");
            fs::copy_file(program, "bare/bin/navigate", fs::copy_options::overwrite_existing);
            // Its modules stay within reach: only the data folder is missing.
            fs::path modules = fs::path(program).parent_path().parent_path() / "lib";
            if (fs::exists(modules) && !fs::exists("bare/lib"))
                fs::create_directory_symlink(modules, "bare/lib");
            program = (fs::current_path() / "bare/bin/navigate").string();
        }
        ProgramRun r = runProgram(
            program, {},
            "VELTARIS_DISPLAY=headless VELTARIS_MODE=" + mode + " VELTARIS_SCRIPT=script.txt");
        EXPECT_EQ(r.status, 0) << r.err;
        dump = slurp("dump.txt");
        return readShot("shot.png");
    }
    std::string dump;
};

class DemoChart : public Chart {
  protected:
    void SetUp() override { handOverDemoRoute(); }
    TempDir dir;
};

// The pixels of the base map's lines: grey with the map, paper without.
int mapLinePixels(const Shot& with, const Shot& without, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (with.at(x, y) == kGrey && without.at(x, y) == kLand) ++n;
    return n;
}

}  // namespace

TEST_F(DemoChart, TheStateLineBetweenNewHampshireAndVermont) {
    // Legs of 40 NM: the chain runs by Lebanon (LAH), on the Connecticut
    // River, which is the state line.
    const std::string legs = "key G\nkey Ctrl+Del\ntype \"40\"\nkey Enter\n";
    Shot with = run(legs);
    int lx, ly;
    ASSERT_TRUE(textAt(dump, "LAH", lx, ly)) << dump;
    Shot without = run(legs, false);
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    // West of the navaid, a dotted line: grey pixels with paper between.
    int line = mapLinePixels(with, without, lx - 70, ly - 30, lx - 6, ly + 40);
    EXPECT_GT(line, 15);
    // Without the map the chart is today's: white paper, no water.
    int water = 0;
    for (uint8_t p : without.pixels) water += p == kWater;
    EXPECT_EQ(water, 0);
    for (uint8_t p : with.pixels) water += p == kWater;
    EXPECT_GT(water, 1000);  // the Atlantic, Lake Winnipesaukee, Lake Champlain
}

TEST_F(DemoChart, SmallScreensAndTheImportButton) {
    Shot cga = run("", true, "cga");
    ASSERT_EQ(cga.width, 320);
    EXPECT_NE(dump.find("\"IMPORT\""), std::string::npos);
    int water = 0;
    for (uint8_t p : cga.pixels) water += p == kWater;
    EXPECT_GT(water, 300);

    // IMPORT with the mouse, then with the key: the plan that EXPORT wrote
    // comes back as the next saved route.
    ProgramRun e = runNavigate({"--export", "trip.gpx"});
    ASSERT_EQ(e.status, 0) << e.err;
    run("click \"IMPORT\"\ntype \"trip.gpx\"\nkey Enter\n");
    EXPECT_NE(dump.find("\"Imported trip.gpx as db\\\\Route.001.\""), std::string::npos) << dump;
    run("key I\ntype \"none.fms\"\nkey Enter\n");
    EXPECT_NE(dump.find("\"none.fms was not found.\""), std::string::npos) << dump;
    run("key I\ntype \"trip.gpx\"\nkey Esc\n");
    EXPECT_TRUE(datafiles::routeExists(1));
    EXPECT_FALSE(datafiles::routeExists(2));
    EXPECT_EQ(datafiles::readRouteSummary(1).origin,
              "LAURENCE G HANSCOM ");  // the marker takes a letter
}

TEST_F(DemoChart, TheKneeboardsChartPage) {
    ProgramRun r = runNavigate({"--leg-length", "40", "--log", "plan.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(std::system("pdftoppm -r 50 -png plan.pdf page >/dev/null 2>&1"), 0);
    // The chart follows the log: the first page with water in light blue
    // (Lake Champlain and Winnipesaukee) and the course in magenta, on white.
    std::vector<std::string> pages;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().rfind("page-", 0) == 0) pages.push_back(e.path());
    std::sort(pages.begin(), pages.end());
    ASSERT_GE(pages.size(), 3u);
    size_t chartPage = pages.size();
    for (size_t k = 0; k < pages.size() && chartPage == pages.size(); ++k) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, pages[k].c_str()));
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
        int water = 0, course = 0, white = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            int r8 = rgb[i], g8 = rgb[i + 1], b8 = rgb[i + 2];
            if (r8 > 190 && r8 < 220 && g8 > 220 && g8 < 240 && b8 > 245) ++water;
            if (r8 > 150 && g8 < 60 && b8 > 100 && b8 < 170) ++course;
            if (r8 > 250 && g8 > 250 && b8 > 250) ++white;
        }
        if (water > 50 && course > 50 && white > static_cast<int>(rgb.size() / 3 / 2))
            chartPage = k;
    }
    EXPECT_GE(chartPage, 1u);                // after the log
    EXPECT_LT(chartPage, pages.size() - 1);  // before the radio card
}

class WorldChart : public Chart {
  protected:
    static void SetUpTestSuite() {
        std::string apt = std::string(VELTARIS_SHARED_DIR) + "/data/xplane/apt.dat.gz";
        std::string nav = std::string(VELTARIS_SHARED_DIR) + "/data/xplane/nav.dat.gz";
        if (!fs::exists(apt) || !fs::exists(nav)) return;
        world_ = new TempDir;
        std::string cmd = std::string(DBIMPORT_PROGRAM) + " -q world " + apt + " " + nav;
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        writeSettings("world\\");
        datafiles::addAircraft(cessna172());
    }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }
    void SetUp() override {
        if (!world_) GTEST_SKIP() << "the shared X-Plane data is not at " << VELTARIS_SHARED_DIR;
        fs::current_path(world_->path());
    }
    static TempDir* world_;
};

TempDir* WorldChart::world_ = nullptr;

TEST_F(WorldChart, WaterOverTheChannelAndLandAroundParis) {
    writeHandoff(datafiles::kAutomaticRoute, false,
                 {findPlace("EGLL", true), findPlace("LFPG", true)});
    Shot with = run("");
    Shot without = run("", false);
    int ex, ey, px, py;
    ASSERT_TRUE(textAt(dump, "EGLL", ex, ey)) << dump;
    ASSERT_TRUE(textAt(dump, "LFPG", px, py)) << dump;
    // The chart's middle is the middle of the route's box, 50.24 N 1.04 E:
    // the Channel off Dieppe.
    int cx = (ex + px) / 2 + 6, cy = (ey + py) / 2;
    int water = 0;
    for (int y = cy - 4; y <= cy + 4; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x) water += with.at(x, y) == kWater;
    EXPECT_GE(water, 70);
    EXPECT_EQ(without.at(cx, cy), kLand);
    // Around Charles de Gaulle, 40 pixels each way: land (paper), lines and
    // places, no water.
    int x0 = px - 6, y0 = py + 14;
    int around = 0;
    for (int y = y0 - 40; y <= y0 + 40; ++y)
        for (int x = x0 - 40; x <= x0 + 40; ++x) around += with.at(x, y) == kWater;
    EXPECT_EQ(around, 0);
}
