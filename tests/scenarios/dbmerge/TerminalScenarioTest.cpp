// DBMERGE in a real terminal: tmux runs it in a pane, keys and mouse clicks
// are sent with send-keys, and the pane is read back with capture-pane.
// Skipped where tmux is not installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "MergeFixtures.h"

namespace dbmerge::scenarios {
namespace {

using dbmerge::testing::allLetters;
using dbmerge::testing::DatabaseFiles;
using dbmerge::testing::navaid;
using dbmerge::testing::stampOn;
namespace fs = std::filesystem;

std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string runCommand(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

bool haveTmux() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

class Terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
        socket_ = "dbmerge-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ofstream conf(dir_.path() / "tmux.conf");
        conf << "set -g default-terminal tmux-256color\nset -sg escape-time 0\nset -g status off\n";
    }
    void TearDown() override {
        if (!socket_.empty()) tmux("kill-server >/dev/null 2>&1");
    }
    std::string tmux(const std::string& args) {
        return runCommand("tmux -L " + socket_ + " -f " +
                          shellQuote((dir_.path() / "tmux.conf").string()) + " " + args);
    }
    void start(int columns, int rows) {
        std::string program = std::string("cd ") + shellQuote(dir_.path().string()) + " && " +
                              DBMERGE_PROGRAM + "; echo \"EXIT=$?\"; sleep 30";
        tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
             " -s merge " + shellQuote(program));
    }
    void keys(const std::string& args) { tmux("send-keys -t merge " + args); }
    // A click, as the terminal reports it to curses (X10 mouse encoding).
    void click(int column, int row) {
        auto report = [&](int button) {
            return std::string("\x1b[M") + static_cast<char>(32 + button) +
                   static_cast<char>(32 + column) + static_cast<char>(32 + row);
        };
        keys("-l " + shellQuote(report(0)));
        keys("-l " + shellQuote(report(3)));
    }
    std::string screen() { return tmux("capture-pane -p -t merge"); }
    // Waits until the pane shows the text and has stopped changing (a screen
    // caught in the middle of drawing would fail the checks that follow); the
    // pane as it is then.
    std::string waitFor(const std::string& text) {
        return waitUntil(
            [&](const std::string& shown) { return shown.find(text) != std::string::npos; },
            "the terminal never showed \"" + text + "\"");
    }
    // Waits until the text is gone from the pane.
    std::string waitGone(const std::string& text) {
        return waitUntil(
            [&](const std::string& shown) { return shown.find(text) == std::string::npos; },
            "the terminal kept showing \"" + text + "\"");
    }
    template <class Predicate>
    std::string waitUntil(Predicate done, const std::string& failure) {
        std::string shown, before;
        for (int i = 0; i < 400; ++i) {
            shown = screen();
            if (done(shown) && shown == before) return shown;
            before = shown;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << failure << ":\n" << shown;
        return shown;
    }
    void write(const DatabaseFiles& current, const DatabaseFiles& incoming) {
        dbmerge::testing::writeDatabase(dir_.path() / "cur", current);
        dbmerge::testing::writeDatabase(dir_.path() / "new", incoming);
    }
    void oneChangedRecord() {
        DatabaseFiles current = allLetters(stampOn(2010, 5, 1)), incoming = current;
        current.records["K.IDX"] = {navaid("KSF", "CA", "SAN FRANCISCO INTL")};
        incoming.records["K.IDX"] = {navaid("KSF", "CA", "SAN FRANCISCO")};
        incoming.stamps["K.IDX"] = stampOn(2020, 2, 2);
        write(current, incoming);
    }
    void continueWithDirectories() {
        keys("-l cur");
        keys("Tab");
        keys("-l new");
        keys("F10");
    }

    dbmerge::testing::ScratchDir dir_;
    std::string socket_;
};

TEST_F(Terminal, ShowsTheScreensAndGivesTheTerminalBackOnCtrlC) {
    oneChangedRecord();
    start(80, 25);
    std::string s = waitFor("DBMERGE");
    EXPECT_NE(s.find("▓▓▓▓▓▓╔════════════════════════════ DBMERGE ═══"), std::string::npos) << s;
    EXPECT_NE(s.find("║  Directory of Current Database"), std::string::npos) << s;
    EXPECT_NE(s.find("Press TAB to switch fields and press ESC or F10 to end"), std::string::npos);
    continueWithDirectories();
    s = waitFor("COMPARE RECORDS");
    EXPECT_NE(s.find("║ ID KSF      NAME SAN FRANCISCO INTL  ║  ID KSF      NAME SAN FRANCISCO"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("╠══════"), std::string::npos) << s;
    keys("M-r");  // ALT-R
    s = waitFor("RUNWAYS");
    EXPECT_NE(s.find("[■]"), std::string::npos) << s;
    EXPECT_NE(s.find("10L/28R 11870"), std::string::npos) << s;
    click(13, 7);  // the close mark of the runways window
    s = waitGone("RUNWAYS");
    EXPECT_EQ(s.find("RUNWAYS"), std::string::npos) << s;
    keys("C-c");
    s = waitFor("EXIT=");
    EXPECT_NE(s.find("EXIT=130"), std::string::npos) << s;
    EXPECT_EQ(s.find("COMPARE"), std::string::npos) << s;  // the screen of before is back
}

TEST_F(Terminal, ButtonsAnswerTheMouseAndTheMergeEndsWithStatus0) {
    oneChangedRecord();
    start(100, 30);  // a larger terminal shows the screen in its middle
    waitFor("DBMERGE");
    keys("-l cur");
    keys("Tab");
    keys("-l new");
    click(10 + 26, 2 + 16);  // Continue
    waitFor("COMPARE RECORDS");
    click(10 + 52, 2 + 22);  // Update
    std::string s = waitFor("Press any key to end DBMERGE");
    EXPECT_NE(s.find("Records updated"), std::string::npos) << s;
    click(10 + 40, 2 + 13);  // a click ends it as a key does
    s = waitFor("EXIT=");
    EXPECT_NE(s.find("records: 0 identical, 1 updated, 0 left as is, 0 appended\nEXIT=0"),
              std::string::npos)
        << s;
    EXPECT_EQ(dbmerge::testing::idsIn(dir_.path() / "cur/K.IDX").size(), 1u);
    EXPECT_EQ(dbmerge::testing::readRecords(dir_.path() / "cur/K.IDX")[0].name.str(),
              "SAN FRANCISCO");
}

TEST_F(Terminal, ATerminalSmallerThan80By25GetsAMessageUntilItGrows) {
    oneChangedRecord();
    start(60, 20);
    std::string s = waitFor("at least 80 x 25");
    EXPECT_NE(s.find("(this one has 60 x 20)"), std::string::npos) << s;
    EXPECT_EQ(s.find("DBMERGE"), std::string::npos) << s;
    tmux("resize-window -t merge -x 80 -y 25");
    s = waitFor("DBMERGE");
    EXPECT_NE(s.find("Directory of New Database"), std::string::npos) << s;
    keys("Escape");
    s = waitFor("EXIT=");
    EXPECT_NE(s.find("EXIT=0"), std::string::npos) << s;
}

TEST_F(Terminal, ARunTimeErrorIsShownAfterTheTerminalIsGivenBack) {
    oneChangedRecord();
    fs::remove(dir_.path() / "new/M.IDX");
    start(80, 25);
    waitFor("DBMERGE");
    continueWithDirectories();
    std::string s = waitFor("EXIT=");
    EXPECT_NE(s.find("Runtime error 2: open \"new\\M.IDX\""), std::string::npos) << s;
    EXPECT_NE(s.find("EXIT=2"), std::string::npos) << s;
    EXPECT_EQ(s.find("▓"), std::string::npos) << s;
}

TEST_F(Terminal, TheNotFoundMessageStaysAfterTheProgramEnds) {
    oneChangedRecord();
    fs::create_directories(dir_.path() / "empty");
    start(80, 25);
    waitFor("DBMERGE");
    keys("-l empty");
    keys("F10");
    std::string s = waitFor("not found!");
    EXPECT_NE(s.find("Current Airport Database (*.IDX) not found!"), std::string::npos) << s;
    keys("Enter");
    s = waitFor("EXIT=");
    EXPECT_NE(s.find("Current Airport Database (*.IDX) not found!\nEXIT=0"), std::string::npos)
        << s;
}

}  // namespace
}  // namespace dbmerge::scenarios
