// OPTIONS, "DBMERGE": the built merge tool runs under the child's script,
// its merge is on disk afterwards, and the shell's screen comes back.

#include <gtest/gtest.h>

#include "MergeFixtures.h"
#include "Scenario.h"

namespace {

using dbmerge::testing::allLetters;
using dbmerge::testing::DatabaseFiles;
using dbmerge::testing::navaid;
using dbmerge::testing::readRecords;
using dbmerge::testing::stampOn;
namespace fs = std::filesystem;
using scenario::swapFiles;

TEST(OptionsMenu, DbmergeRunsTheMergeToolAndGivesThePointerBackToOptions) {
    scenario::Session run;
    DatabaseFiles current = allLetters(stampOn(2010, 5, 1)), incoming = current;
    current.records["B.IDX"] = {navaid("BOS", "MA", "GENERAL EDWARD LAWRENCE LOGAN INTL")};
    incoming.records["B.IDX"] = {navaid("BOS", "MA", "BOSTON LOGAN INTL")};
    incoming.stamps["B.IDX"] = stampOn(2020, 2, 2);
    dbmerge::testing::writeDatabase(run.dir() / "cur", current);
    dbmerge::testing::writeDatabase(run.dir() / "new", incoming);
    run.touch("child.txt", "type \"cur\"\nkey Tab\ntype \"new\"\nkey F10\nclick \"Update\"\n");
    fs::create_directories(run.dir() / "tmp");
    auto r = run.run(
        "click \"OPTIONS\"\nscreenshot before.png\ndump before.txt\nclick \"DBMERGE\"\n"
        "screenshot after.png\ndump after.txt\n",
        "vga", {},
        {"VELTARIS_CHILD_SCRIPT=child.txt",
         "PATH=" + fs::path(DBMERGE_PROGRAM).parent_path().string(),
         "TMP=" + (run.dir() / "tmp").string()});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(readRecords(run.dir() / "cur/B.IDX").at(0).name.str(), "BOSTON LOGAN INTL");

    // The screen is the screen before the launch, pixel for pixel; the
    // child is recorded, and the pointer is on the OPTIONS button, kept to it.
    EXPECT_EQ(run.pixels("after.png"), run.pixels("before.png"));
    scenario::Dump after = scenario::parseDump(run.text("after.txt"));
    EXPECT_NE(run.text("after.txt").find("child 0 \"" + std::string(DBMERGE_PROGRAM) + "\"\n"),
              std::string::npos);
    const scenario::Button* options = after.button("OPTIONS");
    ASSERT_NE(options, nullptr);
    std::string mouse;
    for (const std::string& line : after.lines)
        if (line.rfind("mouse ", 0) == 0) mouse = line;
    std::istringstream m(mouse.substr(6));
    int x, y, x1, y1, x2, y2;
    std::string word, shown;
    m >> x >> y >> word >> x1 >> y1 >> x2 >> y2 >> shown;
    EXPECT_EQ(shown, "visible");
    // The main button's rectangle holds its caption button.
    EXPECT_LE(x1, options->x1);
    EXPECT_GE(x2, options->x2);
    EXPECT_LE(y1, options->y1);
    EXPECT_GE(y2, options->y2);
    EXPECT_EQ(x, x1);
    EXPECT_EQ(y, y1);
    EXPECT_TRUE(swapFiles(run.dir()).empty());
    EXPECT_TRUE(swapFiles(run.dir() / "tmp").empty());
}

// A VELTARIS copied away from the other programs, with none on PATH: the
// pilot is told for 4 s, and then the screen is as it was.
TEST(OptionsMenu, DbmergeFoundNowhereIsToldForFourSeconds) {
    for (const char* mode : {"vga", "cga"}) {
        scenario::Session run;
        fs::create_directories(run.dir() / "alone");
        fs::copy_file(VELTARIS_PROGRAM, run.dir() / "alone" / "veltaris");
        run.useProgram(run.dir() / "alone" / "veltaris");
        fs::create_directories(run.dir() / "empty");
        auto r = run.run(
            "click \"OPTIONS\"\nscreenshot before.png\nclick \"DBMERGE\"\ndump told.txt\n"
            "wait 3999\ndump still.txt\nwait 1\nscreenshot after.png\n"
            "dump after.txt\n",
            mode, {}, {"PATH=" + (run.dir() / "empty").string()});
        ASSERT_EQ(r.status, 0) << r.errors;
        scenario::Dump told = scenario::parseDump(run.text("told.txt"));
        const scenario::Text* first = told.text("DBMERGE (DbMerge.EXE) was not found");
        const scenario::Text* second = told.text("beside VELTARIS or on PATH.");
        ASSERT_NE(first, nullptr) << run.text("told.txt");
        ASSERT_NE(second, nullptr);
        EXPECT_LT(first->y, second->y);
        // The box stands on the screen, the top frame, whole.
        const scenario::Frame& box = told.frames.back();
        EXPECT_GE(box.x1, 0);
        EXPECT_LE(box.x2, told.width - 1);
        EXPECT_GE(first->x, box.x1);
        EXPECT_NE(run.text("told.txt").find("child 512 \"DbMerge.EXE\"\n"), std::string::npos);
        EXPECT_NE(scenario::parseDump(run.text("still.txt")).text("beside VELTARIS or on PATH."),
                  nullptr);
        EXPECT_EQ(scenario::parseDump(run.text("after.txt")).text("beside VELTARIS or on PATH."),
                  nullptr);
        EXPECT_EQ(run.pixels("after.png"), run.pixels("before.png")) << mode;
    }
}

}  // namespace

namespace {

// With only TMPDIR set (TMP and TEMP unset, as on most Linux desktops) the
// swap file goes there, not into the data folder, while the child runs: a
// stand-in for DBMERGE lists both folders.
TEST(OptionsMenu, TheSwapFileGoesToTmpdirWhenNeitherTmpNorTempIsSet) {
    scenario::Session run;
    const fs::path tmpdir = run.dir() / "tmpdir";
    fs::create_directories(tmpdir);
    // The stand-in DBMERGE stands where VELTARIS runs, which is looked in
    // before the real one beside VELTARIS.
    run.touch("dbmerge",
              "#!/bin/sh\n/bin/ls -a > during-cwd.txt\n/bin/ls -a \"$TMPDIR\" > during-tmpdir.txt\n");
    fs::permissions(run.dir() / "dbmerge", fs::perms::owner_all);
    auto r = run.run("click \"OPTIONS\"\nclick \"DBMERGE\"\ndump after.txt\n", "vga", {},
                     {"TMP=", "TEMP=", "TMPDIR=" + tmpdir.string()});
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_NE(run.text("after.txt").find("child 0 \"dbmerge\""), std::string::npos)
        << run.text("after.txt");
    EXPECT_EQ(run.text("during-cwd.txt").find("$$"), std::string::npos)
        << run.text("during-cwd.txt");
    EXPECT_NE(run.text("during-tmpdir.txt").find(".$$AAAAAA.AAA"), std::string::npos)
        << run.text("during-tmpdir.txt");
    EXPECT_TRUE(swapFiles(run.dir()).empty());
    EXPECT_TRUE(swapFiles(tmpdir).empty());
}

}  // namespace
