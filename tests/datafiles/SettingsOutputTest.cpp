// The settings saved over what stands at their name: a link keeps pointing
// at the file it names, a folder is a run-time error and stays as it was.

#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/HandoffFiles.h"
#include "datafiles/Settings.h"

using namespace datafiles;
namespace fs = std::filesystem;

TEST(SettingsSave, ThroughALinkTheFileItNamesIsReplaced) {
    TempDir dir;
    fs::create_directory("shared");
    SetupRecord old = defaultSettingsRecord();
    old.pilotName = "Old";
    writeBytes("shared/setup.ovl", &old, sizeof old);
    fs::create_symlink("shared/setup.ovl", "setup.ovl");
    loadSettings();
    settingsRecord().pilotName = "New";
    saveSettings();
    EXPECT_TRUE(fs::is_symlink("setup.ovl"));
    SetupRecord saved = settingsRecord();
    loadSettings();
    EXPECT_EQ(liveSettings().pilotName, "New");
    EXPECT_EQ(fileBytes("shared/setup.ovl"), recordBytes(saved));
    EXPECT_EQ(std::distance(fs::directory_iterator("shared"), fs::directory_iterator()), 1);
}

TEST(SettingsSaveDeathTest, AFolderAtTheNameIsAccessDenied) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    fs::create_directory("setup.ovl");
    EXPECT_EXIT(saveSettings(), ::testing::ExitedWithCode(5),
                "Runtime error 5: create .*setup.ovl");
    EXPECT_TRUE(fs::is_directory("setup.ovl"));
}

// The hand-off files the shell writes for the navigation program go the same
// way: through a link, the file it names.
TEST(HandoffSave, ThroughALinkTheFileItNamesIsReplaced) {
    TempDir dir;
    fs::create_directory("shared");
    writeBytes("shared/plan", "old", 3);
    writeBytes("shared/selection", "old", 3);
    fs::create_symlink("shared/plan", kPlanModeFileName);
    fs::create_symlink("shared/selection", kSelectionFileName);
    writePlanMode(2, 3, 1);
    NavaidRecord departure{};
    departure.id = "BED";
    startSelection(departure);
    EXPECT_TRUE(fs::is_symlink(kPlanModeFileName));
    EXPECT_TRUE(fs::is_symlink(kSelectionFileName));
    EXPECT_EQ(fs::file_size("shared/plan"), sizeof(PlanModeRecord));
    EXPECT_EQ(fileBytes("shared/selection"), recordBytes(departure));
    EXPECT_EQ(std::distance(fs::directory_iterator("shared"), fs::directory_iterator()), 2);
}
