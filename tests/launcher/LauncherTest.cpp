// The child launcher with stand-in children: small shell scripts, written by
// each test, that record their current directory, their environment, their
// arguments and the files they see, then end as the test asks.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dos/OwnFiles.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "launcher/Launcher.h"
#include "launcher/ProgramNotFound.h"
#include "launcher/SwapStore.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The swap files of a directory: every entry whose name holds "$$".
std::vector<std::string> swapFiles(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("$$") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

// Sets environment variables for one test and puts them back afterwards.
class Environment {
  public:
    void set(const std::string& name, std::optional<std::string> value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class Launcher : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "launcher-XXXXXX").string();
        root_ = ::mkdtemp(templ.data());
        old_ = fs::current_path();
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "tmp");
        fs::create_directories(root_ / "record");
        fs::current_path(root_ / "work");
        env_.set("TMP", (root_ / "tmp").string());
        env_.set("TEMP", std::nullopt);
        env_.set("COMSPEC", std::nullopt);
        env_.set("PATH", "/usr/bin:/bin");
        env_.set("VELTARIS_SCRIPT", std::nullopt);
        env_.set("VELTARIS_CHILD_SCRIPT", std::nullopt);
        kit::testing::StartHeadless(640, 480);
        kit::testing::Dump();  // forgets the children of earlier tests
    }
    void TearDown() override {
        // The swap file never outlives a launch.
        EXPECT_TRUE(swapFiles(root_ / "work").empty());
        EXPECT_TRUE(swapFiles(root_ / "tmp").empty());
        fs::current_path(old_);
        fs::permissions(root_ / "tmp", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }

    // A stand-in child at `path` (relative to the root): records what it
    // sees in record/NAME.*, then runs `end`.
    fs::path child(const std::string& path, const std::string& end = "exit 0") {
        fs::path file = root_ / path;
        fs::create_directories(file.parent_path());
        std::string record = (root_ / "record" / file.filename()).string();
        std::ofstream(file) << "#!/bin/sh\n"
                            << "/usr/bin/env > '" << record << ".env'\n"
                            << "PATH=\"$PATH:/usr/bin:/bin\"\n"
                            << "pwd > '" << record << ".cwd'\n"
                            << "echo $# > '" << record << ".args'\n"
                            << "ls -a . \"$TMP\" > '" << record << ".files'\n"
                            << end << "\n";
        fs::permissions(file, fs::perms::owner_all | fs::perms::group_read);
        return file;
    }
    std::string recorded(const std::string& name, const char* what) {
        return slurp(root_ / "record" / (name + "." + what));
    }
    bool ran(const std::string& name) { return fs::exists(root_ / "record" / (name + ".cwd")); }
    std::string found(std::string name) {
        if (!launcher::findProgram(name)) return "(none)";
        // Found in the current directory: a path relative to it.
        if (name[0] != '/') return "work/" + name;
        std::string root = root_.string() + "/";
        return name.compare(0, root.size(), root) == 0 ? name.substr(root.size()) : name;
    }

    fs::path root_, old_;
    Environment env_;
};

TEST_F(Launcher, FindProgramKeepsTheSearchRulesOfDos) {
    child("work/nav.com");
    child("work/nav.exe");
    child("work/sub/tool");
    child("work/route.exe");
    child("work/route");
    child("bin/tool");
    child("bin/Navigate");
    child("bin/dbmerge");
    child("bin/shell");
    fs::create_directories(root_ / "work/hidden");  // a directory of the name
    child("bin/hidden");
    std::ofstream(root_ / "work/plain.com") << "";  // not executable
    child("bin/plain");
    std::string bin = (root_ / "bin").string();
    struct Case {
        const char* name;
        std::string path;
        std::optional<std::string> comspec;
        const char* expected;
    } cases[] = {
        {"NAV", bin, {}, "work/nav.com"},  // ".COM" before ".EXE"
        {"nav.exe", bin, {}, "work/nav.exe"},
        {"ROUTE", bin, {}, "work/route.exe"},       // DOS names before the stem
        {"nav.", bin, {}, "work/nav.com"},          // a trailing dot is dropped
        {"Navigate.exe", bin, {}, "bin/Navigate"},  // the stem, along PATH
        {"DbMerge.EXE", bin, {}, "bin/dbmerge"},
        {"TOOL", bin, {}, "bin/tool"},
        {"sub\\TOOL", bin, {}, "work/sub/tool"},
        {"sub\\dbmerge", bin, {}, "(none)"},  // a name with a backslash stays off PATH
        {"other/dbmerge", bin, {}, "(none)"},
        {"DbMerge.EXE", "::" + bin + "/missing;;" + bin + ":", {}, "bin/dbmerge"},  // empty entries
        {"DbMerge.EXE", "", {}, "(none)"},
        {"hidden", bin, {}, "bin/hidden"},       // the directory does not count
        {"plain", bin, {}, "bin/plain"},         // nor a file that cannot be run
        {"", bin, bin + "/shell", "bin/shell"},  // COMSPEC for an empty name
        {"", bin, {}, "(none)"},
    };
    for (const Case& c : cases) {
        env_.set("PATH", c.path);
        env_.set("COMSPEC", c.comspec);
        EXPECT_EQ(found(c.name), c.expected) << c.name << " PATH=" << c.path;
    }
}

// The programs stand side by side: after the current directory, the
// directory of the running program (here the test's own), then PATH.
TEST_F(Launcher, FindProgramLooksBesideTheRunningProgramBeforePath) {
    const fs::path own = dos::programDirectory();
    ASSERT_FALSE(own.empty());
    // Names of this process only, so that parallel runs do not meet.
    const std::string beside = "beside" + std::to_string(::getpid());
    const std::string both = "both" + std::to_string(::getpid());
    std::vector<fs::path> made;
    for (const std::string& name : {beside, both}) {
        made.push_back(own / name);
        std::ofstream(made.back()) << "#!/bin/sh\n";
        fs::permissions(made.back(), fs::perms::owner_all);
    }
    child("bin/" + both);
    child("bin/" + beside);
    child("work/" + both + ".exe");
    env_.set("PATH", (root_ / "bin").string());
    EXPECT_EQ(found(beside), (own / beside).string());  // before PATH
    EXPECT_EQ(found(both + ".exe"), "work/" + both + ".exe");  // the current directory first
    fs::remove(root_ / "work" / (both + ".exe"));
    EXPECT_EQ(found(both + ".EXE"), (own / both).string());  // by its stem
    // A name with a separator is looked for where it says, and nowhere else.
    EXPECT_EQ(found("sub\\" + beside), "(none)");
    for (const fs::path& f : made) fs::remove(f);
    EXPECT_EQ(found(beside), "bin/" + beside);
}

TEST(ProgramNotFound, TheMessageNamesTheProgramAndWhereItWasLookedFor) {
    struct Case {
        const char* program;
        const char* first;
    } cases[] = {
        {"Navigate.exe", "The navigation program (Navigate.exe) was not found"},
        {"DbMerge.EXE", "DBMERGE (DbMerge.EXE) was not found"},
        {"dbmerge.exe", "DBMERGE (dbmerge.exe) was not found"},
        {"Other.com", "Other.com was not found"},
    };
    for (const Case& c : cases) {
        launcher::NotFoundLines lines = launcher::programNotFoundLines(c.program);
        EXPECT_EQ(lines.first, c.first);
        EXPECT_EQ(lines.second, "beside VELTARIS or on PATH.");
    }
}

TEST_F(Launcher, SwapDirectoryFromTmpOrTempOrTmpdir) {
    std::string tmp = (root_ / "tmp").string();
    std::string record = (root_ / "record").string();
    std::ofstream(root_ / "file") << "x";
    fs::create_directories(root_ / "readonly");
    fs::permissions(root_ / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        std::optional<std::string> tmp, temp, tmpdir;
        std::string expected;
    } cases[] = {
        {tmp, {}, {}, tmp + "\\"},
        {tmp + "/", {}, {}, tmp + "\\"},
        {"", tmp, {}, tmp + "\\"},
        {{}, tmp, {}, tmp + "\\"},
        {{}, {}, {}, ""},
        {(root_ / "file").string(), {}, {}, ""},
        {(root_ / "missing").string(), {}, {}, ""},
        {(root_ / "readonly").string(), {}, {}, ""},
        {"/", {}, {}, "\\"},
        // TMPDIR only where neither DOS name is set.
        {{}, {}, tmp, tmp + "\\"},
        {{}, {}, tmp + "/", tmp + "\\"},
        {"", "", tmp, tmp + "\\"},
        {record, {}, tmp, record + "\\"},
        {{}, record, tmp, record + "\\"},
        {(root_ / "readonly").string(), {}, tmp, ""},
        {{}, {}, (root_ / "missing").string(), ""},
    };
    for (const Case& c : cases) {
        env_.set("TMP", c.tmp);
        env_.set("TEMP", c.temp);
        env_.set("TMPDIR", c.tmpdir);
        EXPECT_EQ(launcher::swapDirectory(), c.expected)
            << c.tmp.value_or("(unset)") << " " << c.temp.value_or("(unset)") << " "
            << c.tmpdir.value_or("(unset)");
    }
}

TEST_F(Launcher, SwapNamesStepFromTheRightAndOnlyEverLeft) {
    std::string name = launcher::kFirstSwapName;
    size_t place = name.size() - 1;
    std::vector<std::string> seen;
    for (int i = 0; i < 27 + 25 + 1; ++i) {
        ASSERT_TRUE(launcher::stepSwapName(name, place));
        seen.push_back(name);
    }
    EXPECT_EQ(seen[0], "$$AAAAAA.AAB");
    EXPECT_EQ(seen[24], "$$AAAAAA.AAZ");
    EXPECT_EQ(seen[25], "$$AAAAAA.ABZ");
    EXPECT_EQ(seen[26], "$$AAAAAA.ACZ");
    EXPECT_EQ(seen[49], "$$AAAAAA.AZZ");
    EXPECT_EQ(seen[50], "$$AAAAAA.BZZ");
    name = "$$AAAAAA.ZZZ";
    place = 9;
    ASSERT_TRUE(launcher::stepSwapName(name, place));
    EXPECT_EQ(name, "$$AAAAAB.ZZZ");  // past the dot
    name = "ZZ";
    place = 0;
    EXPECT_FALSE(launcher::stepSwapName(name, place));  // the names have run out
}

TEST_F(Launcher, ResultsOfTheChildsEnd) {
    fs::create_directories(root_ / "bin");
    std::ofstream(root_ / "bin/garbage") << "\x7f\x01\x02 not a program";
    fs::permissions(root_ / "bin/garbage", fs::perms::owner_all);
    struct Case {
        const char* name;
        const char* end;
        uint16_t expected;
    } cases[] = {
        {"seven", "exit 7", 7},
        {"wide", "exit 300", 300 & 0xFF},
        {"interrupted", "kill -INT $$", 0x100 | SIGINT},
        {"terminated", "kill -TERM $$", 0x200 | SIGTERM},
        // Ctrl+C and Ctrl+\ in a terminal reach the shell too: it goes on.
        {"shellkeys", "kill -INT $PPID; kill -QUIT $PPID; sleep 0.1; exit 3", 3},
    };
    env_.set("PATH", (root_ / "bin").string());
    for (const Case& c : cases) {
        child(std::string("bin/") + c.name, c.end);
        std::vector<uint8_t> parked(1000, 0x5A);
        EXPECT_EQ(launcher::execSwapped(c.name, "", 1, 65535, false, &parked), c.expected) << c.name;
        EXPECT_EQ(parked, std::vector<uint8_t>(1000, 0x5A)) << c.name;
        // The store was in TMP while the child ran.
        EXPECT_NE(recorded(c.name, "files").find(".$$AAAAAA.AAA"), std::string::npos) << c.name;
    }
    struct sigaction now {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_NE(now.sa_handler, SIG_IGN);  // ignored only while the child ran

    EXPECT_EQ(launcher::execSwapped("garbage", "", 1, 65535, false), 0x300 | ENOEXEC);
    std::vector<uint8_t> parked(10, 1);
    EXPECT_EQ(launcher::execSwapped("missing.exe", "", 1, 65535, false, &parked),
              launcher::kProgramNotFound);
    EXPECT_EQ(parked, std::vector<uint8_t>(10, 1));
    EXPECT_TRUE(fs::is_empty(root_ / "tmp"));  // nothing was changed
}

TEST_F(Launcher, TheChildGetsTheShellsDirectoryEnvironmentAndItsOwnScript) {
    child("bin/recorder");
    env_.set("PATH", (root_ / "bin").string());
    env_.set("VELTARIS_DISPLAY", "headless");
    env_.set("VELTARIS_SCRIPT", "parent.txt");
    env_.set("VELTARIS_CHILD_SCRIPT", "child.txt");
    ASSERT_EQ(launcher::execSwapped("RECORDER.EXE", "", 1, 65535, false), 0);
    EXPECT_EQ(recorded("recorder", "cwd"), (root_ / "work").string() + "\n");
    EXPECT_EQ(recorded("recorder", "args"), "0\n");
    std::string env = recorded("recorder", "env");
    EXPECT_NE(env.find("\nVELTARIS_SCRIPT=child.txt\n"), std::string::npos) << env;
    EXPECT_EQ(env.find("VELTARIS_CHILD_SCRIPT"), std::string::npos) << env;
    EXPECT_NE(env.find("\nVELTARIS_DISPLAY=headless\n"), std::string::npos) << env;
    EXPECT_NE(env.find("\nTMP=" + (root_ / "tmp").string() + "\n"), std::string::npos);

    // Without a child script the shell's own is not passed on.
    for (std::optional<std::string> childScript :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        env_.set("VELTARIS_CHILD_SCRIPT", childScript);
        ASSERT_EQ(launcher::execSwapped("recorder", "", 1, 65535, false), 0);
        EXPECT_EQ(recorded("recorder", "env").find("VELTARIS_SCRIPT"), std::string::npos);
    }

    // A command tail becomes the arguments; a replacement environment
    // replaces the shell's when asked for and given.
    launcher::replacementEnvironment() = {"ONLY=1", "TMP=" + (root_ / "tmp").string()};
    ASSERT_EQ(launcher::execSwapped("recorder", " one  two ", 1, 65535, true), 0);
    EXPECT_EQ(recorded("recorder", "args"), "2\n");
    EXPECT_NE(recorded("recorder", "env").find("ONLY=1"), std::string::npos);
    ASSERT_EQ(launcher::execSwapped("recorder", "", 1, 65535, false), 0);
    EXPECT_EQ(recorded("recorder", "env").find("ONLY=1"), std::string::npos);
    launcher::replacementEnvironment().clear();
}

TEST_F(Launcher, WhereTheSwapFileGoes) {
    child("bin/lister");
    env_.set("PATH", (root_ / "bin").string());
    std::ofstream(root_ / "plain") << "x";
    fs::create_directories(root_ / "readonly");
    fs::permissions(root_ / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    // A swap directory that is a plain file or read-only: the current one.
    for (const char* tmp : {"plain", "readonly"}) {
        env_.set("TMP", (root_ / tmp).string());
        ASSERT_EQ(launcher::execSwapped("lister", "", 1, 65535, false), 0) << tmp;
        EXPECT_NE(recorded("lister", "files").find(".$$AAAAAA.AAA"), std::string::npos) << tmp;
        EXPECT_TRUE(swapFiles(root_ / "work").empty()) << tmp;
    }
    fs::permissions(root_ / "readonly", fs::perms::owner_all);
    // A name in use makes the next one; the file of the other stays.
    env_.set("TMP", (root_ / "readonly").string());
    std::ofstream(root_ / "readonly/.$$aaaaaa.aaa") << "someone else's";
    ASSERT_EQ(launcher::execSwapped("lister", "", 1, 65535, false), 0);
    EXPECT_NE(recorded("lister", "files").find(".$$AAAAAA.AAB"), std::string::npos);
    EXPECT_EQ(swapFiles(root_ / "readonly"), std::vector<std::string>{".$$aaaaaa.aaa"});
    fs::remove(root_ / "readonly/.$$aaaaaa.aaa");
    // Memory enough without a swap: no store at all.
    ASSERT_EQ(launcher::execSwapped("lister", "", 1, 4096, false), 0);
    EXPECT_EQ(recorded("lister", "files").find("$$"), std::string::npos);
}

TEST_F(Launcher, AStoreThatCannotBeWrittenRunsNoChild) {
    child("bin/never");
    env_.set("PATH", (root_ / "bin").string());
    // In a process of its own whose files may not grow past 1000 bytes.
    EXPECT_EXIT(
        {
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            limit.rlim_cur = limit.rlim_max = 1000;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::vector<uint8_t> parked(100000, 3);
            uint16_t result = launcher::execSwapped("never", "", 1, 65535, false, &parked);
            bool kept = parked == std::vector<uint8_t>(100000, 3);
            std::exit(result == launcher::kSwapStoreFailed && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(ran("never"));
}

TEST_F(Launcher, AStoreThatCannotBeReadBackEndsTheProgramWithStatus0) {
    child("bin/eraser", "rm -f \"$TMP\"/.\\$\\$*");
    env_.set("PATH", (root_ / "bin").string());
    EXPECT_EXIT(
        {
            std::vector<uint8_t> parked(5000, 9);
            launcher::execSwapped("eraser", "", 1, 65535, false, &parked);
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "cannot be read back.*nothing has been saved");
}

TEST_F(Launcher, SwapChoice0EndsTheShellWithTheChild) {
    child("bin/last", "exit 5");
    env_.set("PATH", (root_ / "bin").string());
    EXPECT_EXIT(
        {
            launcher::execSwapped("last", "", 0, 65535, false);
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(ran("last"));
    EXPECT_EQ(recorded("last", "files").find("$$"), std::string::npos);  // nothing swapped
}

// The screen and pointer after runChild, whatever became of the child.
TEST_F(Launcher, RunChildGivesTheScreenBackPixelForPixel) {
    env_.set("PATH", (root_ / "bin").string());
    child("bin/normal", "exit 7");
    child("bin/killed", "kill -TERM $$");
    child("bin/slow", "sleep 0.2");
    for (int y = 0; y <= kit::ScreenMaxY(); ++y)
        for (int x = 0; x <= kit::ScreenMaxX(); ++x) kit::PutPixel(x, y, (x * 7 + y * 3) % 16);
    kit::Frame* menu = kit::OpenFrame(100, 100, 300, 200);
    kit::DrawLabelledButton(menu, 10, 10, 150, 40, 10, 5, "DBMERGE", kit::NullAction);
    kit::MoveMouse(120, 130);
    const uint8_t* p = kit::ScreenPixels();
    std::vector<uint8_t> before(p, p + 640 * 480);
    std::string dumpBefore = kit::testing::Dump();
    kit::Beep(440, 100);
    unsigned long long clock = kit::testing::VirtualNow();
    for (const char* program : {"normal", "killed", "slow", "Missing.exe"}) {
        launcher::runChild(program);
        p = kit::ScreenPixels();
        EXPECT_EQ(std::vector<uint8_t>(p, p + 640 * 480), before) << program;
        EXPECT_TRUE(kit::MouseVisible()) << program;
        EXPECT_EQ(kit::TopFrame(), menu) << program;
    }
    // The shell's clock stood still while the children ran; the word that
    // Missing.exe was not found stood for 4 s.
    EXPECT_EQ(kit::testing::VirtualNow(), clock + 4000);
    std::string dump = kit::testing::Dump();
    std::string bin = (root_ / "bin").string();
    EXPECT_EQ(dump, dumpBefore + "beep 440 100\nchild 7 \"" + bin + "/normal\"\nchild 527 \"" +
                        bin + "/killed\"\nchild 0 \"" + bin +
                        "/slow\"\nchild 512 \"Missing.exe\"\n");
    EXPECT_EQ(kit::testing::Dump(), dumpBefore);  // listed once
}

}  // namespace
