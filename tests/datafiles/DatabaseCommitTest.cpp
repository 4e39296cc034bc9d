// The commit journal: carried out whole however much of it was done, and
// refused when it is not one of ours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/DatabaseCommit.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"

namespace fs = std::filesystem;
using namespace datafiles;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

const char* const kJournal =
    "VELTARIS COMMIT JOURNAL\n"
    "rename A.IDT A.IDX\n"
    "rename .stage-7/b.IDX B.IDX\n"
    "erase 7.IDX\n"
    "remove .stage-7\n"
    "end 4\n";

class Commit : public ::testing::Test {
  protected:
    void SetUp() override { liveSettings() = LiveSettings{}; }
    void TearDown() override { liveSettings() = LiveSettings{}; }

    // An old database and the staged files of a new one, with the journal
    // standing: the state after a crash just after the journal was written.
    void interruptedCommit() {
        put("A.IDX", "old a");
        put("b.idx", "old b");
        put("7.IDX", "old 7");
        put("A.IDT", "new a");
        fs::create_directory(".stage-7");
        put(".stage-7/b.IDX", "new b");
        put(std::string(kCommitJournalName), kJournal);
    }
    void expectNewDatabase() {
        EXPECT_EQ(slurp("A.IDX"), "new a");
        EXPECT_EQ(slurp("b.idx"), "new b");  // replaced under its own name
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"A.IDX", "b.idx"}));
    }
    TempDir dir;
};

TEST_F(Commit, AJournalIsCarriedOutHoweverFarItGot) {
    // Stopped before any rename, after the first, and after all of them.
    for (int done = 0; done <= 2; ++done) {
        SCOPED_TRACE(done);
        interruptedCommit();
        if (done >= 1) fs::rename("A.IDT", "A.IDX");
        if (done >= 2) fs::rename(".stage-7/b.IDX", "b.idx");
        completeInterruptedCommit("");
        expectNewDatabase();
        completeInterruptedCommit("");  // nothing left to do
        expectNewDatabase();
        for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    }
}

TEST_F(Commit, TheLetterFileOperationsFinishACommitBeforeTheyRead) {
    fs::create_directory("db");
    fs::current_path("db");
    writeLetterFile("N.IDT", {makeNavaid("NEW", "NEW")});
    writeLetterFile("N.IDX", {makeNavaid("OLD", "OLD")});
    put(std::string(kCommitJournalName), "VELTARIS COMMIT JOURNAL\nrename N.IDT N.IDX\nend 1\n");
    fs::current_path("..");
    liveSettings().dataPath = "db/";
    EXPECT_TRUE(databasePresent());
    EXPECT_FALSE(fs::exists("db/COMMIT.JNL"));
    std::vector<std::string> seen;
    scanLetter('N', [&](char, uint32_t, const NavaidRecord& r) { seen.push_back(r.id.str()); });
    EXPECT_EQ(seen, std::vector<std::string>{"NEW"});
}

TEST_F(Commit, ADraftJournalIsNotActedOn) {
    put("A.IDX", "old a");
    put("A.IDT", "new a");
    put(std::string(kCommitJournalDraftName),
        "VELTARIS COMMIT JOURNAL\nrename A.IDT A.IDX\nend 1\n");
    completeInterruptedCommit("");
    EXPECT_EQ(slurp("A.IDX"), "old a");
}

TEST_F(Commit, ACommitReplacesTheFilesAndLeavesNothingElse) {
    interruptedCommit();
    fs::remove(std::string(kCommitJournalName));
    DatabaseCommit commit("");
    commit.rename("A.IDT", "A.IDX");
    commit.rename(".stage-7/b.IDX", "B.IDX");
    commit.erase("7.IDX");
    commit.removeDirectory(".stage-7");
    commit.commit();
    EXPECT_TRUE(commit.journalStands());
    expectNewDatabase();
}

using CommitDeathTest = Commit;

// A journal that is cut short, or names anything outside the database's
// own files, stops the program and touches nothing.
TEST_F(CommitDeathTest, AJournalThatIsNotOneIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const cases[] = {
        "VELTARIS COMMIT JOURNAL\nrename A.IDT A.IDX\n",                // no end
        "VELTARIS COMMIT JOURNAL\nrename A.IDT A.IDX\nend 1",           // cut in its last line
        "VELTARIS COMMIT JOURNAL\nrename A.IDT A.IDX\nend 2\n",         // a step missing
        "VELTARIS COMMIT JOURNAL\nrename ../A.IDT A.IDX\nend 1\n",      // outside
        "VELTARIS COMMIT JOURNAL\nrename /etc/passwd A.IDX\nend 1\n",   // outside
        "VELTARIS COMMIT JOURNAL\nrename A.IDT Aircraft.dat\nend 1\n",  // not a letter file
        "VELTARIS COMMIT JOURNAL\nerase setup.ovl\nend 1\n",            // not a letter file
        "VELTARIS COMMIT JOURNAL\nremove routes\nend 1\n",              // not a staging folder
        "VELTARIS COMMIT JOURNAL\nrename a/b/c A.IDX\nend 1\n",         // two folders down
        "VELTARIS COMMIT JOURNAL\nrename lnk/A.IDT A.IDX\nend 1\n",     // not a staging folder
        "VELTARIS COMMIT JOURNAL\nmove A.IDT A.IDX\nend 1\n",           // no such step
        "SOMEONE ELSE'S JOURNAL\nrename A.IDT A.IDX\nend 1\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        put("A.IDX", "old a");
        put("A.IDT", "new a");
        put(std::string(kCommitJournalName), text);
        EXPECT_EXIT(completeInterruptedCommit(""), ::testing::ExitedWithCode(100),
                    "Runtime error 100: read \"COMMIT.JNL\" \\(not a whole commit journal");
        EXPECT_EQ(slurp("A.IDX"), "old a");
        EXPECT_EQ(slurp("A.IDT"), "new a");
    }
    // Millions of steps are no journal of ours: refused unread.
    std::string huge = "VELTARIS COMMIT JOURNAL\n";
    for (int i = 0; i < 100000; ++i) huge += "rename A.IDT A.IDX\n";
    put(std::string(kCommitJournalName), huge + "end 100000\n");
    EXPECT_EXIT(completeInterruptedCommit(""), ::testing::ExitedWithCode(100),
                "Runtime error 100: read \"COMMIT.JNL\" \\(larger than any commit journal");
    EXPECT_EQ(slurp("A.IDX"), "old a");
}

}  // namespace
