#include <gtest/gtest.h>

#include "MergeFixtures.h"
#include "dbmerge/Database.h"

namespace dbmerge::testing {
namespace {

TEST(DatabaseDirectory, GetsASeparatorWhenItHasNone) {
    const std::pair<const char*, const char*> cases[] = {{"", "\\"},
                                                         {"C:\\NAV", "C:\\NAV\\"},
                                                         {"nav\\", "nav\\"},
                                                         {"/srv/nav/", "/srv/nav/"},
                                                         {"nav", "nav\\"}};
    for (const auto& [typed, dir] : cases) EXPECT_EQ(databaseDirectory(typed), dir) << typed;
    EXPECT_EQ(letterFileName("nav\\", 'K'), "nav\\K.IDX");
}

TEST(RecordKey, IsIdAndStateInUpperCaseWithoutSeparator) {
    auto key = [](const char* id, const char* state) { return recordKey(navaid(id, state)); };
    EXPECT_EQ(key("AB", "CD"), key("ABC", "D"));
    EXPECT_EQ(key("ab", "cd"), key("AB", "CD"));
    EXPECT_EQ(key("A", ""), key("", "A"));
    EXPECT_NE(key("AB", "C"), key("AB", "CD"));
    EXPECT_NE(key("AB", ""), key("ABA", ""));
    // Only a to z change case.
    EXPECT_NE(key("\x82", "CA"), key("\x90", "CA"));
}

TEST(RecordKey, IgnoresWhatStandsBehindTheLengths) {
    datafiles::NavaidRecord a = navaid("KSF", "CA"), b = a;
    b.id.chars[2] = 'Z';
    b.id.length = 2;
    a.id.length = 2;
    EXPECT_EQ(recordKey(a), recordKey(b));
    EXPECT_FALSE(identicalRecords(a, b));
}

TEST(HoldsLetterFile, ProbesTheLettersAToZ) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "db");
    EXPECT_FALSE(holdsLetterFile(dir.dosDir("db")));
    EXPECT_FALSE(holdsLetterFile(dir.dosDir("missing")));
    { std::ofstream(dir.path() / "db/1.IDX"); }
    EXPECT_FALSE(holdsLetterFile(dir.dosDir("db")));
    { std::ofstream(dir.path() / "db/q.idx"); }  // names match without regard to case
    EXPECT_TRUE(holdsLetterFile(dir.dosDir("db")));
}

}  // namespace
}  // namespace dbmerge::testing
