#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "Fixtures.h"
#include "TempDir.h"
#include "TwentySixPass.h"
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

std::map<std::string, std::vector<unsigned char>> snapshot() {
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& e : fs::directory_iterator("."))
        files[e.path().filename().string()] = fileBytes(e.path());
    return files;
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

TEST(DatabaseResort, MovesRecordsToTheirLetterAndKeepsTheRest) {
    TempDir dir;
    NavaidRecord aaa = makeNavaid("AAA", "PROPER"), digit = makeNavaid("9AA", "DIGIT IN A"),
                 bbb = makeNavaid("BBB", "B IN A"), lower = makeNavaid("bcd", "LOWER IN B"),
                 b22 = makeNavaid("B22", "PROPER"), empty = makeNavaid("", "EMPTY ID IN B"),
                 axx = makeNavaid("AXX", "A IN X"), xxx = makeNavaid("XXX", "PROPER"),
                 sign = makeNavaid("-X", "SIGN IN X"), other = makeNavaid("1ZZ", "OTHER FILE");
    writeDatabase({{"A.IDX", {aaa, digit, bbb}},
                   {"B.IDX", {lower, b22, empty}},
                   {"X.IDX", {sign, axx, xxx}},
                   {"1.IDX", {other}}});
    dos::Stamp old{static_cast<uint16_t>(20 << 9 | 1 << 5 | 1), 0};
    dos::setFileStamp("1.IDX", old);

    EXPECT_EQ(runResort(), alphabetLines());

    EXPECT_EQ(ids(readLetterFile("A.IDX")), (std::vector<std::string>{"AAA", "9AA", "AXX"}));
    EXPECT_EQ(ids(readLetterFile("B.IDX")), (std::vector<std::string>{"BBB", "bcd", "B22", ""}));
    EXPECT_EQ(ids(readLetterFile("X.IDX")), (std::vector<std::string>{"-X", "XXX"}));
    EXPECT_EQ(ids(readLetterFile("1.IDX")), (std::vector<std::string>{"1ZZ"}));
    EXPECT_EQ(dos::fileStamp("1.IDX"), old);      // not touched
    EXPECT_EQ(fileBytes("B.IDX")[517 + 1], 'b');  // the id keeps its case
    size_t count = 0;
    for (const auto& e : fs::directory_iterator(".")) {
        EXPECT_EQ(e.path().extension(), ".IDX") << e.path();  // no rebuilt file is left
        ++count;
    }
    EXPECT_EQ(count, 27u);
}

TEST(DatabaseResort, SortedDatabaseComesOutUnchanged) {
    TempDir dir;
    Database db;
    for (char c = 'A'; c <= 'Z'; c += 3)
        for (int i = 0; i < 5; ++i)
            db[std::string(1, c) + ".IDX"].push_back(makeNavaid(
                std::string(1, c) + std::to_string(i), std::string("N").append(std::to_string(i))));
    db["K.IDX"].push_back(makeNavaid("k9", "LOWER STAYS"));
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

// Re-sorts the database in one pass and in 26 passes, each in a fresh
// directory, and expects the same files from both.
void expectOnePassMatchesTwentySix(const Database& db, const std::string& context = {}) {
    std::map<std::string, std::vector<unsigned char>> onePass;
    {
        TempDir one;
        writeDatabase(db);
        runResort();
        onePass = snapshot();
    }
    TempDir twentySix;
    writeDatabase(db);
    std::FILE* sink = std::tmpfile();
    idxsort_reference::resortInTwentySixPasses(sink);
    std::fclose(sink);
    EXPECT_EQ(snapshot(), onePass) << context;
}

}  // namespace

// The one pass and the 26 passes give the same bytes on a random database
// with misplaced, lower-case, digit-first and empty identifiers.
TEST(DatabaseResort, MatchesTheTwentySixPassForm) {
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
        expectOnePassMatchesTwentySix(db, "round " + std::to_string(round));
    }
}

// Large files, mostly in place: long runs of one target, copied whole and
// across the reader's blocks, with misplaced records breaking them up.
TEST(DatabaseResort, MatchesTheTwentySixPassFormOnLongRuns) {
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
    expectOnePassMatchesTwentySix(db);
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
