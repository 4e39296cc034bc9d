// The launch as from outside: the probe's script starts DBMERGE, the child
// script drives it to a merge on the headless screen, and the probe's screen
// comes back as it was.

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

TEST(ChildProgram, DbmergeDrivenByTheChildScriptMergesAndTheScreenComesBack) {
    scenario::Session run;
    DatabaseFiles current = allLetters(stampOn(2010, 5, 1)), incoming = current;
    current.records["K.IDX"] = {navaid("KSF", "CA", "SAN FRANCISCO INTL")};
    incoming.records["K.IDX"] = {navaid("KSF", "CA", "SAN FRANCISCO")};
    incoming.stamps["K.IDX"] = stampOn(2020, 2, 2);
    dbmerge::testing::writeDatabase(run.dir() / "cur", current);
    dbmerge::testing::writeDatabase(run.dir() / "new", incoming);
    run.touch("child.txt",
              "dump child-start.txt\ntype \"cur\"\nkey Tab\ntype \"new\"\nkey F10\n"
              "click \"Update\"\n");
    fs::create_directories(run.dir() / "tmp");
    auto r = run.run(
        "move 300 230\nscreenshot before.png\ndump before.txt\nclick \"START\"\n"
        "screenshot after.png\ndump after.txt\n",
        "vga", {"DbMerge.EXE"},
        {"VELTARIS_CHILD_SCRIPT=child.txt",
         "PATH=" + fs::path(DBMERGE_PROGRAM).parent_path().string(),
         "TMP=" + (run.dir() / "tmp").string()});
    ASSERT_EQ(r.status, 0) << r.errors;
    // The child ran headless under its own script, in the probe's directory.
    EXPECT_TRUE(run.exists("child-start.txt"));
    EXPECT_EQ(readRecords(run.dir() / "cur/K.IDX").at(0).name.str(), "SAN FRANCISCO");
    // The screen and the pointer after the return are the screen before.
    EXPECT_EQ(run.pixels("after.png"), run.pixels("before.png"));
    std::string before = run.text("before.txt"), after = run.text("after.txt");
    EXPECT_EQ(after, before + "child 0 \"" + DBMERGE_PROGRAM + "\"\n");
    EXPECT_NE(after.find(" visible\n"), std::string::npos);
    EXPECT_TRUE(swapFiles(run.dir()).empty());
    EXPECT_TRUE(swapFiles(run.dir() / "tmp").empty());
}

TEST(ChildProgram, WithoutAChildScriptTheChildEndsAtOnceAndThePilotIsBack) {
    scenario::Session run;
    fs::create_directories(run.dir() / "tmp");
    auto r = run.run("click \"START\"\ndump after.txt\nclick \"START\"\ndump again.txt\n", "vga",
                     {"DbMerge.EXE"},
                     {"PATH=" + fs::path(DBMERGE_PROGRAM).parent_path().string(),
                      "TMP=" + (run.dir() / "tmp").string()});
    ASSERT_EQ(r.status, 0) << r.errors;
    // The probe's own script did not pass on: dbmerge had none and ended.
    EXPECT_NE(run.text("after.txt").find("child 0 \"" + std::string(DBMERGE_PROGRAM) + "\"\n"),
              std::string::npos);
    EXPECT_NE(run.text("again.txt").find("child 0 "), std::string::npos);
    EXPECT_TRUE(swapFiles(run.dir() / "tmp").empty());
}

}  // namespace
