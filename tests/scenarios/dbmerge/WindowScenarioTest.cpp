// DBMERGE in its own window, on a virtual X server started for each test:
// started without a terminal it opens the window by itself; a script drives
// it, and so do real X keys and clicks (xdotool) where that tool is
// installed. Skipped where Xvfb is not installed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "MergeFixtures.h"
#include "ProgramRun.h"

namespace dbmerge::scenarios {
namespace {

using dbmerge::testing::allLetters;
using dbmerge::testing::DatabaseFiles;
using dbmerge::testing::navaid;
using dbmerge::testing::readRecords;
using dbmerge::testing::stampOn;
namespace fs = std::filesystem;

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program in `dir` with standard input and output not a terminal
// and the environment changes given ("NAME=VALUE", "NAME=" removes it).
pid_t startProgram(const fs::path& dir, const std::vector<std::string>& argv,
                   const std::vector<std::string>& env) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) std::_Exit(127);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        int out = ::open((dir / "output.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        for (const std::string& e : env) {
            size_t eq = e.find('=');
            if (eq + 1 == e.size())
                ::unsetenv(e.substr(0, eq).c_str());
            else
                ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        std::_Exit(127);
    }
    return pid;
}

// The exit status, or -1 when the program had to be killed after `seconds`.
int waitFor(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

TEST(Screens, WithoutATerminalOrADesktopTheWindowCannotOpen) {
    dbmerge::testing::ScratchDir dir;
    pid_t pid =
        startProgram(dir.path(), {DBMERGE_PROGRAM},
                     {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "VELTARIS_DISPLAY="});
    EXPECT_EQ(waitFor(pid, 30), 1);
    std::ifstream in(dir.path() / "output.txt");
    std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(output,
              "Cannot open the text screen: there is no desktop to open a window on (DISPLAY is "
              "not set), and standard input and output are not a terminal (VELTARIS_DISPLAY="
              "headless runs without a screen).\n");
}

TEST(Screens, OnTheHeadlessScreenWithoutAScriptItEndsAtOnce) {
    dbmerge::testing::ScratchDir dir;
    pid_t pid = startProgram(dir.path(), {DBMERGE_PROGRAM},
                             {"VELTARIS_DISPLAY=headless", "VELTARIS_SCRIPT="});
    EXPECT_EQ(waitFor(pid, 30), 0);
}

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        // Xvfb picks a free display and tells its number.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        xvfb_ = ::fork();
        if (xvfb_ == 0) {
            ::close(fds[0]);
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
    }
    void TearDown() override {
        if (xvfb_ > 0) {
            ::kill(xvfb_, SIGTERM);
            ::waitpid(xvfb_, nullptr, 0);
        }
    }
    // The environment of DBMERGE on the virtual desktop, nothing chosen.
    std::vector<std::string> desktop(std::vector<std::string> more = {}) {
        // The X11 libraries under SDL keep memory to the end; our own code
        // is leak-checked by the headless tests.
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::vector<std::string> env = {
            "DISPLAY=" + display_, "VELTARIS_DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
            std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                "detect_leaks=0"};
        env.insert(env.end(), more.begin(), more.end());
        return env;
    }
    void oneChangedRecord() {
        DatabaseFiles current = allLetters(stampOn(2010, 5, 1)), incoming = current;
        current.records["K.IDX"] = {navaid("KSF", "CA", "SAN FRANCISCO INTL")};
        incoming.records["K.IDX"] = {navaid("KSF", "CA", "SAN FRANCISCO")};
        incoming.stamps["K.IDX"] = stampOn(2020, 2, 2);
        dbmerge::testing::writeDatabase(dir_.path() / "cur", current);
        dbmerge::testing::writeDatabase(dir_.path() / "new", incoming);
    }
    std::string mergedName() { return readRecords(dir_.path() / "cur/K.IDX").at(0).name.str(); }
    std::string output() {
        std::ifstream in(dir_.path() / "output.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs xdotool against the display.
    std::string xdotool(const std::string& args) {
        std::string out;
        std::string command = "DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null";
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buffer[256];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
            ::pclose(p);
        }
        return out;
    }

    dbmerge::testing::ScratchDir dir_;
    pid_t xvfb_ = -1;
    std::string display_;
};

TEST_F(Window, WithoutATerminalAScriptDrivesTheWindowToAMerge) {
    oneChangedRecord();
    std::ofstream(dir_.path() / "script.txt")
        << "screenshot start.png\ntype \"cur\"\nkey Tab\ntype \"new\"\nkey F10\n"
           "dump compare.txt\nclick \"Update\"\n";
    pid_t pid =
        startProgram(dir_.path(), {DBMERGE_PROGRAM}, desktop({"VELTARIS_SCRIPT=script.txt"}));
    EXPECT_EQ(waitFor(pid, 60), 0) << output();
    EXPECT_EQ(mergedName(), "SAN FRANCISCO");
    Dump compare(dir_.path() / "compare.txt");
    ASSERT_TRUE(compare.complete());
    EXPECT_EQ(compare.text(32, 3, 17), " COMPARE RECORDS ");
    EXPECT_GT(fs::file_size(dir_.path() / "start.png"), 0u);
}

TEST_F(Window, KeysAltKeysAndClicksOfTheDesktopReachTheForms) {
    if (!have("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    oneChangedRecord();
    pid_t pid = startProgram(dir_.path(), {DBMERGE_PROGRAM}, desktop());
    std::string window = xdotool("search --sync --name '^DBMERGE$'");
    ASSERT_FALSE(window.empty()) << output();
    window = window.substr(0, window.find('\n'));
    std::string geometry = xdotool("getwindowgeometry " + window);
    // 720 x 450 scaled by whole pixels to fit the 1280 x 1024 desktop: 1440 would not.
    EXPECT_NE(geometry.find("Geometry: 720x450"), std::string::npos) << geometry;
    auto keys = [&](const std::string& k) { xdotool("key --window " + window + " " + k); };
    auto type = [&](const std::string& t) { xdotool("type --window " + window + " " + t); };
    // A cell is 9 x 18 pixels; the click lands in the middle of cell (column, row).
    auto click = [&](int column, int row) {
        xdotool("mousemove --window " + window + " " + std::to_string(column * 9 - 5) + " " +
                std::to_string(row * 18 - 9) + " click 1");
    };
    type("cur");
    keys("Tab");
    type("new");
    keys("F10");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The runways window: ALT-L (leave as is) does nothing while it is
    // open, and only its close mark lets Update be clicked.
    keys("alt+r");
    keys("alt+l");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    click(13, 7);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    click(52, 22);  // Update
    // The summary stays in the window until a key.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "ended without a key: " << output();
    keys("Return");
    EXPECT_EQ(waitFor(pid, 30), 0) << output();
    EXPECT_NE(output().find("records: 0 identical, 1 updated"), std::string::npos) << output();
    EXPECT_EQ(mergedName(), "SAN FRANCISCO");
}

TEST_F(Window, ATerminalStillWinsOverADesktop) {
    if (!have("tmux")) GTEST_SKIP() << "tmux is not installed";
    oneChangedRecord();
    std::string socket = "dbmerge-window-" + std::to_string(::getpid());
    std::string tmux = "tmux -L " + socket + " -f /dev/null ";
    std::string program = "cd " + dir_.path().string() +
                          " && env -u VELTARIS_DISPLAY DISPLAY=" + display_ + " " +
                          DBMERGE_PROGRAM + "; echo EXIT=$?; sleep 30";
    ASSERT_EQ(std::system((tmux + "new-session -d -x 80 -y 25 -s merge '" + program + "'").c_str()),
              0);
    std::string shown;
    for (int i = 0; i < 200 && shown.find("Directory of New Database") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (FILE* p = ::popen((tmux + "capture-pane -p -t merge").c_str(), "r")) {
            char buffer[4096];
            size_t n;
            shown.clear();
            while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) shown.append(buffer, n);
            ::pclose(p);
        }
    }
    EXPECT_NE(shown.find("Directory of New Database"), std::string::npos) << shown;
    EXPECT_EQ(xdotool("search --name '^DBMERGE$'"), "");  // no window was opened
    std::system((tmux + "kill-server >/dev/null 2>&1").c_str());
}

}  // namespace
}  // namespace dbmerge::scenarios
