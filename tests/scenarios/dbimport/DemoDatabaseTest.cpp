// The demo database as the build leaves it for the demo run and for the
// scenario tests of the programs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/AircraftRecord.h"
#include "datafiles/NavaidRecord.h"
#include "dos/File.h"

namespace {

const std::string kDemo = DEMO_DATABASE_DIR;

template <typename Record>
std::vector<Record> readAll(const std::string& name) {
    dos::File f = dos::File::open(kDemo + "/" + name, dos::File::Mode::Read);
    EXPECT_EQ(f.size() % sizeof(Record), 0u) << name;
    std::vector<Record> records(f.size() / sizeof(Record));
    if (!records.empty()) f.read(records.data(), records.size() * sizeof(Record));
    return records;
}

const datafiles::NavaidRecord* find(const std::vector<datafiles::NavaidRecord>& records,
                                    std::string_view id, std::string_view type) {
    for (const auto& r : records)
        if (r.id.view() == id && r.navaidType.view() == type) return &r;
    return nullptr;
}

}  // namespace

TEST(DemoDatabase, EveryLetterFileHoldsWellFormedRecords) {
    size_t total = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string name = std::string(1, c) + ".IDX";
        ASSERT_TRUE(std::filesystem::exists(kDemo + "/" + name)) << name;
        for (const auto& r : readAll<datafiles::NavaidRecord>(name)) {
            SCOPED_TRACE(r.id.str() + " " + r.name.str());
            ++total;
            ASSERT_FALSE(r.id.empty());
            EXPECT_EQ(r.id.view()[0], c);
            EXPECT_LE(r.id.length, 3);
            EXPECT_EQ(r.state.length, 2);  // so that a list text parses back
            EXPECT_FALSE(r.name.empty());
            EXPECT_NE(std::string_view("ASHVDTN").find(r.navaidType.view()),
                      std::string_view::npos);
            EXPECT_FALSE(r.scenery.empty());  // simulator data
            EXPECT_FALSE(r.latDegrees.empty());
            EXPECT_FALSE(r.lonDegrees.empty());
        }
    }
    EXPECT_GT(total, 200u);
}

TEST(DemoDatabase, WellKnownPlacesOfTheRegion) {
    struct Fact {
        const char* id;
        const char* type;
        const char* name;
        const char* state;
    } facts[] = {
        {"JFK", "A", "JOHN F KENNEDY INTL", "NY"},  {"LGA", "A", "LA GUARDIA", "NY"},
        {"BOS", "A", "BOSTON LOGAN INTL", "MA"},    {"BDL", "A", "BRADLEY INTL", "CT"},
        {"PVD", "A", "THEODORE FRANCIS GRE", "RI"}, {"BTV", "A", "BURLINGTON INTL", "VT"},
        {"JFK", "D", "KENNEDY VOR-DME", "NY"},      {"BOS", "D", "BOSTON VOR-DME", "MA"},
    };
    for (const auto& f : facts) {
        SCOPED_TRACE(f.id);
        auto records = readAll<datafiles::NavaidRecord>(std::string(1, f.id[0]) + ".IDX");
        const auto* r = find(records, f.id, f.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->name.view(), f.name);
        EXPECT_EQ(r->state.view(), f.state);
    }
}

TEST(DemoDatabase, ThreeTrainingAircraft) {
    auto aircraft = readAll<datafiles::AircraftRecord>("Aircraft.dat");
    ASSERT_EQ(aircraft.size(), 3u);
    EXPECT_EQ(aircraft[0].typeName.view(), "CESSNA 172S SKYHAWK");
    EXPECT_EQ(aircraft[0].takeoffWeight.view(), "2550");
    EXPECT_EQ(aircraft[0].arms[datafiles::kFuelArm].view(), "48");
    EXPECT_EQ(aircraft[1].typeName.view(), "PIPER PA-28-161");
    EXPECT_EQ(aircraft[2].typeName.view(), "CESSNA 152");
    for (const auto& a : aircraft) {
        EXPECT_EQ(a.speedsInKnots, 1);
        EXPECT_EQ(a.armUnits[0], 1);
        EXPECT_EQ(a.armUnits[1], 0);
        // The weight-and-balance calculator needs these.
        EXPECT_FALSE(a.forwardLimit.empty() || a.aftLimit.empty() || a.takeoffWeight.empty() ||
                     a.emptyWeight.empty() || a.aircraftMoment.empty());
    }
}

#ifdef IDXSORT_PROGRAM
// IDXSORT over a copy of the demo database finds every record in its place:
// the files come out byte for byte the same.
TEST(DemoDatabase, IdxsortLeavesItAsItIs) {
    namespace fs = std::filesystem;
    fs::path copy = fs::temp_directory_path() / ("demo-idxsort-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(kDemo, copy, fs::copy_options::recursive);
    std::string cmd = "cd '" + copy.string() + "' && '" IDXSORT_PROGRAM "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string name = std::string(1, c) + ".IDX";
        auto before = readAll<datafiles::NavaidRecord>(name);
        dos::File f = dos::File::open((copy / name).string(), dos::File::Mode::Read);
        std::vector<datafiles::NavaidRecord> after(f.size() / sizeof(datafiles::NavaidRecord));
        if (!after.empty()) f.read(after.data(), after.size() * sizeof(after[0]));
        ASSERT_EQ(before.size(), after.size()) << name;
        if (!before.empty()) {
            EXPECT_EQ(0,
                      std::memcmp(before.data(), after.data(), before.size() * sizeof(before[0])))
                << name;
        }
    }
    fs::remove_all(copy);
}
#endif
