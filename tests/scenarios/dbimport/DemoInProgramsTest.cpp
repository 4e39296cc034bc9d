// The demo database as the programs meet it: VELTARIS finds it, and DBMERGE
// merges a changed copy of it into it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "datafiles/NavaidRecord.h"
#include "dos/File.h"
#include "dos/Stamp.h"

namespace fs = std::filesystem;

namespace {

class DemoInPrograms : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("demo-programs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void copyDemo(const fs::path& to) {
        fs::copy(DEMO_DATABASE_DIR, to,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Runs a program headless in dir_ with a script; its exit status.
    int run(const char* program, const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        std::string cmd = "cd '" + dir_.string() +
                          "' && VELTARIS_DISPLAY=headless VELTARIS_SCRIPT=script.txt '" + program +
                          "' >out.txt 2>err.txt";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

}  // namespace

#ifdef VELTARIS_PROGRAM
// With the demo database in the current directory, NAVIGATE and NAVAIDS find
// a database: no "Airport Database Not Found" box.
TEST_F(DemoInPrograms, VeltarisFindsTheDatabase) {
    copyDemo(dir_);
    ASSERT_EQ(run(VELTARIS_PROGRAM,
                  "click \"NAVAIDS\"\ndump navaids.txt\nwait 6000\n"
                  "click \"NAVIGATE\"\ndump navigate.txt\nwait 6000\nclick \"EXIT\"\n"),
              0)
        << read(dir_ / "err.txt");
    for (const char* dump : {"navaids.txt", "navigate.txt"}) {
        std::string text = read(dir_ / dump);
        EXPECT_NE(text.find("button"), std::string::npos) << dump;
        EXPECT_EQ(text.find("Airport Database Not Found"), std::string::npos) << dump << text;
    }
}
#endif

#ifdef DBMERGE_PROGRAM
// A new cycle of the demo database with one place changed: DBMERGE shows that
// one record on its compare screen, and Update (F10) writes it in place.
TEST_F(DemoInPrograms, DbmergeTakesAChangedPlace) {
    copyDemo(dir_ / "cur");
    copyDemo(dir_ / "new");
    const std::string kFile = "B.IDX";
    datafiles::NavaidRecord changed;
    {
        dos::File f = dos::File::open((dir_ / "new" / kFile).string());
        ASSERT_GE(f.size(), sizeof changed);
        f.read(&changed, sizeof changed);
        changed.elevation = "9999";
        f.seek(0);
        f.write(&changed, sizeof changed);
    }
    dos::Stamp later = dos::fileStamp((dir_ / "cur" / kFile).string());
    later.date = static_cast<uint16_t>(later.date + (1 << 9));  // a year on
    dos::setFileStamp((dir_ / "new" / kFile).string(), later);

    ASSERT_EQ(run(DBMERGE_PROGRAM,
                  "type \"cur\"\nkey Tab\ntype \"new\"\nkey F10\ndump compare.txt\nkey F10\n"),
              0)
        << read(dir_ / "err.txt");
    std::string compare = read(dir_ / "compare.txt");
    EXPECT_NE(compare.find("COMPARE RECORDS"), std::string::npos) << compare;
    EXPECT_NE(compare.find("ELEV 9999"), std::string::npos) << compare;
    EXPECT_EQ(read(dir_ / "cur" / kFile), read(dir_ / "new" / kFile));
}

// The same database twice: every stamp agrees, nothing is compared or changed.
TEST_F(DemoInPrograms, DbmergeOfAnUnchangedCopyChangesNothing) {
    copyDemo(dir_ / "cur");
    copyDemo(dir_ / "new");
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string name = std::string(1, c) + ".IDX";
        dos::setFileStamp((dir_ / "new" / name).string(),
                          dos::fileStamp((dir_ / "cur" / name).string()));
    }
    std::string before = read(dir_ / "cur" / "K.IDX");
    ASSERT_EQ(run(DBMERGE_PROGRAM, "type \"cur\"\nkey Tab\ntype \"new\"\nkey F10\ndump after.txt\n"),
              0)
        << read(dir_ / "err.txt");
    EXPECT_EQ(read(dir_ / "after.txt").find("COMPARE RECORDS"), std::string::npos);
    EXPECT_EQ(read(dir_ / "cur" / "K.IDX"), before);
}
#endif
