// The program as it is called from outside: dbimport [OPTIONS] TARGET_DIR FILE...

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "../dos/TempDir.h"
#include "ImportSupport.h"
#include "ProgramRun.h"
#include "dos/Stamp.h"

namespace fs = std::filesystem;

TEST(Command, UsageAndHelp) {
    TempDir dir;
    auto none = runDbimport({});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("usage: dbimport [OPTIONS] TARGET_DIR FILE..."), std::string::npos);

    auto help = runDbimport({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--region"), std::string::npos);
    EXPECT_NE(help.out.find("--long-ids=keep|drop"), std::string::npos);
    EXPECT_NE(help.out.find("--replace"), std::string::npos);
    EXPECT_NE(help.out.find("2 on a usage error or a target that holds a database without "
                            "--replace"),
              std::string::npos);

    struct Case {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--frobnicate", "db", "x"}, "unknown option '--frobnicate'"},
        {{"--box", "41,-74,40,-73", "db", "x"}, "--box needs"},
        {{"--box=1,2,3", "db", "x"}, "--box needs"},
        {{"--kinds", "airport,blimp", "db", "x"}, "unknown kind 'blimp'"},
        {{"--max-bad", "lots", "db", "x"}, "--max-bad needs"},
        {{"--long-ids=cut", "db", "x"}, "--long-ids needs keep or drop, not 'cut'"},
        {{"--long-ids"}, "--long-ids needs keep or drop"},
        {{"db"}, "a target directory and at least one file"},
    };
    for (const auto& c : cases) {
        auto r = runDbimport(c.args);
        EXPECT_EQ(r.status, 2) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST(Command, WritesAllLetterFilesBesideOtherFiles) {
    TempDir dir;
    fs::create_directory("db");
    std::ofstream("db/Aircraft.dat") << "keep me";
    std::ofstream("db/7.IDX") << "stale";
    auto r = runDbimport({"--replace", "--region=NY,MA", "db", fixture("apt1000.dat"),
                          fixture("apt1100.dat"), fixture("nav810.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(fs::exists(std::string("db/") + c + ".IDX")) << c;
    // LGA of New York, and its VOR-DME by the airport's state.
    EXPECT_EQ(fs::file_size("db/L.IDX"), 2 * datafiles::kNavaidRecordSize);
    EXPECT_EQ(slurp("db/Aircraft.dat"), "keep me");
    EXPECT_FALSE(fs::exists("db/7.IDX"));  // from an earlier import
    for (const auto& e : fs::directory_iterator("db"))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
    EXPECT_NE(r.out.find("airports"), std::string::npos);
    EXPECT_NE(r.out.find("records"), std::string::npos);
}

TEST(Command, AFailedImportLeavesTheTargetAsItWas) {
    TempDir dir;
    fs::create_directory("db");
    std::ofstream("db/A.IDX") << "old database";
    std::ofstream("notours.txt") << "hello\nworld\n";
    auto r = runDbimport({"--replace", "db", fixture("apt1000.dat"), "notours.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("notours.txt: not a recognised format"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("db is unchanged"), std::string::npos);
    EXPECT_EQ(slurp("db/A.IDX"), "old database");
    EXPECT_FALSE(fs::exists("db/B.IDX"));

    auto missing = runDbimport({"fresh", "no-such-file.dat"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(fs::exists("fresh"));

    std::ofstream("plainfile") << "x";
    auto notDir = runDbimport({"plainfile", fixture("apt1000.dat")});
    EXPECT_EQ(notDir.status, 1);
    EXPECT_NE(notDir.err.find("not a directory"), std::string::npos);
}

TEST(Command, SameDataGivesTheSameFiles) {
    TempDir dir;
    std::vector<std::string> files = {fixture("apt1000.dat"), fixture("nav810.dat"),
                                      fixture("airports.csv")};
    auto a = files, b = files;
    a.insert(a.begin(), "one");
    b.insert(b.begin(), "two");
    ASSERT_EQ(runDbimport(a).status, 0);
    ASSERT_EQ(runDbimport(b).status, 0);
    for (const auto& e : fs::directory_iterator("one")) {
        std::string name = e.path().filename().string();
        EXPECT_EQ(slurp("one/" + name), slurp("two/" + name)) << name;
    }
}

TEST(Command, UnchangedLetterFilesKeepTheirStamps) {
    TempDir dir;
    ASSERT_EQ(runDbimport({"db", fixture("apt1000.dat")}).status, 0);
    dos::Stamp old{static_cast<uint16_t>((2001 - 1980) << 9 | 1 << 5 | 1), 0};
    dos::setFileStamp("db/J.IDX", old);
    dos::setFileStamp("db/L.IDX", old);
    // Again with LGA added: L changes, J does not.
    ASSERT_EQ(
        runDbimport({"--replace", "db", fixture("apt1000.dat"), fixture("apt1100.dat")}).status, 0);
    EXPECT_EQ(dos::fileStamp("db/J.IDX"), old);
    EXPECT_NE(dos::fileStamp("db/L.IDX"), old);
    EXPECT_EQ(fs::file_size("db/L.IDX"), datafiles::kNavaidRecordSize);
}

TEST(Command, LongIdsKeepOrDrop) {
    TempDir dir;
    ASSERT_EQ(runDbimport({"keep", fixture("long-ids.dat")}).status, 0);
    EXPECT_EQ(fs::file_size("keep/G.IDX"), 2 * datafiles::kNavaidRecordSize);
    auto drop = runDbimport({"--long-ids", "drop", "drop", fixture("long-ids.dat")});
    ASSERT_EQ(drop.status, 0) << drop.err;
    EXPECT_EQ(fs::file_size("drop/G.IDX"), datafiles::kNavaidRecordSize);  // GLL as given
    EXPECT_NE(drop.out.find("long id"), std::string::npos);
}

// A database in the target is replaced only on request: a small import
// given by mistake must not take the place of a whole one.
TEST(Command, ADatabaseIsReplacedOnlyWithReplace) {
    TempDir dir;
    ASSERT_EQ(runDbimport({"db", fixture("apt1000.dat"), fixture("nav810.dat")}).status, 0);
    dos::Stamp old{static_cast<uint16_t>((2001 - 1980) << 9 | 1 << 5 | 1), 0};
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator("db")) {
        dos::setFileStamp(e.path().string(), old);
        before[e.path().filename()] = slurp(e.path());
    }
    auto refused = runDbimport({"db", fixture("airports.csv")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("db already holds a database; give --replace"), std::string::npos)
        << refused.err;
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator("db")) {
        EXPECT_EQ(dos::fileStamp(e.path().string()), old) << e.path();
        after[e.path().filename()] = slurp(e.path());
    }
    EXPECT_EQ(after, before);

    // A directory with other files only, or only a digit file, is a target
    // as any other: only letter files make a database.
    fs::create_directory("other");
    std::ofstream("other/Aircraft.dat") << "x";
    EXPECT_EQ(runDbimport({"other", fixture("apt1000.dat")}).status, 0);
    fs::create_directory("digits");
    std::ofstream("digits/1.IDX") << "";
    EXPECT_EQ(runDbimport({"digits", fixture("apt1000.dat")}).status, 2);

    auto replaced = runDbimport({"--replace", "db", fixture("airports.csv")});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(slurp("db/G.IDX"), before["G.IDX"]);
}

// Whatever fails, the status is the 1 that --help promises, and the
// target is as it was: a write beyond a file-size limit (ulimit -f) is the
// run-time error of that write, naming the letter file, with the new files
// removed.
TEST(Command, AFailedWriteEndsWithStatusOneAndLeavesTheTarget) {
    TempDir dir;
    ASSERT_EQ(runDbimport({"db", fixture("apt1100.dat")}).status, 0);
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator("db"))
        before[e.path().filename()] = slurp(e.path());
    // 1 KB: room for the messages, not for the two records of A.IDX.
    std::string cmd = "ulimit -f 1; exec " + shellQuote(DBIMPORT_PROGRAM) + " --replace db " +
                      shellQuote(fixture("apt1000.dat")) + " " +
                      shellQuote(fixture("apt1100.dat")) + " " + shellQuote(fixture("nav810.dat")) +
                      " >run.out 2>run.err </dev/null";
    int raw = std::system(("bash -c " + shellQuote(cmd)).c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::string err = slurp("run.err");
    EXPECT_NE(err.find("Runtime error 101: write \"db/A.IDX\" (File too large)"), std::string::npos)
        << err;
    EXPECT_NE(err.find("dbimport: import stopped; db is unchanged"), std::string::npos) << err;
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator("db")) after[e.path().filename()] = slurp(e.path());
    EXPECT_EQ(after, before);  // no staging directory either

    // An input that cannot be read at all: the same status.
    auto unreadable = runDbimport({"fresh", "."});
    EXPECT_EQ(unreadable.status, 1);
}
