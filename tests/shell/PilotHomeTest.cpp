// The pilot's own data folder: made from the demo on first use, completed
// after a first use that was stopped, and never overwritten afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "datafiles/SetupRecord.h"
#include "dos/HostFolders.h"
#include "shell/PilotHome.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

datafiles::SetupRecord settingsIn(const fs::path& folder) {
    datafiles::SetupRecord r{};
    std::string bytes = slurp(folder / "setup.ovl");
    EXPECT_EQ(bytes.size(), sizeof r);
    if (bytes.size() == sizeof r) std::memcpy(&r, bytes.data(), sizeof r);
    return r;
}

class PilotHome : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "pilot-home-XXXXXX").string();
        root_ = ::mkdtemp(templ.data());
        old_ = fs::current_path();
        fs::create_directories(demo());
        std::ofstream(demo() / "A.IDX") << "demo A";
        std::ofstream(demo() / "B.IDX") << "demo B";
        std::ofstream(demo() / "Aircraft.dat") << "demo aircraft";
        fs::create_directories(demo() / "sub");  // not a file: left out
        std::ofstream(demo() / "sub" / "C.IDX") << "deeper";
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }
    fs::path demo() const { return root_ / "share" / "demo"; }
    bool enter(const fs::path& folder) {
        message_.clear();
        bool ok = shell::enterPilotHome(folder.string(), demo().string(), message_);
        // Back out, so that each check reads the folder from outside.
        fs::current_path(old_);
        return ok;
    }

    fs::path root_, old_;
    std::string message_;
};

TEST_F(PilotHome, FirstUseCopiesTheDemoAndWritesSettingsWithTheFolderAsDataPath) {
    const fs::path folder = root_ / "data" / "home" / "veltaris";
    ASSERT_TRUE(enter(folder)) << message_;
    EXPECT_EQ(slurp(folder / "A.IDX"), "demo A");
    EXPECT_EQ(slurp(folder / "B.IDX"), "demo B");
    EXPECT_EQ(slurp(folder / "Aircraft.dat"), "demo aircraft");
    EXPECT_FALSE(fs::exists(folder / "sub"));
    datafiles::SetupRecord r = settingsIn(folder);
    EXPECT_EQ(r.dataPath.str(), folder.string() + "\\");
    EXPECT_EQ(r.pilotName.str(), "Pilot Name");
    // Only the pilot may enter the folders that were made for it.
    EXPECT_EQ(fs::status(root_ / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    // No temporary file of the copy is left.
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST_F(PilotHome, ALaterStartKeepsThePilotsFiles) {
    const fs::path folder = root_ / "veltaris";
    ASSERT_TRUE(enter(folder)) << message_;
    std::ofstream(folder / "A.IDX") << "the pilot's A";
    fs::remove(folder / "B.IDX");
    std::ofstream(folder / "Route.001") << "a saved route";
    std::string settings = slurp(folder / "setup.ovl");
    ASSERT_TRUE(enter(folder)) << message_;
    EXPECT_EQ(slurp(folder / "A.IDX"), "the pilot's A");
    EXPECT_FALSE(fs::exists(folder / "B.IDX"));  // removed by the pilot, not brought back
    EXPECT_EQ(slurp(folder / "Route.001"), "a saved route");
    EXPECT_EQ(slurp(folder / "setup.ovl"), settings);
}

TEST_F(PilotHome, AFirstUseThatWasStoppedIsCompletedWithoutOverwriting) {
    // Stopped after A.IDX was copied and the pilot's own aircraft put there.
    const fs::path folder = root_ / "veltaris";
    fs::create_directories(folder);
    std::ofstream(folder / "A.IDX") << "copied A";
    std::ofstream(folder / "Aircraft.dat") << "the pilot's aircraft";
    ASSERT_TRUE(enter(folder)) << message_;
    EXPECT_EQ(slurp(folder / "A.IDX"), "copied A");
    EXPECT_EQ(slurp(folder / "B.IDX"), "demo B");
    EXPECT_EQ(slurp(folder / "Aircraft.dat"), "the pilot's aircraft");
    EXPECT_TRUE(fs::exists(folder / "setup.ovl"));
}

TEST_F(PilotHome, AFolderPathLongerThanTheSettingsHoldLeavesTheDataPathEmpty) {
    // The shell runs in the folder, where an empty data path leads.
    const fs::path folder = root_ / std::string(60, 'x');
    ASSERT_TRUE(enter(folder)) << message_;
    EXPECT_EQ(settingsIn(folder).dataPath.str(), "");
    EXPECT_EQ(slurp(folder / "A.IDX"), "demo A");
}

TEST_F(PilotHome, WithoutADemoTheFolderStartsWithSettingsOnly) {
    fs::remove_all(demo());
    const fs::path folder = root_ / "veltaris";
    ASSERT_TRUE(enter(folder)) << message_;
    EXPECT_TRUE(fs::exists(folder / "setup.ovl"));
    EXPECT_FALSE(fs::exists(folder / "A.IDX"));
}

TEST_F(PilotHome, AFolderThatCannotBeMadeIsToldAndNothingIsEntered) {
    std::ofstream(root_ / "plain") << "a file where a folder should be";
    EXPECT_FALSE(enter(root_ / "plain" / "veltaris"));
    EXPECT_NE(
        message_.find("cannot make the data folder " + (root_ / "plain" / "veltaris").string()),
        std::string::npos)
        << message_;
    if (::geteuid() != 0) {  // root writes anywhere
        fs::create_directories(root_ / "locked");
        fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(enter(root_ / "locked" / "veltaris"));
        EXPECT_NE(message_.find("Permission denied"), std::string::npos) << message_;
    }
}

// Sets environment variables for one test and puts them back afterwards.
class Environment {
  public:
    void set(const char* name, std::optional<std::string> value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PilotHomeFolder, FollowsXdgDataHomeElseHome) {
    Environment env;
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {"/data/me", "/home/me", "/data/me/veltaris"},
        {"relative/data", "/home/me", "/home/me/.local/share/veltaris"},  // not absolute: ignored
        {"", "/home/me/", "/home/me/.local/share/veltaris"},
        {{}, "/home/me", "/home/me/.local/share/veltaris"},
        {{}, "/", "/.local/share/veltaris"},
    };
    for (const Case& c : cases) {
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(shell::pilotHomeFolder(), c.expected) << c.xdg.value_or("(unset)");
    }
    // Without HOME, the password entry's home.
    env.set("XDG_DATA_HOME", std::nullopt);
    env.set("HOME", std::nullopt);
    std::string folder = shell::pilotHomeFolder();
    EXPECT_TRUE(folder.empty() || (folder[0] == '/' && folder.ends_with("/.local/share/veltaris")))
        << folder;
}

}  // namespace
