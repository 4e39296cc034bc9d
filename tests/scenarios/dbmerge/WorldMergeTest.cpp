// DBMERGE on imported world databases, whose places share keys by the
// thousand: the pilot's routine merge of a fresh import must show nothing
// but the records that the pilot changed, and lose nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "MergeFixtures.h"
#include "ProgramRun.h"
#include "dbmerge/Merge.h"
#include "dos/Stamp.h"

namespace dbmerge::scenarios {
namespace {

using datafiles::NavaidRecord;
using dbmerge::testing::readRecords;
using dbmerge::testing::ScratchDir;
using dbmerge::testing::stampOn;

using Database = std::map<char, std::vector<NavaidRecord>>;  // by file character

std::string sharedFile(const char* name) {
    return std::string(VELTARIS_SHARED_DIR) + "/data/xplane/" + name;
}

Database readDatabase(const fs::path& dir) {
    Database db;
    for (int i = 0; i < kMergeFiles; ++i) {
        char c = mergeFileCharacter(i);
        fs::path file = dir / (std::string(1, c) + ".IDX");
        if (fs::exists(file)) db[c] = readRecords(file);
    }
    return db;
}

void writeDatabase(const fs::path& dir, const Database& db) {
    fs::create_directories(dir);
    for (const auto& [c, records] : db) {
        std::ofstream out(dir / (std::string(1, c) + ".IDX"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(records.data()),
                  static_cast<std::streamsize>(records.size() * sizeof(NavaidRecord)));
    }
    // Every file older than the fresh import's, so that every letter is compared.
    for (const auto& [c, records] : db)
        dos::setFileStamp((dir / (std::string(1, c) + ".IDX")).string(), stampOn(2001, 1, 1));
}

// Each file's bytes.
std::map<char, std::string> bytesOf(const Database& db) {
    std::map<char, std::string> out;
    for (const auto& [c, records] : db)
        out[c].assign(reinterpret_cast<const char*>(records.data()),
                      records.size() * sizeof(NavaidRecord));
    return out;
}

// The records of a database as a sorted list of their bytes.
std::vector<std::string> multiset(const Database& db) {
    std::vector<std::string> all;
    for (const auto& [c, records] : db)
        for (const NavaidRecord& r : records)
            all.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
    std::sort(all.begin(), all.end());
    return all;
}

class AnsweringScreens : public MergeScreens {
  public:
    explicit AnsweringScreens(CompareAnswer answer) : answer_(answer) {}
    void showComparing(char) override {}
    CompareAnswer compareRecords(const NavaidRecord& current,
                                 const NavaidRecord& incoming) override {
        shown.emplace_back(current, incoming);
        return answer_;
    }
    std::vector<std::pair<NavaidRecord, NavaidRecord>> shown;

  private:
    CompareAnswer answer_;
};

class WorldMerge : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string apt = sharedFile("apt.dat.gz"), nav = sharedFile("nav.dat.gz");
        if (!fs::exists(apt) || !fs::exists(nav)) return;
        scratch_ = new ScratchDir(true);
        std::string cmd = std::string(DBIMPORT_PROGRAM) + " --quiet '" +
                          (scratch_->path() / "fresh").string() + "' '" + apt + "' '" + nav + "'";
        if (std::system(cmd.c_str()) == 0)
            fresh_ = new Database(readDatabase(scratch_->path() / "fresh"));
    }
    static void TearDownTestSuite() {
        delete fresh_;
        delete scratch_;
        fresh_ = nullptr;
        scratch_ = nullptr;
    }
    void SetUp() override {
        if (!fresh_)
            GTEST_SKIP() << "the shared X-Plane data is not at " << VELTARIS_SHARED_DIR
                         << "/data/xplane (set VELTARIS_SHARED_DIR)";
        fs::remove_all(scratch_->path() / "cur");
    }
    MergeDirectories dirs() const { return {scratch_->dosDir("cur"), scratch_->dosDir("fresh")}; }
    MergeEnd merge(MergeScreens& screens, MergeSummary& summary) {
        return mergeDatabases(dirs(), detectChangedLetters(dirs().current, dirs().incoming),
                              screens, &summary);
    }
    static ScratchDir* scratch_;
    static Database* fresh_;
};

ScratchDir* WorldMerge::scratch_ = nullptr;
Database* WorldMerge::fresh_ = nullptr;

// A fresh import merged into a world database of the same data: every
// letter is compared (the stamps differ), nothing is shown, nothing changes.
TEST_F(WorldMerge, AFreshImportOfTheSameDataShowsNothingAndChangesNothing) {
    writeDatabase(scratch_->path() / "cur", *fresh_);
    auto before = dbmerge::testing::directoryState(scratch_->path() / "cur");
    AnsweringScreens screens(CompareAnswer::Update);
    MergeSummary summary;
    EXPECT_EQ(merge(screens, summary), MergeEnd::Finished);
    EXPECT_EQ(screens.shown.size(), 0u);
    EXPECT_EQ(summary.filesCompared, static_cast<int>(fresh_->size()));
    EXPECT_EQ(summary.identical, static_cast<long>(multiset(*fresh_).size()));
    EXPECT_EQ(summary.appended + summary.updated, 0);
    EXPECT_TRUE(before == dbmerge::testing::directoryState(scratch_->path() / "cur"));

    // The program says so when it ends.
    RunResult r =
        runHeadless(scratch_->path(), {"type \"cur\"", "key Tab", "type \"fresh\"", "key F10"});
    EXPECT_EQ(r.status, 0) << r.errors;
    std::printf("%s", r.output.c_str());
    EXPECT_EQ(r.output, "DBMERGE: " + std::to_string(fresh_->size()) +
                            " letter files compared, 0 skipped (same date and time)\n"
                            "records: " +
                            std::to_string(summary.identical) +
                            " identical, 0 updated, 0 left as is, 0 appended\n");
    EXPECT_TRUE(before == dbmerge::testing::directoryState(scratch_->path() / "cur"));
}

struct Edit {
    char file;
    size_t position;
};

// A handful of the pilot's edits in a world database: a tower frequency, a
// runway, a comment, a record of a digit file, and a place whose key three
// or more places share.
std::vector<Edit> pilotsEdits(Database& db) {
    std::vector<Edit> edits;
    auto find = [&](char file, std::string_view id, std::string_view name) {
        auto& records = db.at(file);
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].id.view() == id && records[i].name.view() == name) return i;
        ADD_FAILURE() << id << " " << name << " not found";
        return size_t{0};
    };
    size_t jfk = find('J', "JFK", "JOHN F KENNEDY INTL");
    db['J'][jfk].frequencies[datafiles::kTower] = "119.15";
    edits.push_back({'J', jfk});
    size_t bos = find('B', "BOS", "BOSTON LOGAN INTL");
    db['B'][bos].runways[0] = "15R/33L 10083 ASPH";
    edits.push_back({'B', bos});
    size_t lon = find('L', "LON", "LONDON VOR-DME");
    db['L'][lon].comments = "VOR CHECKED 2024";
    edits.push_back({'L', lon});
    db['0'][3].elevation = "999";
    edits.push_back({'0', 3});
    // The second place of the first key in G.IDX that three places share.
    std::map<uint64_t, std::vector<size_t>> byKey;
    for (size_t i = 0; i < db['G'].size(); ++i) byKey[recordKey(db['G'][i])].push_back(i);
    for (const auto& [key, positions] : byKey) {
        if (positions.size() < 3) continue;
        db['G'][positions[1]].comments = "PPR, CALL AHEAD";
        edits.push_back({'G', positions[1]});
        break;
    }
    EXPECT_EQ(edits.size(), 5u);
    // In the order the merge meets them: by file (A to Z, then the digits),
    // then by place.
    auto rank = [](char c) { return isDigitFile(c) ? c - '0' + kLetters : c - 'A'; };
    std::sort(edits.begin(), edits.end(), [&](const Edit& a, const Edit& b) {
        return rank(a.file) != rank(b.file) ? rank(a.file) < rank(b.file) : a.position < b.position;
    });
    return edits;
}

TEST_F(WorldMerge, AHandfulOfEditsShowsExactlyThoseRecords) {
    for (CompareAnswer answer : {CompareAnswer::Update, CompareAnswer::LeaveAsIs}) {
        SCOPED_TRACE(answer == CompareAnswer::Update ? "Update" : "Leave As Is");
        Database edited = *fresh_;
        std::vector<Edit> edits = pilotsEdits(edited);
        writeDatabase(scratch_->path() / "cur", edited);

        AnsweringScreens screens(answer);
        MergeSummary summary;
        EXPECT_EQ(merge(screens, summary), MergeEnd::Finished);
        ASSERT_EQ(screens.shown.size(), edits.size());
        for (size_t i = 0; i < edits.size(); ++i) {
            const Edit& e = edits[i];
            EXPECT_TRUE(identicalRecords(screens.shown[i].first, edited[e.file][e.position])) << i;
            EXPECT_TRUE(identicalRecords(screens.shown[i].second, fresh_->at(e.file)[e.position]))
                << i;
        }

        Database after = readDatabase(scratch_->path() / "cur");
        Database expected = edited;
        if (answer == CompareAnswer::Update) {
            // Each edit replaced in place by the new record: the fresh import.
            expected = *fresh_;
        }
        // Left as is, each edit stays the pilot's own version of its place:
        // the new record is not appended beside it ("BOS BOSTON LOGAN INTL"
        // once, the pilot's runway).
        EXPECT_EQ(summary.appended, 0);
        EXPECT_TRUE(bytesOf(after) == bytesOf(expected));
        EXPECT_EQ(multiset(after), multiset(expected));
        EXPECT_EQ(summary.updated + summary.leftAsIs, static_cast<long>(edits.size()));
    }
}

}  // namespace
}  // namespace dbmerge::scenarios
