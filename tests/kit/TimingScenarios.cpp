// Virtual time under a script: the program's waits end at their own
// deadlines however the script's waits fall, and the rest of a script's wait
// goes on from there.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Scenario.h"

namespace {

using scenario::Session;

// The lines of a dump that tell of time: beeps and the probe's notes.
std::vector<std::string> timeLines(const std::string& dump) {
    std::vector<std::string> found;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("beep ", 0) == 0) found.push_back(line);
        size_t q = line.find('"');
        if (line.rfind("  text ", 0) == 0 && q != std::string::npos)
            found.push_back(line.substr(q + 1, line.size() - q - 2));
    }
    return found;
}

struct Case {
    const char* name;
    std::vector<std::string> programWaits;
    const char* script;  // dumps to a.txt and b.txt
    std::vector<std::string> a, b;
};

const Case kCases[] = {
    {"ScriptWaitShorter",
     {"50"},
     "wait 30\ndump a.txt\nwait 20\ndump b.txt\n",
     {},
     {"resumed 1 at 50", "beep 2000 50"}},
    {"ScriptWaitEqual",
     {"50"},
     "wait 50\ndump a.txt\nkey k\ndump b.txt\n",
     {"resumed 1 at 50", "beep 2000 50"},
     {"resumed 1 at 50", "key at 50"}},
    {"ScriptWaitLonger",
     {"50"},
     "wait 100\ndump a.txt\nkey k\ndump b.txt\n",
     {"resumed 1 at 50", "beep 2000 50"},
     {"resumed 1 at 50", "key at 100"}},
    {"ScriptWaitSpanningTwoProgramWaits",
     {"50", "30"},
     "wait 100\ndump a.txt\nkey k\ndump b.txt\n",
     {"resumed 1 at 50", "resumed 2 at 80", "beep 2000 50", "beep 2100 30"},
     {"resumed 1 at 50", "resumed 2 at 80", "key at 100"}},
    {"ScriptWaitEndingInsideTheSecondProgramWait",
     {"50", "30"},
     "wait 60\ndump a.txt\nwait 20\ndump b.txt\n",
     {"resumed 1 at 50", "beep 2000 50"},
     {"resumed 1 at 50", "resumed 2 at 80", "beep 2100 30"}},
    {"ScriptWaitsInPiecesOverALongProgramWait",
     {"5000"},
     "wait 1000\nwait 3999\ndump a.txt\nwait 1\ndump b.txt\n",
     {},
     {"resumed 1 at 5000", "beep 2000 5000"}},
    {"InputLetsTheProgramWaitRunOutFirst",
     {"50"},
     "key k\ndump a.txt\nwait 10\nkey k\ndump b.txt\n",
     {"resumed 1 at 50", "key at 50", "beep 2000 50"},
     {"resumed 1 at 50", "key at 50", "key at 60"}},
    {"InputDuringASecondWaitComesAfterItsEnd",
     {"50", "30"},
     "wait 60\nkey k\ndump a.txt\nwait 5\ndump b.txt\n",
     {"resumed 1 at 50", "resumed 2 at 80", "key at 80", "beep 2000 50", "beep 2100 30"},
     {"resumed 1 at 50", "resumed 2 at 80", "key at 80"}},
    {"AZeroWaitOfTheProgram",
     {"0"},
     "dump a.txt\nwait 10\nkey k\ndump b.txt\n",
     {"resumed 1 at 0", "beep 2000 0"},
     {"resumed 1 at 0", "key at 10"}},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class TimingScenario : public ::testing::TestWithParam<Case> {};

TEST_P(TimingScenario, ProgramWaitsEndAtTheirDeadlines) {
    const Case& c = GetParam();
    Session run;
    auto r = run.run(c.script, "vga", c.programWaits);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(timeLines(run.text("a.txt")), c.a) << run.text("a.txt");
    EXPECT_EQ(timeLines(run.text("b.txt")), c.b) << run.text("b.txt");
}

INSTANTIATE_TEST_SUITE_P(Waits, TimingScenario, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A script that cannot be read as a file is no empty script: status 90 and
// a message naming it, before anything runs.
TEST(ScriptFile, AScriptThatCannotBeReadEndsWithStatus90NamingIt) {
    Session run;
    run.touch("locked.txt", "wait 10\n");
    std::filesystem::permissions(run.dir() / "locked.txt", std::filesystem::perms::none);
    std::filesystem::create_directory(run.dir() / "folder");
    // Endless or huge input is stopped with memory bounded: a line of over
    // 64 KB, a script of over 64 MB in short lines.
    run.touch("long-line.txt", "wait 10\n# " + std::string(70000, 'x') + "\n");
    {
        std::ofstream huge(run.dir() / "huge.txt", std::ios::binary);
        const std::string block(1 << 20, '\n');
        for (int i = 0; i < 65; ++i) huge << block;
    }
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {(run.dir() / "missing.txt").string(), "No such file or directory"},
        {(run.dir() / "folder").string(), "Is a directory"},
        {(run.dir() / "locked.txt").string(), "Permission denied"},
        {"/dev/zero", "line 1 is longer than 64 KB"},
        {(run.dir() / "long-line.txt").string(), "line 2 is longer than 64 KB"},
        {(run.dir() / "huge.txt").string(), "larger than 64 MB"},
    };
    for (const Case& c : cases) {
        // The super-user reads a file without permissions.
        if (geteuid() == 0 && c.path.find("locked") != std::string::npos) continue;
        auto r = run.run("", "vga", {"10"}, {"VELTARIS_SCRIPT=" + c.path});
        EXPECT_EQ(r.status, 90) << c.path;
        EXPECT_NE(r.errors.find("\"" + c.path + "\""), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(c.reason), std::string::npos) << r.errors;
    }
}

}  // namespace
