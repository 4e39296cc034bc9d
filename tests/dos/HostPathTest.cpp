#include "dos/HostPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "TempDir.h"

namespace fs = std::filesystem;

static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

struct NameCase {
    const char* dosName;
    const char* expected;
};

static void expectHostPaths(std::initializer_list<NameCase> cases) {
    for (const NameCase& c : cases) EXPECT_EQ(dos::hostPath(c.dosName), c.expected) << c.dosName;
}

TEST(HostPath, MatchesEveryComponentIgnoringCase) {
    TempDir dir;
    fs::create_directories("Data/Sub");
    touch("Data/Sub/Route.DAT");
    expectHostPaths({
        {"data\\sub\\route.dat", "Data/Sub/Route.DAT"},
        {"DATA/SUB/ROUTE.DAT", "Data/Sub/Route.DAT"},
        {"Data\\Sub\\Route.DAT", "Data/Sub/Route.DAT"},
        {"data\\sub\\new.dat", "Data/Sub/new.dat"},      // missing: as spelled
        {"missing\\A.IDX", "missing/A.IDX"},             // rest as spelled
        {"data\\\\sub//route.dat", "Data/Sub/Route.DAT"},  // repeated separators
    });
    EXPECT_TRUE(dos::fileExists("DATA\\SUB\\ROUTE.DAT"));
    EXPECT_TRUE(dos::fileExists("data\\sub"));  // directories count
    EXPECT_FALSE(dos::fileExists("data\\sub\\A.IDX"));
    EXPECT_FALSE(dos::fileExists(""));
}

TEST(HostPath, ExactMatchWinsOverOtherCase) {
    TempDir dir;
    touch("a.idx");
    touch("A.IDX");
    EXPECT_EQ(dos::hostPath("a.idx"), "a.idx");
    EXPECT_EQ(dos::hostPath("A.IDX"), "A.IDX");
    EXPECT_EQ(dos::hostPath("A.idx"), "A.IDX");  // first in bytewise order
}

TEST(HostPath, AbsoluteNames) {
    TempDir dir;
    touch("Aircraft.dat");
    std::string dosName = (dir.path() / "AIRCRAFT.DAT").string();
    EXPECT_EQ(dos::hostPath(dosName), (dir.path() / "Aircraft.dat").string());
}

// A name that exists as typed is found in one look-up; it must come back
// spelled exactly as the search of each component spells it.
TEST(HostPath, ANameStandingAsTypedIsSpelledAsTheSearchSpellsIt) {
    TempDir dir;
    fs::create_directories("Data/Sub");
    touch("Data/Sub/Route.DAT");
    expectHostPaths({
        {"Data\\\\Sub//Route.DAT", "Data/Sub/Route.DAT"},
        {"Data\\Sub\\", "Data/Sub/"},
        {"Data/Sub/Route.DAT/", "Data/Sub/Route.DAT/"},  // not a folder: searched
        {"Data/Sub/Route.DAT/x", "Data/Sub/Route.DAT/x"},
        {"Data\\.\\Sub\\..\\Sub\\Route.DAT", "Data/./Sub/../Sub/Route.DAT"},
        {"Data\\.\\sub\\..\\SUB\\route.dat", "Data/./Sub/../Sub/Route.DAT"},
        {".", "."},
        {"", "."},
    });
    std::string root = dir.path().string() + "//Data\\Sub";
    EXPECT_EQ(dos::hostPath(root), (dir.path() / "Data/Sub").string());
    EXPECT_EQ(dos::hostPath("\\\\"), "/");
}
