// The world import of the shared X-Plane data, and facts of well-known places
// as that data gives them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../dos/TempDir.h"
#include "ProgramRun.h"
#include "datafiles/NavaidRecord.h"
#include "datafiles/UpperCase.h"
#include "dos/File.h"

namespace {

std::string sharedFile(const char* name) {
    return std::string(VELTARIS_SHARED_DIR) + "/data/xplane/" + name;
}

std::vector<datafiles::NavaidRecord> letterFile(const std::string& dir, char letter) {
    dos::File f = dos::File::open(dir + "/" + letter + ".IDX", dos::File::Mode::Read);
    std::vector<datafiles::NavaidRecord> records(f.size() / datafiles::kNavaidRecordSize);
    if (!records.empty()) f.read(records.data(), records.size() * sizeof(records[0]));
    return records;
}

struct Fact {
    const char* id;
    const char* type;
    const char* name;
    const char* description;  // the data's identifier where the id is shorter
    const char* state;
    const char* lat[2];
    const char* lon[2];
    const char* elevation;
    const char* runway;  // the longest
    size_t slot;
    const char* frequency;  // tower, VOR or NDB
};

}  // namespace

TEST(WorldImport, WellKnownPlacesAsTheDataGivesThem) {
    std::string apt = sharedFile("apt.dat.gz"), nav = sharedFile("nav.dat.gz");
    if (!std::filesystem::exists(apt) || !std::filesystem::exists(nav))
        GTEST_SKIP() << "the shared X-Plane data is not at " << VELTARIS_SHARED_DIR
                     << "/data/xplane (set VELTARIS_SHARED_DIR)";
    TempDir dir;
    auto run = runDbimport({"world", apt, nav});
    ASSERT_EQ(run.status, 0) << run.err;
    std::printf("%s", run.out.c_str());  // the summary, for the log

    using datafiles::kNdb;
    using datafiles::kTower;
    using datafiles::kVor;
    const Fact facts[] = {
        {"JFK",
         "A",
         "JOHN F KENNEDY INTL",
         "KJFK",
         "--",
         {"40", "38"},
         {"73", "47"},
         "13",
         "13R/31L 14549 ASPH",
         kTower,
         "119.10"},
        {"BOS",
         "A",
         "BOSTON LOGAN INTL",
         "KBOS",
         "--",
         {"42", "22"},
         {"71", "0"},
         "20",
         "15R/33L 10075 ASPH",
         kTower,
         "132.22"},
        {"ORD",
         "A",
         "CHICAGO OHARE INTL",
         "KORD",
         "--",
         {"41", "59"},
         {"87", "54"},
         "668",
         "10/28 12966 ASPH",
         kTower,
         "120.75"},
        {"JFK",
         "D",
         "KENNEDY VOR-DME",
         "VOR-DME",
         "NY",
         {"40", "38"},
         {"73", "46"},
         "11",
         "",
         kVor,
         "115.90"},
        {"BOS",
         "D",
         "BOSTON VOR-DME",
         "VOR-DME",
         "MA",
         {"42", "21"},
         {"70", "59"},
         "20",
         "",
         kVor,
         "112.70"},
        {"OX", "N", "CLERA NDB", "NDB", "CT", {"41", "24"}, {"73", "7"}, "0", "", kNdb, "362"},
        // Identifiers with no short form keep their last three characters.
        {"GLL",
         "A",
         "LONDON HEATHROW",
         "EGLL",
         "EG",
         {"51", "28"},
         {"0", "28"},
         "83",
         "09L/27R 12807 ASPH",
         kTower,
         "124.47"},
        {"SSY",
         "A",
         "SYDNEY INTL",
         "YSSY",
         "YS",
         {"33", "57"},
         {"151", "11"},
         "21",
         "16R/34L 13030 ASPH",
         kTower,
         "120.50"},
        {"Y22",
         "A",
         "KLINE KILL",
         "NY22",
         "NY",
         {"42", "21"},
         {"73", "38"},
         "380",
         "01/19 4003 TURF",
         kTower,
         ""},
        // A navaid takes the region of the airport next to it.
        {"LON",
         "D",
         "LONDON VOR-DME",
         "VOR-DME",
         "EG",
         {"51", "29"},
         {"0", "28"},
         "110",
         "",
         kVor,
         "113.60"},
        {"PLJ",
         "D",
         "ZPLJ VOR-DME",
         "ZPLJ",
         "ZP",
         {"26", "41"},
         {"100", "15"},
         "7325",
         "",
         kVor,
         "113.15"},
    };
    for (const auto& f : facts) {
        SCOPED_TRACE(f.name);
        const datafiles::NavaidRecord* found = nullptr;
        auto records = letterFile("world", f.id[0]);
        for (const auto& r : records)
            if (r.id.view() == f.id && r.navaidType.view() == f.type && r.name.view() == f.name)
                found = &r;
        ASSERT_TRUE(found);
        EXPECT_EQ(found->description.view(), f.description);
        EXPECT_EQ(found->state.view(), f.state);
        EXPECT_EQ(found->latDegrees.view(), f.lat[0]);
        EXPECT_EQ(found->latMinutes.view(), f.lat[1]);
        EXPECT_EQ(found->lonDegrees.view(), f.lon[0]);
        EXPECT_EQ(found->lonMinutes.view(), f.lon[1]);
        EXPECT_EQ(found->elevation.view(), f.elevation);
        EXPECT_EQ(found->runways[0].view(), f.runway);
        EXPECT_EQ(found->frequencies[f.slot].view(), f.frequency);
        EXPECT_FALSE(found->scenery.empty());
    }
    // The summary: places without a short identifier are kept, none is left
    // out for its length.
    EXPECT_NE(run.out.find("26735 records have the last three characters of a longer identifier"),
              std::string::npos);
    // DBMERGE pairs a new record with a current one by id and state: the
    // regions that the identifiers name keep most places of the world, whose
    // ids are cut to three characters, apart (with "--" for all, 31,737 of
    // the 39,003 records of A.IDX to Z.IDX shared their key).
    std::map<std::string, int> keys;
    size_t records = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        for (const auto& r : letterFile("world", c)) {
            ++keys[datafiles::upperCase(r.id.view()) + datafiles::upperCase(r.state.view())];
            ++records;
        }
    }
    size_t sharing = 0;
    for (const auto& [key, n] : keys)
        if (n > 1) sharing += static_cast<size_t>(n);
    std::printf("%zu of %zu records share their id and state with another\n", sharing, records);
    EXPECT_LT(sharing, records / 4);

    // JFK's localizers as ILS lines.
    for (const auto& r : letterFile("world", 'J')) {
        if (r.id.view() == "JFK" && r.name.view() == "JOHN F KENNEDY INTL") {
            EXPECT_EQ(r.ilsLines[1].view(), "04R 109.50 IJFK 031T");
        }
    }
}
