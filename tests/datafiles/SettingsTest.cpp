#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/Settings.h"

namespace fs = std::filesystem;
using namespace datafiles;

namespace {

int gHookCalls = 0;
void countHook() {
    ++gHookCalls;
}

class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        gHookCalls = 0;
        setColourTableHook(&countHook);
    }
    void TearDown() override {
        setColourTableHook(nullptr);
        settingsRecord() = defaultSettingsRecord();
        liveSettings() = LiveSettings{};
    }
    TempDir dir;
};

}  // namespace

TEST_F(Settings, DefaultsWhenMissingAndNoFileWritten) {
    liveSettings().dataPath = "STALE\\";
    loadSettings();
    EXPECT_EQ(gHookCalls, 1);
    const LiveSettings& s = liveSettings();
    EXPECT_EQ(s.pilotName, "Pilot Name");
    EXPECT_EQ(s.mainPath, "");
    EXPECT_EQ(s.dataPath, "");
    EXPECT_EQ(s.distanceUnit, 1);
    EXPECT_EQ(s.fuelUnit, 1);
    EXPECT_EQ(s.simulatorDataOnly, 0);
    EXPECT_FALSE(fs::exists("setup.ovl"));

    std::vector<unsigned char> expected(129, 0);
    expected[0] = 1;
    expected[103] = 10;
    std::memcpy(&expected[104], "Pilot Name", 10);
    expected[124] = 1;
    expected[126] = 1;
    EXPECT_EQ(recordBytes(settingsRecord()), expected);
}

TEST_F(Settings, SaveAndLoadRoundTripFullPaths) {
    std::string path50(49, 'P');
    path50 += '\\';
    SetupRecord& r = settingsRecord();
    r.reserved = 7;  // carried unchanged
    r.mainPath = path50;
    r.dataPath = path50;
    r.pilotName = "Amelia";
    writeWord(r.distanceUnit, 0x0203);  // live copies take the low byte
    writeWord(r.fuelUnit, 3);
    r.simulatorDataOnly = 1;
    saveSettings();
    std::vector<unsigned char> saved = fileBytes("setup.ovl");
    EXPECT_EQ(saved, recordBytes(r));

    settingsRecord() = defaultSettingsRecord();
    loadSettings();
    EXPECT_EQ(recordBytes(settingsRecord()), saved);
    EXPECT_EQ(liveSettings().mainPath, path50);
    EXPECT_EQ(dataPath(), path50);
    EXPECT_EQ(liveSettings().pilotName, "Amelia");
    EXPECT_EQ(liveSettings().distanceUnit, 3);
    EXPECT_EQ(liveSettings().fuelUnit, 3);
    EXPECT_EQ(liveSettings().simulatorDataOnly, 1);
    EXPECT_EQ(gHookCalls, 1);
}

TEST_F(Settings, LongerFileReadsFirstRecordAndSaveCutsIt) {
    SetupRecord r = defaultSettingsRecord();
    r.pilotName = "Long";
    std::vector<unsigned char> bytes = recordBytes(r);
    bytes.resize(200, 0xAB);
    writeBytes("SETUP.OVL", bytes.data(), bytes.size());  // found ignoring case
    loadSettings();
    EXPECT_EQ(liveSettings().pilotName, "Long");
    saveSettings();
    EXPECT_EQ(fs::file_size("SETUP.OVL"), 129u);
    EXPECT_FALSE(fs::exists("setup.ovl"));
}

using SettingsDeathTest = Settings;

// Short, empty or with paths of raw bytes: a run-time error naming the file,
// with a sentence of what to do.
TEST_F(SettingsDeathTest, ADamagedFileIsARuntimeErrorSayingWhatToDo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetupRecord garbage = defaultSettingsRecord();
    garbage.dataPath = std::string("C:\\\x01\x02\x1b[2J", 7);
    struct Case {
        size_t size;
        SetupRecord record;
        const char* says;
    } cases[] = {
        {100, defaultSettingsRecord(), "100 bytes, where the settings take 129"},
        {0, defaultSettingsRecord(), "0 bytes, where the settings take 129"},
        {129, garbage, "its paths hold characters that no path has"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = recordBytes(c.record);
        bytes.resize(c.size);
        writeBytes("setup.ovl", bytes.data(), bytes.size());
        EXPECT_EXIT(loadSettings(), ::testing::ExitedWithCode(100),
                    std::string("Runtime error 100: read \"setup.ovl\" \\(setup.ovl is damaged: ") +
                        c.says + ".*start the program again.*SETUP");
    }
}

TEST_F(SettingsDeathTest, FullDiskKeepsTheOldSettings) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetupRecord old = defaultSettingsRecord();
    old.pilotName = "Old";
    writeBytes("setup.ovl", &old, sizeof old);
    auto saveOnAFullDisk = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};  // less than one record
        setrlimit(RLIMIT_FSIZE, &limit);
        settingsRecord().pilotName = "New";
        saveSettings();
    };
    EXPECT_EXIT(saveOnAFullDisk(), ::testing::ExitedWithCode(101),
                "Runtime error 101: write .*setup.ovl");
    EXPECT_EQ(fileBytes("setup.ovl"), recordBytes(old));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}
