#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <random>

#include "CrashHarness.h"
#include "DirectorySnapshot.h"
#include "Fixtures.h"
#include "PassPerFile.h"
#include "TempDir.h"
#include "datafiles/DatabaseCommit.h"
#include "dos/RuntimeError.h"
#include "dos/Stamp.h"
#include "idxsort/DatabaseResort.h"

namespace fs = std::filesystem;
using datafiles::NavaidRecord;

namespace {

using Database = std::map<std::string, std::vector<NavaidRecord>>;  // file name -> records

void writeDatabase(const Database& db) {
    for (char c = 'A'; c <= 'Z'; ++c) writeLetterFile(std::string(1, c) + ".IDX", {});
    for (const auto& [file, records] : db) writeLetterFile(file, records);
}

using directory_snapshot::Files;

Files snapshot() {
    return directory_snapshot::filesIn(".");
}

std::string runResort() {
    std::FILE* out = std::tmpfile();
    idxsort::resortDatabase(out);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

std::string alphabetLines() {
    std::string s;
    for (char c = 'A'; c <= 'Z'; ++c) s += std::string(1, c) + "\n";
    return s;
}

}  // namespace

TEST(DatabaseResort, MovesRecordsToTheirFileAndKeepsTheRest) {
    TempDir dir;
    NavaidRecord aaa = makeNavaid("AAA", "PROPER"), digit = makeNavaid("9AA", "DIGIT IN A"),
                 bbb = makeNavaid("BBB", "B IN A"), lower = makeNavaid("bcd", "LOWER IN B"),
                 b22 = makeNavaid("B22", "PROPER"), empty = makeNavaid("", "EMPTY ID IN B"),
                 axx = makeNavaid("AXX", "A IN X"), xxx = makeNavaid("XXX", "PROPER"),
                 sign = makeNavaid("-X", "SIGN IN X"), one = makeNavaid("1ZZ", "PROPER"),
                 aqq = makeNavaid("aQQ", "A IN 1"), oneSign = makeNavaid("#1", "SIGN IN 1"),
                 seven = makeNavaid("7AB", "7 IN 1");
    writeDatabase({{"A.IDX", {aaa, digit, bbb}},
                   {"B.IDX", {lower, b22, empty}},
                   {"X.IDX", {sign, axx, xxx}},
                   {"1.IDX", {aqq, one, oneSign, seven}}});

    // The digit files that exist are read after Z.
    EXPECT_EQ(runResort(), alphabetLines() + "1\n");

    EXPECT_EQ(ids(readLetterFile("A.IDX")), (std::vector<std::string>{"AAA", "AXX", "aQQ"}));
    EXPECT_EQ(ids(readLetterFile("B.IDX")), (std::vector<std::string>{"BBB", "bcd", "B22", ""}));
    EXPECT_EQ(ids(readLetterFile("X.IDX")), (std::vector<std::string>{"-X", "XXX"}));
    EXPECT_EQ(ids(readLetterFile("1.IDX")), (std::vector<std::string>{"1ZZ", "#1"}));
    // A digit file is made when a record needs it.
    EXPECT_EQ(ids(readLetterFile("7.IDX")), (std::vector<std::string>{"7AB"}));
    EXPECT_EQ(ids(readLetterFile("9.IDX")), (std::vector<std::string>{"9AA"}));
    EXPECT_FALSE(fs::exists("0.IDX"));
    EXPECT_EQ(fileBytes("B.IDX")[517 + 1], 'b');  // the id keeps its case
    size_t count = 0;
    for (const auto& e : fs::directory_iterator(".")) {
        EXPECT_EQ(e.path().extension(), ".IDX") << e.path();  // no rebuilt file is left
        ++count;
    }
    EXPECT_EQ(count, 29u);
}

TEST(DatabaseResort, SortedDatabaseComesOutUnchanged) {
    TempDir dir;
    Database db;
    for (char c = 'A'; c <= 'Z'; c += 3)
        for (int i = 0; i < 5; ++i)
            db[std::string(1, c) + ".IDX"].push_back(
                makeNavaid(std::string(1, c) + std::to_string(i), "N" + std::to_string(i)));
    db["K.IDX"].push_back(makeNavaid("k9", "LOWER STAYS"));
    db["5.IDX"] = {makeNavaid("5AB", "DIGIT"), makeNavaid("+", "SIGN STAYS")};
    db["0.IDX"] = {};
    writeDatabase(db);
    auto before = snapshot();
    runResort();
    EXPECT_EQ(snapshot(), before);
}

TEST(DatabaseResort, LowerCaseLetterFileNamesAreReplacedInPlace) {
    TempDir dir;
    writeDatabase({});
    fs::rename("C.IDX", "c.idx");
    writeLetterFile("D.IDX", {makeNavaid("CCC", "TO C")});
    runResort();
    EXPECT_EQ(ids(readLetterFile("c.idx")), (std::vector<std::string>{"CCC"}));
    EXPECT_FALSE(fs::exists("C.IDX"));
    EXPECT_EQ(fs::file_size("D.IDX"), 0u);
}

TEST(DatabaseResort, TornTailIsDropped) {
    TempDir dir;
    writeDatabase({});
    std::vector<unsigned char> bytes = recordBytes(makeNavaid("EEE", "WHOLE"));
    bytes.resize(517 + 300, 'E');
    writeBytes("E.IDX", bytes.data(), bytes.size());
    runResort();
    EXPECT_EQ(fs::file_size("E.IDX"), 517u);
}

namespace {

// Re-sorts the database in one pass and in a pass per target file, each in a
// fresh directory, and expects the same files from both.
void expectOnePassMatchesPassPerFile(const Database& db, const std::string& context = {}) {
    Files onePass;
    {
        TempDir one;
        writeDatabase(db);
        runResort();
        onePass = snapshot();
    }
    TempDir passPerFile;
    writeDatabase(db);
    std::FILE* sink = std::tmpfile();
    idxsort_reference::resortWithPassPerFile(sink);
    std::fclose(sink);
    EXPECT_EQ(snapshot(), onePass) << context;
}

}  // namespace

// The one pass and the pass per file give the same bytes on a random
// database with misplaced, lower-case, digit-first and empty identifiers,
// some of them in digit files.
TEST(DatabaseResort, MatchesThePassPerFileForm) {
    std::mt19937 rng(26);
    const std::string firsts = "ABCMNXYZabmz09-";
    std::uniform_int_distribution<size_t> pickFirst(0, firsts.size() - 1);
    std::uniform_int_distribution<int> count(0, 40), noise(0, 255), coin(0, 19);
    for (int round = 0; round < 5; ++round) {
        Database db;
        for (char c = 'A'; c <= 'Z'; ++c) {
            auto& records = db[std::string(1, c) + ".IDX"];
            for (int i = count(rng); i > 0; --i) {
                std::string id = coin(rng) == 0 ? "" : std::string(1, firsts[pickFirst(rng)]) + "X";
                NavaidRecord r = makeNavaid(id, std::to_string(noise(rng)));
                r.comments.chars[69] = static_cast<char>(noise(rng));  // bytes behind the length
                records.push_back(r);
            }
        }
        if (coin(rng) < 10) db["0.IDX"].push_back(makeNavaid("BX", "B IN 0"));
        if (coin(rng) < 10) db["3.IDX"].push_back(makeNavaid("-", "SIGN IN 3"));
        expectOnePassMatchesPassPerFile(db, "round " + std::to_string(round));
    }
}

// Large files, mostly in place: long runs of one target, copied whole and
// across the reader's blocks, with misplaced records breaking them up.
TEST(DatabaseResort, MatchesThePassPerFileFormOnLongRuns) {
    std::mt19937 rng(700);
    std::uniform_int_distribution<int> perMille(0, 999), letter(0, 25), count(0, 900);
    Database db;
    for (char c = 'A'; c <= 'Z'; ++c) {
        auto& records = db[std::string(1, c) + ".IDX"];
        int misplaced = c < 'H' ? 5 : c < 'P' ? 50 : 0;  // per mille
        for (int i = count(rng); i > 0; --i) {
            char first = perMille(rng) < misplaced ? static_cast<char>('A' + letter(rng)) : c;
            records.push_back(makeNavaid(std::string(1, first) + "R", std::to_string(i)));
        }
    }
    expectOnePassMatchesPassPerFile(db);
}

using DatabaseResortDeathTest = ::testing::Test;

TEST(DatabaseResortDeathTest, MissingLetterFileStopsBeforeAnythingIsWritten) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    writeDatabase({{"A.IDX", {makeNavaid("QQQ", "TO Q")}}});
    fs::remove("Q.IDX");
    auto before = snapshot();
    EXPECT_EXIT(runResort(), ::testing::ExitedWithCode(2), "Runtime error 2: open \"Q.IDX\"");
    EXPECT_EQ(snapshot(), before);
}

namespace {

using directory_snapshot::letterFilesOf;

void restore(const Files& files) {
    directory_snapshot::restore(".", files);
}

void resortQuietly() {
    std::FILE* sink = std::fopen("/dev/null", "w");
    idxsort::resortDatabase(sink);
    std::fclose(sink);
}

// Misplaced records in letter files and in a digit file, a record that
// needs a digit file not there yet, and a lower-case file name.
Database misplacedDatabase() {
    Database db;
    db["A.IDX"] = {makeNavaid("BAA", "B IN A"), makeNavaid("AAA", "PROPER"),
                   makeNavaid("4AA", "4 IN A")};
    db["M.IDX"] = {makeNavaid("ZMM", "Z IN M"), makeNavaid("-M", "SIGN STAYS")};
    db["2.IDX"] = {makeNavaid("M22", "M IN 2"), makeNavaid("222", "PROPER")};
    return db;
}

}  // namespace

// The crash harness stops the re-sort before each of its disk steps in turn
// (each create, write, flush, rename of a rebuilt file, each step of the
// journal). Whatever the step, the database as the next program opens it is
// exactly the old one or exactly the new one, and the next run leaves the
// new database and nothing else.
TEST(DatabaseResortCrash, ACrashAtAnyStepLeavesTheOldOrTheNewDatabase) {
    TempDir dir(memoryBackedTempBase());
    writeDatabase(misplacedDatabase());
    fs::rename("Q.IDX", "q.idx");
    const Files before = snapshot();
    const int steps = crash_harness::countDiskSteps(resortQuietly);
    const Files after = snapshot();
    ASSERT_GT(steps, 80);  // the creates, writes, flushes and renames of 36 files
    ASSERT_NE(letterFilesOf(after), letterFilesOf(before));
    int old = 0, fresh = 0, journals = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("crash before step " + std::to_string(k) + " of " + std::to_string(steps));
        restore(before);
        ASSERT_EQ(crash_harness::runInChild(resortQuietly, k), -1);
        bool journal = datafiles::commitJournalPresent("");
        journals += journal;
        // Every other time the next re-sort finds the journal itself.
        if (k % 2 == 1 || !journal) {
            datafiles::completeInterruptedCommit("");
            Files letters = letterFilesOf(snapshot());
            bool isOld = letters == letterFilesOf(before), isNew = letters == letterFilesOf(after);
            EXPECT_TRUE(isOld || isNew);
            EXPECT_TRUE(isNew || !journal);  // once the journal stands, the new database
            old += isOld;
            fresh += isNew;
        }
        resortQuietly();
        EXPECT_EQ(snapshot(), after);  // and no rebuilt file or journal left
    }
    EXPECT_GT(old, 50);
    EXPECT_GT(journals, 20);
    EXPECT_GT(fresh, journals / 2);
}

TEST(DatabaseResort, LeftoversOfAnEarlierRunAreRemovedFirst) {
    TempDir dir;
    writeDatabase({{"B.IDX", {makeNavaid("BBB", "PROPER")}}});
    for (const char* name : {"B.IDT", "4.IDT", "COMMIT.TMP"}) writeBytes(name, "junk", 4);
    runResort();
    EXPECT_EQ(ids(readLetterFile("B.IDX")), std::vector<std::string>{"BBB"});
    for (const char* name : {"B.IDT", "4.IDT", "COMMIT.TMP", "4.IDX"})
        EXPECT_FALSE(fs::exists(name)) << name;
}

TEST(DatabaseResortDeathTest, AFailedWriteRemovesTheRebuiltFilesAndKeepsTheDatabase) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    Database db;
    for (int i = 0; i < 40; ++i) db["K.IDX"].push_back(makeNavaid("K" + std::to_string(i), "K"));
    db["K.IDX"].push_back(makeNavaid("AKK", "A IN K"));
    writeDatabase(db);
    const Files before = snapshot();
    // A file-size limit below the size of K.IDT, as ulimit -f sets one.
    auto resortUnderLimit = [] {
        dos::ignoreFileSizeLimitSignal();
        rlimit limit{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        runResort();
    };
    EXPECT_EXIT(resortUnderLimit(), ::testing::ExitedWithCode(101),
                "Runtime error 101: write \"K.IDT\" \\(File too large\\)");
    EXPECT_EQ(snapshot(), before);
}
