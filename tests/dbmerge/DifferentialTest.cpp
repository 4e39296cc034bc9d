// The indexed merge against the record-by-record merge on randomised
// databases: both run on copies of the same two databases with the same
// random answers, and must show the same compare screens with the same
// records in the same order, leave the same bytes and stamps in every
// current file, and end the same way (finished, quit, or the same run-time
// error). Keys are shared by many records, as in an imported database, so
// that the order of the counterparts (identical, same name, others) and the
// records that another new record is identical to are all reached.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>

#include "MergeFixtures.h"
#include "RecordByRecordMerge.h"
#include "dbmerge/Merge.h"

namespace dbmerge::testing {
namespace {

using datafiles::NavaidRecord;

// Identifiers and states whose keys collide in every way the key allows:
// case, the missing separator (AB+CD = ABC+D), empty texts, and first
// characters that name other files (lower case, digits, an empty id).
const char* const kIds[] = {"AB", "ABC", "ABD", "ab", "abc", "A", "B",  "BC", "BCD",
                            "bc", "b",   "C",   "CA", "1A",  "1", "AX", "2B"};
const char* const kStates[] = {"CD", "D", "", "cd", "CA", "C"};

class CaseGenerator {
  public:
    explicit CaseGenerator(uint32_t seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    NavaidRecord freshRecord() {
        NavaidRecord r = navaid(chance(0.02) ? "" : kIds[pick(std::size(kIds))],
                                kStates[pick(std::size(kStates))],
                                chance(0.4)   ? "ALPHA"
                                : chance(0.5) ? "alpha"
                                              : "BRAVO");
        // An empty id still has bytes behind its length: the first of them
        // does not name a file, the length does.
        if (r.id.length == 0) r.id.chars[0] = 'A';
        if (chance(0.3)) r.elevation = chance(0.5) ? "120" : "35";
        return r;
    }

    NavaidRecord variantOf(const NavaidRecord& base) {
        NavaidRecord r = base;
        switch (pick(4)) {
            case 0:
                break;  // identical
            case 1:
                r.frequencies[datafiles::kTower] = chance(0.5) ? "118.3" : "119.1";
                break;
            case 2:
                r.name.chars[19] = static_cast<char>('a' + pick(3));
                break;  // behind the length
            default:
                r.comments = "CHANGED";
                break;
        }
        return r;
    }

    // A current and a new database of all 26 letters; most records stand in
    // A to D, some in the wrong letter file.
    void makeDatabases(DatabaseFiles& current, DatabaseFiles& incoming) {
        current = allLetters(stampOn(2004, 3, 1));
        incoming = allLetters(stampOn(2004, 3, 1));
        std::vector<NavaidRecord> pool;
        const char letters[] = "ABCD";
        for (char c : letters) {
            if (!c) continue;
            std::string name = std::string(1, c) + ".IDX";
            int n = pick(7);
            for (int i = 0; i < n; ++i) {
                NavaidRecord r = freshRecord();
                std::string home = fileOf(r);
                std::string where = chance(0.7) && current.records.count(home) ? home : name;
                if (current.records.count(where) == 0) where = name;
                current.records[where].push_back(r);
                pool.push_back(r);
                if (chance(0.2)) current.records[where].push_back(r);  // twice in one file
            }
        }
        // Files of other characters: digit files (one that only the new
        // database may have), and a lower-case file that is its own file
        // beside the upper-case one.
        if (chance(0.6)) current.records["1.IDX"];
        if (chance(0.9)) incoming.records["1.IDX"];
        if (chance(0.3)) incoming.records["2.IDX"];
        const char newFiles[] = "ABCD12";
        for (char c : newFiles) {
            if (!c) continue;
            std::string name = std::string(1, c) + ".IDX";
            if (isDigitFile(c) && !incoming.records.count(name)) continue;
            int n = pick(7);
            for (int i = 0; i < n; ++i)
                incoming.records[name].push_back(!pool.empty() && chance(0.75)
                                                     ? variantOf(pool[pick(pool.size())])
                                                     : freshRecord());
        }
        if (chance(0.2)) current.records["b.IDX"];
        if (chance(0.3)) incoming.records["b.IDX"];
        if (chance(0.05)) current.tails["C.IDX"] = "torn";
        for (auto* db : {&current, &incoming})
            for (auto& [name, records] : db->records)
                db->stamps[name] = stampOn(2001 + pick(15), 1 + pick(12), 1 + pick(28), pick(24));
        // Letters whose stamps agree are skipped whole.
        for (char c = 'A'; c <= 'Z'; ++c) {
            std::string name = std::string(1, c) + ".IDX";
            if (c > 'D' || chance(0.25)) incoming.stamps[name] = current.stamps[name];
        }
    }

    uint32_t answerSeed() { return static_cast<uint32_t>(rng_()); }

  private:
    static std::string fileOf(const NavaidRecord& r) {
        char c = r.id.length ? r.id.chars[0] : 'A';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return std::string(1, c) + ".IDX";
    }
    std::mt19937 rng_;
};

// Writes every event straight to a descriptor, so that the log survives a
// run-time error that ends the process.
class LoggingScreens : public MergeScreens {
  public:
    LoggingScreens(int fd, uint32_t seed) : fd_(fd), rng_(seed) {}
    void showComparing(char letter) override { put(std::string("comparing ") + letter + "\n"); }
    CompareAnswer compareRecords(const NavaidRecord& current,
                                 const NavaidRecord& incoming) override {
        int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
        CompareAnswer answer = roll < 3    ? CompareAnswer::Quit
                               : roll < 52 ? CompareAnswer::Update
                                           : CompareAnswer::LeaveAsIs;
        std::string line = "compare ";
        line.append(reinterpret_cast<const char*>(&current), sizeof current);
        line.append(reinterpret_cast<const char*>(&incoming), sizeof incoming);
        line += answer == CompareAnswer::Quit     ? " quit\n"
                : answer == CompareAnswer::Update ? " update\n"
                                                  : " leave\n";
        put(line);
        return answer;
    }

  private:
    void put(const std::string& s) {
        if (::write(fd_, s.data(), s.size()) != static_cast<ssize_t>(s.size())) std::abort();
    }
    int fd_;
    std::mt19937 rng_;
};

struct Outcome {
    int status = -1;
    std::string log;
    std::string error;
    std::map<std::string, FileState> files;
};

using MergeFunction =
    std::function<MergeEnd(const MergeDirectories&, const ChangedLetters&, MergeScreens&)>;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Outcome runMerge(const fs::path& root, const DatabaseFiles& current, const DatabaseFiles& incoming,
                 uint32_t answerSeed, const MergeFunction& merge) {
    writeDatabase(root / "cur", current);
    writeDatabase(root / "new", incoming);
    fs::path logPath = root / "log", errorPath = root / "stderr";
    pid_t pid = ::fork();
    if (pid == 0) {
        int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        MergeDirectories d{(root / "cur").string() + "/", (root / "new").string() + "/"};
        LoggingScreens screens(log, answerSeed);
        ChangedLetters changed = detectChangedLetters(d.current, d.incoming);
        MergeEnd end = merge(d, changed, screens);
        std::_Exit(end == MergeEnd::Quit ? 42 : 0);
    }
    Outcome o;
    ::waitpid(pid, &o.status, 0);
    o.log = readAll(logPath);
    o.error = readAll(errorPath);
    // The run-time error names files of this run's own directories.
    for (size_t at; (at = o.error.find(root.string())) != std::string::npos;)
        o.error.replace(at, root.string().size(), "ROOT");
    o.files = directoryState(root / "cur");
    return o;
}

// The log with the records shown as the ids they carry, for a readable diff.
std::string describe(const std::string& log) {
    std::string out;
    size_t pos = 0;
    while (pos < log.size()) {
        if (log.compare(pos, 8, "compare ") == 0) {
            NavaidRecord c, n;
            std::memcpy(&c, log.data() + pos + 8, 517);
            std::memcpy(&n, log.data() + pos + 8 + 517, 517);
            out += "compare " + c.id.str() + "/" + c.state.str() + " with " + n.id.str() + "/" +
                   n.state.str();
            pos += 8 + 2 * 517;
        }
        size_t end = log.find('\n', pos);
        out += log.substr(pos, end - pos) + "\n";
        pos = end + 1;
    }
    return out;
}

TEST(DifferentialMerge, IndexedMergeMatchesRecordByRecordMerge) {
    // Shared with the children that run the reference merge.
    auto* counts = static_cast<reference::BranchCounts*>(
        ::mmap(nullptr, sizeof(reference::BranchCounts), PROT_READ | PROT_WRITE,
               MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(counts, MAP_FAILED);
    *counts = {};
    int quits = 0, errors = 0, finished = 0;
    constexpr int kCases = 600;
    for (int seed = 1; seed <= kCases; ++seed) {
        CaseGenerator gen(static_cast<uint32_t>(seed));
        DatabaseFiles current, incoming;
        gen.makeDatabases(current, incoming);
        uint32_t answers = gen.answerSeed();

        ScratchDir dir(true);
        Outcome expected =
            runMerge(dir.path() / "reference", current, incoming, answers,
                     [&](const MergeDirectories& d, const ChangedLetters& c, MergeScreens& s) {
                         return reference::recordByRecordMerge(d, c, s, counts);
                     });
        Outcome actual = runMerge(dir.path() / "indexed", current, incoming, answers,
                                  [](const MergeDirectories& d, const ChangedLetters& c,
                                     MergeScreens& s) { return mergeDatabases(d, c, s); });

        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(describe(expected.log), describe(actual.log));
        ASSERT_EQ(expected.log, actual.log);
        ASSERT_EQ(expected.status, actual.status) << expected.error << actual.error;
        ASSERT_EQ(expected.error, actual.error);
        ASSERT_EQ(expected.files.size(), actual.files.size());
        for (const auto& [name, state] : expected.files) {
            ASSERT_TRUE(actual.files.count(name)) << name;
            ASSERT_EQ(idsIn(dir.path() / "reference/cur" / name),
                      idsIn(dir.path() / "indexed/cur" / name))
                << name;
            ASSERT_TRUE(state == actual.files.at(name))
                << name << " stamp " << state.stamp << " against " << actual.files.at(name).stamp;
        }
        int code = WIFEXITED(expected.status) ? WEXITSTATUS(expected.status) : -1;
        (code == 42 ? quits : code == 0 ? finished : errors)++;
    }
    // The cases reached every way of placing a record, and every way of ending.
    EXPECT_GT(counts->identical, 50);
    EXPECT_GT(counts->shown, 200);
    EXPECT_GT(counts->inPlace, 20);
    EXPECT_GT(counts->movedToOtherFile, 20);
    EXPECT_GT(counts->movedWithinFile, 5);
    EXPECT_GT(counts->appendedToSearched, 50);
    EXPECT_GT(counts->appendedElsewhere, 20);
    EXPECT_GT(counts->shownOthers, 50);
    EXPECT_GT(counts->skippedTaken, 20);
    EXPECT_GT(counts->keptOwnVersion, 20);
    EXPECT_GT(counts->digitFileMade, 10);
    std::printf(
        "identical %ld, shown %ld (%ld of other names or states), skipped as taken %ld, in place "
        "%ld, moved %ld, moved within %ld, appended %ld + %ld, kept beside its own %ld, digit "
        "files made %ld; finished %d, quit %d, errors %d\n",
        counts->identical, counts->shown, counts->shownOthers, counts->skippedTaken,
        counts->inPlace, counts->movedToOtherFile, counts->movedWithinFile,
        counts->appendedToSearched, counts->appendedElsewhere, counts->keptOwnVersion,
        counts->digitFileMade, finished, quits, errors);
    ::munmap(counts, sizeof *counts);
    EXPECT_GT(finished, kCases / 4);
    EXPECT_GT(quits, 10);
    EXPECT_GT(errors, 10);
}

}  // namespace
}  // namespace dbmerge::testing
