#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/AircraftFile.h"
#include "datafiles/Settings.h"

namespace fs = std::filesystem;
using namespace datafiles;

namespace {

AircraftRecord makeAircraft(std::string_view nNumber, std::string_view typeName) {
    AircraftRecord a{};
    a.nNumber = nNumber;
    a.typeName = typeName;
    return a;
}

std::vector<std::string> fileLines() {
    return aircraftListTexts();
}

class Aircraft : public ::testing::Test {
  protected:
    void SetUp() override { liveSettings() = LiveSettings{}; }
    void TearDown() override { liveSettings() = LiveSettings{}; }
    TempDir dir;
};

}  // namespace

TEST_F(Aircraft, BytesAreTheFileLayout) {
    AircraftRecord a = makeAircraft("N12345", "C172");
    a.cruiseIas[49] = "110";
    a.aircraftMoment = "1234567";
    a.arms[kFuelArm] = "48";
    a.speedsInKnots = 1;
    a.armUnits[0] = 2;
    std::vector<unsigned char> expected(346, 0);
    auto put = [&](size_t offset, const char* text) {
        expected[offset] = static_cast<unsigned char>(std::strlen(text));
        std::memcpy(&expected[offset + 1], text, std::strlen(text));
    };
    put(0, "N12345");
    put(11, "C172");
    put(46 + 49 * 4, "110");
    put(293, "1234567");
    put(301 + 6 * 6, "48");
    expected[343] = 1;
    expected[344] = 2;
    EXPECT_EQ(recordBytes(a), expected);
}

TEST_F(Aircraft, AddCountReadReplace) {
    EXPECT_FALSE(aircraftFileExists());
    EXPECT_EQ(aircraftCount(), 0u);
    EXPECT_EQ(addAircraft(makeAircraft("N1", "ONE")), 1u);
    EXPECT_EQ(addAircraft(makeAircraft("N2", "TWO")), 2u);
    EXPECT_EQ(fs::file_size("Aircraft.dat"), 2u * 346);
    EXPECT_EQ(readAircraft(2).nNumber.str(), "N2");
    replaceAircraft(1, makeAircraft("N9", "NINE"));
    EXPECT_EQ(fileLines(), (std::vector<std::string>{"N9  NINE", "N2  TWO"}));
}

TEST_F(Aircraft, FoundUnderDataPathInAnyCase) {
    fs::create_directory("nav");
    AircraftRecord a = makeAircraft("N7", "SEVEN");
    writeBytes("nav/AIRCRAFT.DAT", &a, sizeof a);
    liveSettings().dataPath = "NAV\\";
    EXPECT_EQ(aircraftCount(), 1u);
    EXPECT_EQ(addAircraft(makeAircraft("N8", "EIGHT")), 2u);
    EXPECT_EQ(fs::file_size("nav/AIRCRAFT.DAT"), 2u * 346);
}

TEST_F(Aircraft, TornTailIsIgnoredAndOverwritten) {
    std::vector<unsigned char> bytes = recordBytes(makeAircraft("N1", "ONE"));
    bytes.resize(346 + 100, 0xEE);
    writeBytes("Aircraft.dat", bytes.data(), bytes.size());
    EXPECT_EQ(aircraftCount(), 1u);
    EXPECT_EQ(addAircraft(makeAircraft("N2", "TWO")), 2u);
    EXPECT_EQ(fs::file_size("Aircraft.dat"), 2u * 346);
}

TEST_F(Aircraft, DeleteMovesLaterRecordsDownAndErasesEmptyFile) {
    // first, middle and last of three
    for (uint32_t n = 1; n <= 3; ++n) {
        fs::remove("Aircraft.dat");
        for (const char* id : {"A", "B", "C"}) addAircraft(makeAircraft(id, "T"));
        deleteAircraft(n);
        std::vector<std::string> expected;
        for (uint32_t k = 1; k <= 3; ++k)
            if (k != n) expected.push_back(std::string(1, static_cast<char>('A' + k - 1)) + "  T");
        EXPECT_EQ(fileLines(), expected) << n;
        EXPECT_EQ(fs::file_size("Aircraft.dat"), 2u * 346) << n;
    }
    fs::remove("Aircraft.dat");
    addAircraft(makeAircraft("ONLY", "T"));
    deleteAircraft(1);
    EXPECT_FALSE(aircraftFileExists());
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0);
    EXPECT_EQ(addAircraft(makeAircraft("NEW", "T")), 1u);
}

TEST_F(Aircraft, ListTextMatchIgnoresCaseAndTakesTheFirst) {
    addAircraft(makeAircraft("N1", "Cessna"));
    addAircraft(makeAircraft("N2", "Piper"));
    addAircraft(makeAircraft("n2", "PIPER"));
    EXPECT_EQ(aircraftListText(readAircraft(1)), "N1  Cessna");
    EXPECT_EQ(findAircraftByListText("N2  PIPER"), 2u);
    EXPECT_EQ(findAircraftByListText("n1  cessna"), 1u);
    EXPECT_EQ(findAircraftByListText("N1 Cessna"), std::nullopt);
}

using AircraftDeathTest = Aircraft;

TEST_F(AircraftDeathTest, MissingRecordIsARuntimeError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(readAircraft(1), ::testing::ExitedWithCode(2), "Aircraft.dat");
    addAircraft(makeAircraft("N1", "ONE"));
    EXPECT_EXIT(readAircraft(2), ::testing::ExitedWithCode(100), "Aircraft.dat");
    EXPECT_EXIT(deleteAircraft(2), ::testing::ExitedWithCode(100), "Aircraft.dat");
}
