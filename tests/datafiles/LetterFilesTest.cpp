#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "dos/File.h"
#include "dos/HostPath.h"

namespace fs = std::filesystem;
using namespace datafiles;

namespace {

class LetterFiles : public ::testing::Test {
  protected:
    void SetUp() override { liveSettings() = LiveSettings{}; }
    void TearDown() override { liveSettings() = LiveSettings{}; }
    TempDir dir;
};

using Visit = std::tuple<char, uint32_t, std::string>;

std::vector<Visit> visitAll() {
    std::vector<Visit> seen;
    scanAll([&](char c, uint32_t pos, const NavaidRecord& r) {
        seen.emplace_back(c, pos, r.id.str());
    });
    return seen;
}

}  // namespace

TEST_F(LetterFiles, DatabasePresentProbesNSTMOnly) {
    EXPECT_FALSE(databasePresent());
    writeLetterFile("A.IDX", {makeNavaid("AAA", "X")});
    EXPECT_FALSE(databasePresent());
    for (const char* probe : {"n.idx", "S.IDX", "T.idx", "M.IDX"}) {
        writeLetterFile(probe, {});
        EXPECT_TRUE(databasePresent()) << probe;
        fs::remove(probe);
    }
}

TEST_F(LetterFiles, DataPathIsJoinedWithoutSeparator) {
    EXPECT_EQ(letterFilePath('K'), "K.IDX");
    liveSettings().dataPath = "C:\\NAV\\";
    EXPECT_EQ(letterFilePath('K'), "C:\\NAV\\K.IDX");
    fs::create_directory("Db");
    writeLetterFile("Db/m.idx", {});
    liveSettings().dataPath = "db\\";
    EXPECT_TRUE(databasePresent());
    liveSettings().dataPath = "db";  // no backslash: "dbM.IDX" in the parent
    EXPECT_FALSE(databasePresent());
    writeLetterFile("dbM.IDX", {});
    EXPECT_TRUE(databasePresent());
}

TEST_F(LetterFiles, ScanAllVisitsAToZInFileOrderAndCreatesMissingFiles) {
    writeLetterFile("B.IDX", {makeNavaid("B1", "X"), makeNavaid("b2", "X")});
    writeLetterFile("a.idx", {makeNavaid("A1", "X")});
    writeLetterFile("1.IDX", {makeNavaid("1AB", "DIGIT")});
    writeLetterFile("Z.IDX", {makeNavaid("Z1", "X"), makeNavaid("A9", "MISPLACED")});
    std::vector<Visit> expected = {
        {'A', 0, "A1"}, {'B', 0, "B1"}, {'B', 1, "b2"}, {'Z', 0, "Z1"}, {'Z', 1, "A9"}};
    EXPECT_EQ(visitAll(), expected);
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(dos::fileExists(letterFilePath(c))) << c;
    EXPECT_EQ(fs::file_size("C.IDX"), 0u);
    EXPECT_EQ(fs::file_size("1.IDX"), 517u);  // other characters are not touched
}

TEST_F(LetterFiles, ScanReadsAcrossBlocks) {
    std::vector<NavaidRecord> many;
    for (int i = 0; i < 300; ++i) many.push_back(makeNavaid("K", std::to_string(i)));
    writeLetterFile("K.IDX", many);
    std::vector<std::string> names;
    scanLetter('k', [&](char, uint32_t pos, const NavaidRecord& r) {  // "k.IDX" is "K.IDX"
        EXPECT_EQ(r.name.str(), std::to_string(pos));
        names.push_back(r.name.str());
    });
    EXPECT_EQ(names.size(), 300u);
}

// Every letter on a thread of its own, in runs: joined in letter order, the
// runs give what the plain scan visits, across blocks and torn tails, with
// the missing files made and the other characters' files left alone.
TEST_F(LetterFiles, ConcurrentScanGivesEachLetterWholeAndInOrder) {
    std::vector<NavaidRecord> many;
    for (int i = 0; i < 600; ++i) many.push_back(makeNavaid("K" + std::to_string(i % 10), "X"));
    writeLetterFile("K.IDX", many);
    writeLetterFile("a.idx", {makeNavaid("A1", "X")});
    writeLetterFile("1.IDX", {makeNavaid("1AB", "DIGIT")});
    std::vector<unsigned char> torn = recordBytes(makeNavaid("Z1", "X"));
    torn.resize(517 + 200, 0xEE);
    writeBytes("Z.IDX", torn.data(), torn.size());
    std::array<std::vector<std::string>, 26> byLetter;
    std::array<std::thread::id, 26> thread;
    scanAllConcurrently([&](char c, std::span<const NavaidRecord> records) {
        ASSERT_TRUE(c >= 'A' && c <= 'Z');
        if (!byLetter[c - 'A'].empty()) {
            EXPECT_EQ(thread[c - 'A'], std::this_thread::get_id());
        }
        thread[c - 'A'] = std::this_thread::get_id();
        for (const NavaidRecord& r : records) byLetter[c - 'A'].push_back(r.id.str());
    });
    std::vector<Visit> joined;
    for (int k = 0; k < 26; ++k)
        for (size_t i = 0; i < byLetter[k].size(); ++i)
            joined.emplace_back(char('A' + k), uint32_t(i), byLetter[k][i]);
    EXPECT_EQ(joined, visitAll());
    EXPECT_EQ(joined.size(), 602u);
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(dos::fileExists(letterFilePath(c))) << c;
    EXPECT_EQ(fs::file_size("1.IDX"), 517u);
}

TEST_F(LetterFiles, ConcurrentScanThrowsWhatAVisitThrewAfterTheOthersEnd) {
    for (char c : {'C', 'M', 'X'})
        writeLetterFile(std::string(1, c) + ".IDX", {makeNavaid("Q", "X")});
    std::atomic<int> visits{0};
    EXPECT_THROW(scanAllConcurrently([&](char c, std::span<const NavaidRecord>) {
                     ++visits;
                     if (c == 'M') throw std::runtime_error("stop");
                 }),
                 std::runtime_error);
    EXPECT_EQ(visits, 3);  // the others' letters are still read
}

TEST_F(LetterFiles, ReaderPeeksOnlyAtWhatItHasRead) {
    // 300 records: a block of 256, then 44. A peek sees the records after
    // the last one returned within its block, never past it.
    std::vector<NavaidRecord> many;
    for (int i = 0; i < 300; ++i) many.push_back(makeNavaid("K", std::to_string(i)));
    writeLetterFile("K.IDX", many);
    dos::File file = dos::File::openPlain("K.IDX", dos::File::Mode::Read);
    NavaidReader reader(file);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(reader.next());
        int blockEnd = i < 256 ? 256 : 300;
        for (int ahead : {1, 8, 255}) {
            SCOPED_TRACE(std::to_string(i) + " + " + std::to_string(ahead));
            const NavaidRecord* seen = reader.peek(size_t(ahead));
            if (i + ahead < blockEnd) {
                ASSERT_TRUE(seen);
                EXPECT_EQ(seen->name.str(), std::to_string(i + ahead));
            } else {
                EXPECT_FALSE(seen);
            }
        }
    }
    EXPECT_FALSE(reader.next());
}

TEST_F(LetterFiles, TornTailIsIgnoredAndOverwrittenByAppend) {
    std::vector<unsigned char> bytes = recordBytes(makeNavaid("T1", "ONE"));
    bytes.resize(517 + 200, 0xEE);  // a partial second record
    writeBytes("T.IDX", bytes.data(), bytes.size());
    {
        dos::File f = openForScan('T');
        EXPECT_EQ(recordCount(f), 1u);
        EXPECT_EQ(readRecord(f, 0).id.str(), "T1");
    }
    EXPECT_EQ(visitAll().size(), 1u);
    EXPECT_EQ(appendRecord(makeNavaid("T2", "TWO")), 1u);
    EXPECT_EQ(fs::file_size("T.IDX"), 2u * 517);
    EXPECT_EQ(ids(readLetterFile("T.IDX")), (std::vector<std::string>{"T1", "T2"}));
}

TEST_F(LetterFiles, AppendGoesToTheFileOfTheFirstCharacterAsStored) {
    EXPECT_EQ(appendRecord(makeNavaid("abc", "LOWER")), 0u);
    EXPECT_EQ(appendRecord(makeNavaid("7XY", "DIGIT")), 0u);
    // "a.IDX" and "A.IDX" are one file, as on DOS: the first spelling stays.
    EXPECT_EQ(appendRecord(makeNavaid("ABC", "UPPER")), 1u);
    EXPECT_EQ(fs::file_size("a.IDX"), 2u * 517);
    EXPECT_FALSE(fs::exists("A.IDX"));
    EXPECT_EQ(fs::file_size("7.IDX"), 517u);
    EXPECT_EQ(appendRecord(makeNavaid("", "EMPTY ID")), std::nullopt);
    EXPECT_EQ(appendRecord(makeNavaid("/X", "SEPARATOR")), std::nullopt);
    EXPECT_FALSE(fs::exists(".IDX"));
}

TEST_F(LetterFiles, FindsTheFirstMatch) {
    writeLetterFile("K.IDX", {makeNavaid("KAB", "Alpha", "TX"), makeNavaid("KCD", "BRAVO", "ST"),
                              makeNavaid("kcd", "bravo", "XX"), makeNavaid("KCD", "BRAVO", "ST"),
                              makeNavaid("K1", "SHORT", "Q")});
    struct Case {
        const char* what;
        std::optional<uint32_t> byListText, byCandidateKey, forEdit;
        const char* text;
    } cases[] = {
        {"exact", 1, std::nullopt, std::nullopt, "KCD  BRAVO, ST"},
        {"case ignored", 1, std::nullopt, std::nullopt, "kcd  bravo, st"},
        {"state counts in the list text", 2, std::nullopt, std::nullopt, "KCD  BRAVO, XX"},
        {"short id and state", 4, std::nullopt, std::nullopt, "K1  SHORT, Q"},
        {"candidate key", std::nullopt, 1, std::nullopt, "KCDBRAVOST"},
        {"candidate key is case-sensitive", std::nullopt, 2, std::nullopt, "kcdbravoXX"},
        {"candidate key lower", std::nullopt, std::nullopt, std::nullopt, "KCDbravoST"},
        {"edit key", std::nullopt, std::nullopt, 1, "KCDBRAVO"},
        {"edit key, case ignored", std::nullopt, std::nullopt, 0, "kabALPHA"},
        {"no trimming", std::nullopt, std::nullopt, std::nullopt, "KCDBRAVO "},
        {"empty", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findByListText(c.text), c.byListText) << c.what;
        EXPECT_EQ(findByCandidateKey(c.text), c.byCandidateKey) << c.what;
        EXPECT_EQ(findForEdit(c.text), c.forEdit) << c.what;
    }
    NavaidRecord found;
    ASSERT_EQ(findByListText("KAB  ALPHA, TX", &found), 0u);
    EXPECT_EQ(found.name.str(), "Alpha");
}

TEST_F(LetterFiles, LookupInMissingFileCreatesItEmpty) {
    EXPECT_EQ(findByListText("QQQ  NOWHERE, XX"), std::nullopt);
    ASSERT_TRUE(fs::exists("Q.IDX"));
    EXPECT_EQ(fs::file_size("Q.IDX"), 0u);
    EXPECT_EQ(findForEdit("/ETC"), std::nullopt);  // no letter file for a separator
}

TEST_F(LetterFiles, ReplaceStaysInItsFile) {
    writeLetterFile("P.IDX", {makeNavaid("P1", "ONE"), makeNavaid("P2", "TWO")});
    replaceRecord('P', 1, makeNavaid("X2", "MOVED"));
    EXPECT_EQ(ids(readLetterFile("P.IDX")), (std::vector<std::string>{"P1", "X2"}));
    EXPECT_FALSE(fs::exists("X.IDX"));
}

TEST_F(LetterFiles, DeleteMovesLaterRecordsDown) {
    NavaidRecord a = makeNavaid("DAA", "A"), b = makeNavaid("DBB", "B"), c = makeNavaid("DCC", "C");
    NavaidRecord b2 = makeNavaid("DBB", "B", "ZZ");  // same id + name, other state
    struct Case {
        const char* what;
        std::vector<NavaidRecord> before;
        NavaidRecord target;
        bool deleted;
        std::vector<NavaidRecord> after;
    } cases[] = {
        {"first", {a, b, c}, a, true, {b, c}},
        {"middle", {a, b, c}, b, true, {a, c}},
        {"last", {a, b, c}, c, true, {a, b}},
        {"only", {a}, a, true, {}},
        {"first of two alike", {a, b2, b, c}, b, true, {a, b, c}},
        {"none", {a, c}, b, false, {a, c}},
    };
    for (const Case& cs : cases) {
        writeLetterFile("D.IDX", cs.before);
        EXPECT_EQ(deleteRecord(cs.target), cs.deleted) << cs.what;
        std::vector<unsigned char> expected;
        for (const NavaidRecord& r : cs.after) {
            std::vector<unsigned char> rb = recordBytes(r);
            expected.insert(expected.end(), rb.begin(), rb.end());
        }
        ASSERT_TRUE(fs::exists("D.IDX")) << cs.what;  // an emptied file stays
        EXPECT_EQ(fileBytes("D.IDX"), expected) << cs.what;
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
            << cs.what << ": nothing is left beside the letter file";
    }
    EXPECT_FALSE(deleteRecord(makeNavaid("NOPE", "X")));
    EXPECT_FALSE(fs::exists("N.IDX"));
}

TEST_F(LetterFiles, DeleteAtAPositionTakesThatRecordEvenOfTwoAlike) {
    NavaidRecord a = makeNavaid("DAA", "A"), b = makeNavaid("DBB", "B");
    NavaidRecord b2 = makeNavaid("DBB", "B", "ZZ");
    writeLetterFile("D.IDX", {a, b, b2});
    EXPECT_TRUE(deleteRecordAt('D', 2));
    EXPECT_EQ(fileBytes("D.IDX"), fileBytesOf({a, b}));
    EXPECT_FALSE(deleteRecordAt('D', 2));  // no record there now
    EXPECT_TRUE(deleteRecordAt('D', 0));
    EXPECT_EQ(fileBytes("D.IDX"), fileBytesOf({b}));
    EXPECT_FALSE(deleteRecordAt('Q', 0));
    EXPECT_FALSE(fs::exists("Q.IDX"));
}

TEST_F(LetterFiles, DeleteDropsATornTail) {
    std::vector<unsigned char> bytes = recordBytes(makeNavaid("E1", "ONE"));
    std::vector<unsigned char> second = recordBytes(makeNavaid("E2", "TWO"));
    bytes.insert(bytes.end(), second.begin(), second.end());
    bytes.resize(bytes.size() + 100, 0xEE);
    writeBytes("E.IDX", bytes.data(), bytes.size());
    EXPECT_TRUE(deleteRecord(makeNavaid("E1", "ONE")));
    EXPECT_EQ(fileBytes("E.IDX"), second);
}

using LetterFilesDeathTest = LetterFiles;

TEST_F(LetterFilesDeathTest, UnreadableLetterFileNamesIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::create_directory("B.IDX");  // a letter file that cannot be opened as one
    EXPECT_EXIT(scanAll([](char, uint32_t, const NavaidRecord&) {}), ::testing::ExitedWithCode(5),
                "Runtime error 5: open \"B.IDX\"");
    EXPECT_EXIT(scanAllConcurrently([](char, std::span<const NavaidRecord>) {}),
                ::testing::ExitedWithCode(5), "Runtime error 5: open \"B.IDX\"");
    EXPECT_EXIT(replaceRecord('B', 0, makeNavaid("B", "X")), ::testing::ExitedWithCode(5),
                "Runtime error 5: open \"B.IDX\"");
    writeLetterFile("C.IDX", {makeNavaid("C1", "X")});
    EXPECT_EXIT(replaceRecord('C', 1, makeNavaid("C2", "X")), ::testing::ExitedWithCode(101),
                "C.IDX");
}

// A disk that fills up while the shortened file is written: the run-time
// error names the file, and the old file is still there, whole.
TEST_F(LetterFilesDeathTest, FullDiskLeavesTheOldFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<NavaidRecord> records = {makeNavaid("F1", "A"), makeNavaid("F2", "B"),
                                         makeNavaid("F3", "C")};
    writeLetterFile("F.IDX", records);
    std::vector<unsigned char> before = fileBytes("F.IDX");
    auto deleteOnAFullDisk = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{600, 600};  // room for one record, not two
        setrlimit(RLIMIT_FSIZE, &limit);
        deleteRecord(records[0]);
    };
    EXPECT_EXIT(deleteOnAFullDisk(), ::testing::ExitedWithCode(101),
                "Runtime error 101: write \"F.IDX\"");
    EXPECT_EQ(fileBytes("F.IDX"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}
