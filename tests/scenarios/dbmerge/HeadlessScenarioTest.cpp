// DBMERGE driven by scripts on the headless screen and read from its dumps.

#include <gtest/gtest.h>

#include "MergeFixtures.h"
#include "ProgramRun.h"

namespace dbmerge::scenarios {
namespace {

using datafiles::NavaidRecord;
using dbmerge::testing::allLetters;
using dbmerge::testing::DatabaseFiles;
using dbmerge::testing::idsIn;
using dbmerge::testing::navaid;
using dbmerge::testing::stampOn;

constexpr int kRedLabel = 0x4E, kRedValue = 0x4F, kRedHeading = 0x4B, kRedBorder = 0x4C;
constexpr int kGreenLabel = 0x2E, kGreenValue = 0x2F, kGreenHeading = 0x2B, kGreenBorder = 0x2A;

// The current record: every field different, so that each shows where it stands.
NavaidRecord currentRecord() {
    NavaidRecord r = navaid("KSF", "CA", "SAN FRANCISCO INTL");
    r.magVariation = "17E";
    r.elevation = "13";
    r.description = "MAJOR HUB";
    r.latDegrees = "37";
    r.latMinutes = "37";
    r.lonDegrees = "122";
    r.lonMinutes = "22";
    r.scenery = "BAY AREA SCENERY";
    r.comments = std::string("FIRST LINE OF THE COMMENTS").append(9, ' ') + "SECOND LINE";
    for (size_t i = 0; i < datafiles::kFrequencySlots; ++i)
        r.frequencies[i] = std::to_string(118 + i) + ".1";
    r.runways[0] = "10L/28R 11870 ASPH";
    r.runways[1] = "10R/28L 10602 ASPH";
    r.ilsLines[0] = "ILS 28R 109.55";
    return r;
}

NavaidRecord newRecord() {
    NavaidRecord r = currentRecord();
    r.elevation = "17";
    r.name = "SAN FRANCISCO";
    r.frequencies[datafiles::kTower] = "120.5";
    r.runways[2] = "01L/19R 7650 ASPH";
    return r;
}

class Scenario : public ::testing::Test {
  protected:
    Scenario()
        : current(allLetters(stampOn(2010, 5, 1))), incoming(allLetters(stampOn(2010, 5, 1))) {}
    void write() {
        dbmerge::testing::writeDatabase(dir.path() / "cur", current);
        dbmerge::testing::writeDatabase(dir.path() / "new", incoming);
    }
    // The start form filled in and continued with F10.
    std::vector<std::string> start(std::vector<std::string> then, const char* cur = "cur",
                                   const char* nw = "new") {
        std::vector<std::string> s = {std::string("type \"") + cur + "\"", "key Tab",
                                      std::string("type \"") + nw + "\"", "key F10"};
        s.insert(s.end(), then.begin(), then.end());
        return s;
    }
    void oneChangedRecord() {
        current.records["K.IDX"] = {navaid("KOA", "HI"), currentRecord()};
        incoming.records["K.IDX"] = {newRecord()};
        incoming.stamps["K.IDX"] = stampOn(2020, 2, 2);
        write();
    }
    Dump dump(const char* name) {
        Dump d(dir.path() / name);
        EXPECT_TRUE(d.complete()) << name;
        return d;
    }
    std::vector<std::string> ids(const char* file) { return idsIn(dir.path() / "cur" / file); }

    dbmerge::testing::ScratchDir dir;
    DatabaseFiles current, incoming;
};

TEST_F(Scenario, StartScreenAndItsForm) {
    write();
    RunResult r = runHeadless(
        dir.path(), {"dump start.txt", "type \"abc\"", "dump typed.txt", "click \"Abort\""});
    EXPECT_EQ(r.status, 0) << r.errors;
    Dump d = dump("start.txt");
    EXPECT_EQ(d.text(1, 1, 6), "▓▓▓▓▓▓");
    EXPECT_EQ(d.attr(1, 1), 1);
    EXPECT_EQ(d.text(7, 8, 1), "╔");
    EXPECT_EQ(d.text(73, 18, 1), "╝");
    EXPECT_EQ(d.attr(7, 8), kRedBorder);
    EXPECT_EQ(d.text(36, 8, 9), " DBMERGE ");
    EXPECT_TRUE(d.attrs(36, 8, 9, 0x4F));
    EXPECT_EQ(d.text(14, 18, 54), "Press TAB to switch fields and press ESC or F10 to end");
    EXPECT_TRUE(d.attrs(14, 18, 54, 15));
    EXPECT_EQ(d.text(10, 10, 29), "Directory of Current Database");
    EXPECT_EQ(d.text(10, 12, 29), "    Directory of New Database");
    EXPECT_EQ(d.attr(10, 10), kRedLabel);
    EXPECT_EQ(d.text(22, 16, 10), " Continue ");
    EXPECT_EQ(d.text(53, 16, 7), " Abort ");
    EXPECT_EQ(d.mouse, "mouse 40 13 visible");
    Dump typed = dump("typed.txt");
    EXPECT_EQ(typed.text(40, 10, 5), "abc  ");
    EXPECT_NE(typed.attr(40, 10), 0x4E);  // the field stands out from the box
}

TEST_F(Scenario, AbortEscAndAltXEndWithNothingChanged) {
    oneChangedRecord();
    auto before = dbmerge::testing::directoryState(dir.path() / "cur");
    for (const char* end : {"click \"Abort\"", "key Alt+A", "key Esc", "key Alt+X"}) {
        RunResult r = runHeadless(
            dir.path(), {"type \"cur\"", "key Tab", "type \"new\"", end, "dump after.txt"});
        EXPECT_EQ(r.status, 0) << end << r.errors;
        EXPECT_TRUE(before == dbmerge::testing::directoryState(dir.path() / "cur")) << end;
        EXPECT_FALSE(fs::exists(dir.path() / "after.txt")) << end;  // the program had ended
    }
}

TEST_F(Scenario, BothNotFoundMessages) {
    write();
    fs::create_directories(dir.path() / "empty");
    RunResult r = runHeadless(dir.path(), start({"dump current.txt", "key Enter"}, "empty", "new"));
    EXPECT_EQ(r.status, 0) << r.errors;
    Dump d = dump("current.txt");
    EXPECT_EQ(d.rowText(1), "Current Airport Database (*.IDX) not found!" + std::string(37, ' '));
    EXPECT_EQ(d.attr(1, 1), 7);
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(d.rowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(d.mouse, "mouse 40 13 hidden");

    r = runHeadless(dir.path(), start({"dump new.txt"}, "cur", "missing"));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(dump("new.txt").rowText(1),
              "New Airport Database (*.IDX) not found!" + std::string(41, ' '));
}

TEST_F(Scenario, CompareScreenShowsEveryLabelAndValueInPlace) {
    oneChangedRecord();
    RunResult r = runHeadless(dir.path(), start({"dump compare.txt", "key Esc"}));
    EXPECT_EQ(r.status, 0) << r.errors;
    Dump d = dump("compare.txt");
    EXPECT_EQ(d.text(32, 3, 17), " COMPARE RECORDS ");
    EXPECT_TRUE(d.attrs(32, 3, 17, 0x4F));
    EXPECT_EQ(d.text(1, 3, 1), "╔");
    EXPECT_EQ(d.attr(1, 3), kRedBorder);
    EXPECT_EQ(d.text(26, 25, 29), " Press ALT-X to Quit DBMERGE ");
    EXPECT_TRUE(d.attrs(26, 25, 29, 0x4F));
    EXPECT_EQ(d.text(1, 24, 3), "▓▓▓");
    for (int row = 4; row <= 20; ++row) EXPECT_EQ(d.text(40, row, 1), "║") << row;
    EXPECT_EQ(d.attr(40, 10), kRedBorder);
    EXPECT_EQ(d.text(2, 21, 3), "═══");
    EXPECT_EQ(d.text(13, 4, 14), "CURRENT RECORD");
    EXPECT_EQ(d.text(55, 4, 10), "NEW RECORD");
    EXPECT_TRUE(d.attrs(13, 4, 14, kRedHeading));
    EXPECT_TRUE(d.attrs(55, 4, 10, kRedHeading));

    struct Item {
        const char* label;
        int labelCol, labelRow;
        std::string left, right;
        int valueCol, valueRow;
    };
    const Item items[] = {
        {"ID", 3, 7, "KSF", "KSF", 6, 7},
        {"NAME", 15, 7, "SAN FRANCISCO INTL", "SAN FRANCISCO", 20, 7},
        {"STATE", 3, 9, "CA", "CA", 9, 9},
        {"MAG VAR", 13, 9, "17E", "17E", 21, 9},
        {"ELEV", 26, 9, "13", "17", 31, 9},
        {"TYPE", 3, 11, "A", "A", 8, 11},
        {"DESCRIPTION", 15, 11, "MAJOR HUB", "MAJOR HUB", 27, 11},
        {"LATITUDE", 3, 13, "37' 37\"", "37' 37\"", 12, 13},
        {"LONGITUDE", 20, 13, "122' 22\"", "122' 22\"", 30, 13},
        {"SCENERY", 16, 15, "BAY AREA SCENERY", "BAY AREA SCENERY", 3, 16},
        {"COMMENTS", 16, 18, "FIRST LINE OF THE COMMENTS         ",
         "FIRST LINE OF THE COMMENTS         ", 3, 19},
        {"", 0, 0, "SECOND LINE", "SECOND LINE", 3, 20},
    };
    for (const Item& item : items) {
        for (int half = 0; half < 2; ++half) {
            int dx = 40 * half;
            const std::string& value = half ? item.right : item.left;
            SCOPED_TRACE(std::string(item.label) + (half ? " right" : " left"));
            if (*item.label) {
                size_t n = std::strlen(item.label);
                EXPECT_EQ(d.text(item.labelCol + dx, item.labelRow, n), item.label);
                EXPECT_TRUE(d.attrs(item.labelCol + dx, item.labelRow, n, kRedLabel));
            }
            EXPECT_EQ(d.text(item.valueCol + dx, item.valueRow, value.size()), value);
            EXPECT_TRUE(d.attrs(item.valueCol + dx, item.valueRow, value.size(), kRedValue));
        }
    }
    // Written as stored, with nothing added behind: the cell after a value is the body's.
    EXPECT_EQ(d.text(73, 7, 1), " ");
    EXPECT_EQ(d.attr(73, 7), 0x4E);
    EXPECT_EQ(d.text(7, 22, 13), " Frequencies ");
    EXPECT_EQ(d.text(25, 22, 9), " Runways ");
    EXPECT_EQ(d.text(49, 22, 8), " Update ");
    EXPECT_EQ(d.text(64, 22, 13), " Leave As Is ");
    EXPECT_EQ(d.mouse, "mouse 40 13 visible");
}

TEST_F(Scenario, FrequenciesAndRunwaysOpenAndCloseAnyNumberOfTimes) {
    oneChangedRecord();
    RunResult r = runHeadless(
        dir.path(), start({"dump compare.txt", "click \"Frequencies\"", "dump frequencies.txt",
                           "key x", "key Enter", "key Alt+F", "click 13 3", "key Alt+R",
                           "dump runways.txt", "key Esc", "click \"Runways\"", "key Enter",
                           "dump again.txt", "key Alt+F", "key Esc", "dump last.txt", "key Esc"}));
    EXPECT_EQ(r.status, 0) << r.errors;
    Dump compare = dump("compare.txt");
    for (const char* name : {"again.txt", "last.txt"}) {
        Dump d = dump(name);
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(d.rowText(row), compare.rowText(row)) << name;
        for (int col = 1; col <= 80; ++col)
            for (int row = 1; row <= 25; ++row)
                if (row != 22) {
                    ASSERT_EQ(d.attr(col, row), compare.attr(col, row)) << col << "," << row;
                }
    }
    Dump f = dump("frequencies.txt");
    EXPECT_EQ(f.text(10, 3, 5), "╔═[■]");
    EXPECT_EQ(f.attr(13, 3), 0x4F);
    EXPECT_EQ(f.attr(12, 3), kGreenBorder);
    EXPECT_EQ(f.text(35, 3, 11), "FREQUENCIES");
    EXPECT_TRUE(f.attrs(35, 3, 11, 0x2F));
    EXPECT_EQ(f.mouse.substr(f.mouse.size() - 6), "hidden");
    // Inside the window, (1, 1) is column 11, row 4.
    EXPECT_EQ(f.text(16, 5, 14), "CURRENT RECORD");
    EXPECT_EQ(f.text(50, 5, 10), "NEW RECORD");
    EXPECT_TRUE(f.attrs(16, 5, 14, kGreenHeading));
    EXPECT_EQ(f.text(40, 4, 1), "║");
    EXPECT_EQ(f.attr(40, 4), kGreenBorder);
    const char* labels[] = {
        "      ATIS:", " CLEARANCE:", "    GROUND:", "     TOWER:", "       FSS:", "    UNICOM:",
        " DEPARTURE:", "  APPROACH:", "       VOR:", "       NDB:", "ILS:"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(f.text(13, 7 + i, std::strlen(labels[i])), labels[i]);
        EXPECT_EQ(f.text(43, 7 + i, std::strlen(labels[i])), labels[i]);
        EXPECT_TRUE(f.attrs(13, 7 + i, std::strlen(labels[i]), kGreenLabel));
    }
    // Frequency slot i holds 118+i ".1": ATIS 1 and 2 are 118.1 and 119.1.
    const std::tuple<int, int, const char*, const char*> values[] = {
        {7, 26, "118.1", "119.1"},  {8, 26, "120.1", "121.1"},  {9, 26, "122.1", ""},
        {10, 26, "123.1", ""},      {11, 26, "125.1", ""},      {12, 26, "124.1", ""},
        {13, 26, "126.1", "127.1"}, {14, 26, "128.1", "129.1"}, {15, 26, "130.1", ""},
        {16, 26, "131.1", ""}};
    for (const auto& [row, col, first, second] : values) {
        EXPECT_EQ(f.text(col, row, 5), first) << row;
        EXPECT_TRUE(f.attrs(col, row, 5, kGreenValue)) << row;
        if (*second) {
            EXPECT_EQ(f.text(col + 8, row, 5), second) << row;
        }
    }
    EXPECT_EQ(f.text(56, 10, 5), "120.5");  // the new record's tower
    EXPECT_EQ(f.text(18, 17, 14), "ILS 28R 109.55");
    EXPECT_EQ(f.text(48, 17, 14), "ILS 28R 109.55");

    Dump w = dump("runways.txt");
    EXPECT_EQ(w.text(37, 7, 7), "RUNWAYS");
    EXPECT_EQ(w.text(15, 11, 18), "10L/28R 11870 ASPH");
    EXPECT_EQ(w.text(45, 13, 17), "01L/19R 7650 ASPH");
    EXPECT_EQ(w.text(15, 13, 17), std::string(17, ' '));  // fewer than six lines: empty rows
    EXPECT_TRUE(w.attrs(15, 11, 18, kGreenValue));
}

TEST_F(Scenario, F10UpdatesAndEscLeavesAsIs) {
    oneChangedRecord();
    RunResult r = runHeadless(dir.path(), start({"key F10"}));
    EXPECT_EQ(r.status, 0) << r.errors;
    // What was done, once the screen is given back.
    EXPECT_EQ(r.output,
              "DBMERGE: 1 letter files compared, 25 skipped (same date and time)\n"
              "records: 0 identical, 1 updated, 0 left as is, 0 appended\n");
    EXPECT_EQ(ids("K.IDX"), (std::vector<std::string>{"KOA/HI", "KSF/CA"}));
    EXPECT_EQ(dbmerge::testing::readRecords(dir.path() / "cur/K.IDX")[1].elevation.str(), "17");

    oneChangedRecord();
    r = runHeadless(dir.path(), start({"key Esc"}));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.output.find("0 updated, 1 left as is, 1 appended"), std::string::npos) << r.output;
    EXPECT_EQ(ids("K.IDX"), (std::vector<std::string>{"KOA/HI", "KSF/CA", "KSF/CA"}));

    oneChangedRecord();
    r = runHeadless(dir.path(), start({"click \"Update\""}));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(ids("K.IDX"), (std::vector<std::string>{"KOA/HI", "KSF/CA"}));
}

TEST_F(Scenario, AltXOnTheCompareScreenEndsAtOnce) {
    current.records["A.IDX"] = {navaid("AAA", "CA")};
    incoming.records["A.IDX"] = {navaid("AAA", "CA", "CHANGED"), navaid("ANEW", "CA")};
    incoming.stamps["A.IDX"] = stampOn(2020, 2, 2);
    write();
    auto before = dbmerge::testing::directoryState(dir.path() / "cur");
    RunResult r = runHeadless(dir.path(), start({"key Alt+X", "dump after.txt"}));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_FALSE(fs::exists(dir.path() / "after.txt"));
    EXPECT_EQ(r.output.rfind("DBMERGE stopped by ALT-X.\n", 0), 0u) << r.output;
    EXPECT_TRUE(before == dbmerge::testing::directoryState(dir.path() / "cur"));
}

TEST_F(Scenario, AMissingLetterFileIsARunTimeErrorNamingIt) {
    write();
    fs::remove(dir.path() / "new/M.IDX");
    RunResult r = runHeadless(dir.path(), start({}));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("Runtime error 2: open \"new\\M.IDX\""), std::string::npos) << r.errors;
}

TEST_F(Scenario, AScriptLineThatCannotBeCarriedOutEndsWith90) {
    oneChangedRecord();
    RunResult r = runHeadless(dir.path(), start({"click \"Continue\""}));
    EXPECT_EQ(r.status, 90);
    EXPECT_NE(r.errors.find("line 5"), std::string::npos) << r.errors;
}

TEST_F(Scenario, HelpAndUsageErrorsTouchNothing) {
    oneChangedRecord();
    auto before = dbmerge::testing::directoryState(dir.path() / "cur");
    RunResult help = runProgram(dir.path(), {"--help"}, nullptr);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: dbmerge [--help | --version]\n", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("keeping your own changes"), std::string::npos);
    EXPECT_TRUE(help.errors.empty()) << help.errors;
    for (std::vector<std::string> args :
         {std::vector<std::string>{"cur"}, {"--help", "cur"}, {"-x"}}) {
        RunResult r = runProgram(dir.path(), args, "script.txt");
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.errors.find("dbmerge: unexpected argument '" + args[0] + "'"),
                  std::string::npos)
            << r.errors;
        EXPECT_TRUE(r.output.empty());
    }
    EXPECT_TRUE(before == dbmerge::testing::directoryState(dir.path() / "cur"));
}

// A script that cannot be read as a file is no empty script: the program
// ends with 90 and names it.
TEST_F(Scenario, AnUnreadableScriptEndsWith90NamingIt) {
    fs::create_directory(dir.path() / "a-folder");
    { std::ofstream(dir.path() / "locked.txt") << "key Esc\n"; }
    fs::permissions(dir.path() / "locked.txt", fs::perms::none);
    struct Case {
        const char* script;
        const char* why;
    } cases[] = {{"a-folder", "Is a directory"},
                 {"missing.txt", "No such file or directory"},
                 {"locked.txt", "Permission denied"},
                 {"/dev/zero", "line 1 is longer than 64 KB"}};
    for (const Case& c : cases) {
        if (std::string(c.script) == "locked.txt" && ::geteuid() == 0) continue;  // root reads it
        RunResult r = runProgram(dir.path(), {}, c.script);
        EXPECT_EQ(r.status, 90) << c.script;
        EXPECT_EQ(r.errors, std::string("VELTARIS_SCRIPT \"") + c.script +
                                "\": cannot read the script: " + c.why + "\n");
    }
}

}  // namespace
}  // namespace dbmerge::scenarios
