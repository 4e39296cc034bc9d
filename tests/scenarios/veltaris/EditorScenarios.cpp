// The aircraft editor with its "CRUISE IAS" dialog, the setup dialog and
// the converter, driven from outside on the headless screen.

#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>

#include "ShellFixtures.h"
#include "datafiles/SetupRecord.h"

namespace {

using namespace scenario;

const std::string kAdd = "click \"AIRCRAFT\"\nclick \"ADD AN AIRCRAFT\"\n";
// With one aircraft in the file: edit it.
const std::string kEditOnly = "click \"AIRCRAFT\"\nclick \"EDIT AN AIRCRAFT\"\nclick \"YES\"\n";

// Types each text into the next field, TAB moving on; radio buttons and
// the "CRUISE IAS" button take a TAB of their own.
std::string typeFields(const std::vector<std::string>& texts) {
    std::string script;
    for (const std::string& t : texts) {
        if (t == "\t") {
            script += "key Tab\n";
            continue;
        }
        if (!t.empty()) script += "type \"" + t + "\"\n";
        script += "key Tab\n";
    }
    return script;
}

datafiles::AircraftRecord typedAircraft() {
    datafiles::AircraftRecord r{};
    r.nNumber = "N123AB";
    r.typeName = "PIPER J-3 CUB";
    r.takeoffRate = "500";
    r.climbRate = "450";
    r.takeoffIas = "55";
    r.descentIas = "70";
    r.fuelCapacity = "12";
    r.fuelStartup = "1";
    r.fuelTakeoff = "2";
    r.fuelCruise = "4";
    r.emptyWeight = "765";
    r.takeoffWeight = "1220";
    r.aircraftMoment = "12345";
    r.forwardLimit = "69";
    r.aftLimit = "78";
    r.arms[0] = "79";
    r.arms[1] = "";
    r.arms[2] = "";
    r.arms[3] = "";
    r.arms[4] = "95";
    r.arms[5] = "";
    r.arms[6] = "90";
    r.speedsInKnots = 0;  // MPH
    r.armUnits[0] = 1;
    return r;
}

const std::vector<std::string> kTypedFields = {"N123AB", "PIPER J-3 CUB",
                                               "500",    "450",
                                               "\t",     "\t",
                                               "55",     "70",
                                               "\t",  // row 1 to 4
                                               "12",     "1",
                                               "2",      "4",
                                               "765",    "1220",  // fuel, weights
                                               "12345",  "69",
                                               "78",     "\t",
                                               "\t",  // moment, limits
                                               "79",     "",
                                               "",       "",
                                               "95",     "",
                                               "90"};

TEST(AircraftEditor, ANewAircraftTypedFieldByFieldIsTheExactRecord) {
    Session run;
    // MPH is chosen with the mouse; everything else is typed.
    auto r = run.run(kAdd + "dump editor.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump editor = parseDump(run.text("editor.txt"));
    EXPECT_NE(editor.text("FUEL (US Gallons)"), nullptr);
    const scenario::Text* mph = editor.text("MPH");
    ASSERT_NE(mph, nullptr);
    r = run.run(kAdd + typeFields(kTypedFields) + "click " + std::to_string(mph->x + 2) + " " +
                std::to_string(mph->y + 3) + "\nclick \"OK\"\ndump after.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(run.text("Aircraft.dat"), bytesOf({typedAircraft()}));
    // The editor is gone; the pointer keeps to the AIRCRAFT button.
    const Dump after = parseDump(run.text("after.txt"));
    EXPECT_EQ(after.button("CRUISE IAS"), nullptr);
    EXPECT_EQ(limitsOf(after), (std::array{441, 57, 594, 220}));
}

// A field takes no more characters than its length, however many are typed:
// 100,000 in two lines of the script (a line holds at most 64 KB) leave the
// field as 20 would, and the typing costs no more than the keys.
TEST(AircraftEditor, AFieldTakesNoMoreThanItsLengthHoweverMuchIsTyped) {
    Session run;
    auto r = run.run(kAdd + "type \"" + std::string(20, 'A') + "\"\ndump few.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Field> few = fieldsOf(parseDump(run.text("few.txt")));
    ASSERT_FALSE(few.empty());
    ASSERT_FALSE(few[0].text.empty());
    ASSERT_LT(few[0].text.size(), 20u);
    r = run.run(kAdd + "type \"" + std::string(50000, 'A') + "\"\ntype \"" +
                std::string(50000, 'B') + "\"\ndump many.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Field> many = fieldsOf(parseDump(run.text("many.txt")));
    ASSERT_FALSE(many.empty());
    EXPECT_EQ(many[0].text, few[0].text);
}

TEST(AircraftEditor, EditingChangesOnlyItsOwnRecordAndCancelNothing) {
    Session run;
    auto first = aircraft("N1", "ONE"), second = aircraft("N2", "TWO");
    // Bytes behind a text's length are carried as they are.
    second.typeName.chars[15] = 'x';
    const std::string before = bytesOf({first, second});
    run.touch("Aircraft.dat", before);
    const std::string open = "click \"AIRCRAFT\"\nclick \"EDIT AN AIRCRAFT\"\ndump list.txt\n";
    auto r = run.run(open);
    const Dump list = parseDump(run.text("list.txt"));
    const scenario::Text* row = list.text("N2  TWO");
    ASSERT_NE(row, nullptr);
    const std::string pick =
        "click " + std::to_string(row->x + 5) + " " + std::to_string(row->y + 3) + "\n";
    for (const char* leave : {"click \"CANCEL\"\n", "key Esc\n"}) {
        r = run.run(open + pick + "type \"99\"\n" + leave);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(run.text("Aircraft.dat"), before) << leave;
    }
    r = run.run(open + pick + "key End\ntype \"9\"\nclick \"OK\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    second.nNumber = "N29";
    EXPECT_EQ(run.text("Aircraft.dat"), bytesOf({first, second}));
}

// The cruise table's rows as the dialog shows them: (altitude, IAS) texts.
std::vector<std::pair<std::string, std::string>> cruiseRows(const Dump& d) {
    std::vector<Field> fields = fieldsOf(d);
    // The dialog's thirty fields are the last ones listed.
    std::vector<std::pair<std::string, std::string>> rows;
    if (fields.size() < 30) return rows;
    for (size_t i = fields.size() - 30; i + 1 < fields.size(); i += 2) {
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            return s;
        };
        rows.emplace_back(trim(fields[i].text), trim(fields[i + 1].text));
    }
    return rows;
}

datafiles::AircraftRecord withTable() {
    auto r = aircraft("N172DM", "CESSNA 172");
    for (int j = 0; j < 50; ++j) r.cruiseIas[j] = j < 4 ? "110" : j < 9 ? "105" : "100";
    return r;
}

TEST(AircraftEditor, TheCruiseTableShowsItsBreakpointsAndFinishedRebuildsItExactly) {
    Session run;
    const std::string before = bytesOf({withTable()});
    run.touch("Aircraft.dat", before);
    auto r = run.run(kEditOnly +
                     "click \"CRUISE IAS\"\ndump cruise.txt\nclick \"FINISHED\"\n"
                     "dump back.txt\nclick \"OK\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump cruise = parseDump(run.text("cruise.txt"));
    EXPECT_NE(cruise.text("CRUISE IAS"), nullptr);
    auto rows = cruiseRows(cruise);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"1000", "110"}));
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"5000", "105"}));
    EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"10000", "100"}));
    EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"0", "0"}));
    EXPECT_NE(parseDump(run.text("back.txt")).button("CRUISE IAS"), nullptr);
    EXPECT_EQ(run.text("Aircraft.dat"), before);
}

TEST(AircraftEditor, CruiseSpeedsAreCutToThreeDigitsAndAFirstSpeedOfZeroChangesNothing) {
    Session run;
    const std::string before = bytesOf({withTable()});
    run.touch("Aircraft.dat", before);
    auto r = run.run(kEditOnly + "click \"CRUISE IAS\"\ndump cruise.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Field> fields = fieldsOf(parseDump(run.text("cruise.txt")));
    const Field firstIas = fields[fields.size() - 29];
    // IAS 0 in the first row: FINISHED leaves the table, and so does Esc
    // after any change.
    for (const std::string& leave :
         {std::string("click \"FINISHED\"\n"), std::string("key Esc\n")}) {
        r = run.run(kEditOnly + "click \"CRUISE IAS\"\n" + firstIas.clickAt() +
                    "\nkey Ctrl+Del\ntype \"0\"\n" + leave + "click \"OK\"\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(run.text("Aircraft.dat"), before) << leave;
    }
    // 1234 with no other breakpoint: every entry "123".
    const Field secondIas = fields[fields.size() - 27];
    r = run.run(kEditOnly + "click \"CRUISE IAS\"\n" + firstIas.clickAt() +
                "\nkey Ctrl+Del\ntype \"1234\"\n" + secondIas.clickAt() +
                "\nkey Ctrl+Del\ntype \"0\"\nclick \"FINISHED\"\nclick \"OK\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    auto expected = withTable();
    for (auto& speed : expected.cruiseIas) speed = "123";
    EXPECT_EQ(run.text("Aircraft.dat"), bytesOf({expected}));
}

TEST(AircraftEditor, AddingAfterEditingStartsWithAnEmptyTable) {
    Session run;
    run.touch("Aircraft.dat", bytesOf({withTable()}));
    // The aircraft menu is still open under the editor.
    auto r = run.run(kEditOnly + "click \"CANCEL\"\nclick \"ADD AN AIRCRAFT\"\n" +
                     "click \"CRUISE IAS\"\ndump cruise.txt\nclick \"FINISHED\"\nclick \"OK\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    auto rows = cruiseRows(parseDump(run.text("cruise.txt")));
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"1000", "0"}));
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"0", "0"}));
    datafiles::AircraftRecord empty{};
    empty.speedsInKnots = 1;
    empty.armUnits[0] = 1;
    EXPECT_EQ(run.text("Aircraft.dat"), bytesOf({withTable(), empty}));
}

TEST(AircraftEditor, A128thAircraftIsRefusedAndNothingIsWritten) {
    Session run;
    std::vector<datafiles::AircraftRecord> full(127, aircraft("N1", "CUB"));
    const std::string before = bytesOf(full);
    run.touch("Aircraft.dat", before);
    auto r = run.run(kAdd + "dump refused.txt\nwait 4000\ndump after.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump refused = parseDump(run.text("refused.txt"));
    EXPECT_NE(refused.text("The aircraft file is full!"), nullptr);
    EXPECT_EQ(refused.button("CRUISE IAS"), nullptr);
    const Dump after = parseDump(run.text("after.txt"));
    EXPECT_EQ(after.text("The aircraft file is full!"), nullptr);
    EXPECT_NE(after.button("ADD AN AIRCRAFT"), nullptr);
    EXPECT_EQ(run.text("Aircraft.dat"), before);
}

// ---- Setup -------------------------------------------------------------

const std::string kSetup = "click \"OPTIONS\"\nclick \"SETUP\"\n";

datafiles::SetupRecord settings(const std::string& main, const std::string& data) {
    datafiles::SetupRecord r{};
    r.reserved = 7;
    r.mainPath = main;
    r.dataPath = data;
    r.pilotName = "A. Pilot";
    r.distanceUnit[0] = 2;
    r.fuelUnit[0] = 3;
    r.simulatorDataOnly = 1;
    // Bytes behind the lengths are written back as they stand.
    r.pilotName.chars[19] = 'z';
    return r;
}

std::string bytesOfSettings(const datafiles::SetupRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

TEST(Setup, CancelAndEscLeaveTheFileByteForByte) {
    Session run;
    const std::string before = bytesOfSettings(settings("C:\\VEL\\", "D:\\NAV"));
    run.touch("setup.ovl", before);
    auto r = run.run(kSetup + "dump setup.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump d = parseDump(run.text("setup.txt"));
    const std::vector<Field> fields = fieldsOf(d);
    ASSERT_GE(fields.size(), 3u);
    EXPECT_EQ(fields[fields.size() - 3].text, "A. Pilot");
    EXPECT_EQ(fields[fields.size() - 1].text, "D:\\NAV");
    for (const char* leave : {"click \"CANCEL\"\n", "key Esc\n"}) {
        r = run.run(kSetup + "type \"XYZ\"\nkey Tab\n" + leave + "dump after.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(run.text("setup.ovl"), before) << leave;
        // The pointer goes back to the OPTIONS button.
        EXPECT_EQ(limitsOf(parseDump(run.text("after.txt"))), (std::array{441, 259, 594, 422}));
    }
}

TEST(Setup, OkStoresPathsWithATrailingBackslashAndTheRestAsItWas) {
    Session run;
    run.touch("setup.ovl", bytesOfSettings(settings("C:\\VEL\\", "D:\\NAV")));
    auto r = run.run(kSetup + "click \"OK\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(run.text("setup.ovl"), bytesOfSettings(settings("C:\\VEL\\", "D:\\NAV\\")));

    // An empty path stays empty; the new data path is live at once: the
    // aircraft file is looked for under it.
    std::filesystem::create_directory(run.dir() / "nav");
    run.touch("nav/Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
    run.touch("nav/N.IDX");
    r = run.run(kSetup + "dump setup.txt\n");
    const std::vector<Field> fields = fieldsOf(parseDump(run.text("setup.txt")));
    const Field& mainPath = fields[fields.size() - 2];
    const Field& dataPath = fields[fields.size() - 1];
    r = run.run(kSetup + mainPath.clickAt() + "\nkey Ctrl+Del\n" + dataPath.clickAt() +
                "\nkey Ctrl+Del\ntype \"nav\"\nclick \"OK\"\nclick \"CANCEL\"\n"
                "click \"NAVIGATE\"\ndump navigate.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // The texts behind the new lengths stay as they were.
    datafiles::SetupRecord expected = settings("C:\\VEL\\", "D:\\NAV\\");
    expected.mainPath.length = 0;
    expected.dataPath.assign("nav\\");
    EXPECT_EQ(run.text("setup.ovl"), bytesOfSettings(expected));
    EXPECT_NE(parseDump(run.text("navigate.txt")).text("Will you be flying N1  CUB?"), nullptr);
}

// The cruise table's altitudes are typed anew: a field's value starts chosen
// when the focus comes to it, so the first key replaces it; Home, Left,
// Right, End or a click keep it and place the cursor. The record editors
// keep appending to what a field holds.
TEST(AircraftEditor, ACruiseAltitudeStartsChosenAndTheEditorsFieldsDoNot) {
    for (const char* mode : {"vga", "cga"}) {
        SCOPED_TRACE(mode);
        Session first;
        first.touch("Aircraft.dat", bytesOf({withTable()}));
        ASSERT_EQ(first.run(kEditOnly + "click \"CRUISE IAS\"\ndump cruise.txt\n", mode).status, 0);
        const std::vector<Field> shown = fieldsOf(parseDump(first.text("cruise.txt")));
        ASSERT_GE(shown.size(), 30u);
        const Field& third = shown[shown.size() - 30 + 4];  // the third altitude, 10000
        const std::string clickAtEnd = "click " + std::to_string(third.x2 - 1) + " " +
                                       std::to_string((third.y1 + third.y2) / 2) + "\n";

        Session run;
        run.touch("Aircraft.dat", bytesOf({withTable()}));
        auto r = run.run(kEditOnly + "click \"CRUISE IAS\"\n" +
                             "type \"2000\"\n"                               // 1000 replaced
                             "key Tab\nkey Tab\nkey Home\ntype \"1\"\n"      // 5000 kept: 15000
                             "key Tab\nkey Tab\nkey Right\nkey Backspace\n"  // 10000 kept: 1000
                             "key Tab\nkey Tab\ntype \"7\"\n"                // 0 replaced: 7
                             "dump typed.txt\n",
                         mode);
        ASSERT_EQ(r.status, 0) << r.errors;
        auto rows = cruiseRows(parseDump(run.text("typed.txt")));
        ASSERT_EQ(rows.size(), 15u);
        EXPECT_EQ(rows[0].first, "2000");
        EXPECT_EQ(rows[1].first, "15000");
        EXPECT_EQ(rows[2].first, "1000");
        EXPECT_EQ(rows[3].first, "7");

        // A click on a field places the cursor there, and the value stays.
        Session clicked;
        clicked.touch("Aircraft.dat", bytesOf({withTable()}));
        r = clicked.run(
            kEditOnly + "click \"CRUISE IAS\"\n" + clickAtEnd + "key Backspace\ndump clicked.txt\n",
            mode);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(cruiseRows(parseDump(clicked.text("clicked.txt"))).at(2).first, "1000");

        // The aircraft editor's type field, reached by Tab, takes what is
        // typed behind its text as before.
        Session editor;
        editor.touch("Aircraft.dat", bytesOf({withTable()}));
        r = editor.run(kEditOnly + "key Tab\ntype \"S\"\ndump editor.txt\n", mode);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(fieldsOf(parseDump(editor.text("editor.txt"))).at(1).text, "CESSNA 172S");
    }
}

TEST(Setup, PathFieldsTakeWhatTheRecordHoldsAndGetTheSeparatorTheyUse) {
    Session run;
    run.touch("setup.ovl", bytesOfSettings(settings("", "")));
    auto r = run.run(kSetup + "dump setup.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Field> fields = fieldsOf(parseDump(run.text("setup.txt")));
    ASSERT_EQ(fields.size(), 3u);
    const std::string long48 = "/srv/" + std::string(43, 'a');
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"/srv/charts/db/", "/srv/charts/db/"},
        {"/srv/charts/db", "/srv/charts/db/"},
        {"C:\\VEL\\", "C:\\VEL\\"},
        {"C:\\VEL", "C:\\VEL\\"},
        {"nav", "nav\\"},
        // 49 characters are taken, and the 50th of the record is the
        // separator.
        {long48 + "bcd", long48 + "b/"},
        {long48 + "/", long48 + "/"},
        {std::string(60, 'x'), std::string(49, 'x') + "\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string quoted;  // a backslash in a script's string is doubled
        for (char ch : c.typed) quoted += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        r = run.run(kSetup + fields[1].clickAt() + "\nkey Ctrl+Del\ntype \"" + quoted + "\"\n" +
                    fields[2].clickAt() + "\nkey Ctrl+Del\ntype \"" + quoted + "\"\n" +
                    "dump typed.txt\nclick \"OK\"\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::vector<Field> typed = fieldsOf(parseDump(run.text("typed.txt")));
        EXPECT_EQ(typed.at(2).text, c.typed.substr(0, 49));
        const std::string stored = run.text("setup.ovl");
        ASSERT_EQ(stored.size(), sizeof(datafiles::SetupRecord));
        datafiles::SetupRecord record;
        std::memcpy(&record, stored.data(), sizeof record);
        EXPECT_EQ(record.mainPath.str(), c.stored);
        EXPECT_EQ(record.dataPath.str(), c.stored);
        // The box shows the whole path: it lies inside the dialog.
        const Dump d = parseDump(run.text("typed.txt"));
        EXPECT_LE(typed.at(2).x2, d.frames.back().x2);
    }
}

// ---- Converter ----------------------------------------------------------

// The three displays of the converter, by their places ("" for a blank
// one): the texts on the window at the displays' column, top to bottom.
struct Displays {
    int x = -1;
    std::array<int, 3> y{};
};

Displays displayPlaces(const Dump& d) {
    Displays p;
    int i = 0;
    for (const auto& f : d.frames)
        for (const auto& t : f.texts)
            if (t.text.size() == 9 &&
                t.text.find_first_not_of(" 0123456789") == std::string::npos && i < 3) {
                p.x = t.x;
                p.y[i++] = t.y;
            }
    return p;
}

std::array<std::string, 3> displays(const Dump& d, const Displays& at) {
    std::array<std::string, 3> out;
    for (const auto& f : d.frames)
        for (const auto& t : f.texts)
            for (int i = 0; i < 3; ++i)
                if (t.x == at.x && t.y == at.y[i]) out[i] = t.text;
    return out;
}

std::string keys(const std::string& digits) {
    std::string script;
    for (char c : digits) script += std::string("click \"") + c + "\"\n";
    return script;
}

TEST(Converter, TheConversionsAndTheirEdgeCases) {
    struct Case {
        const char* name;
        std::string script;
        std::array<std::string, 3> shown;
    };
    const std::string convert = "click \"CONVERT\"\n";
    Session first;
    ASSERT_EQ(first.run(convert + keys("123") + "click \"Calculate\"\ndump at.txt\n").status, 0);
    const Displays at = displayPlaces(parseDump(first.text("at.txt")));
    ASSERT_GE(at.x, 0);
    // A unit is chosen by a click on its display's upper line.
    auto unit = [&](int i) {
        return "click " + std::to_string(at.x + 20) + " " + std::to_string(at.y[i] + 3) + "\n";
    };
    const std::string statute = unit(1);
    const std::string litres = unit(2);
    const Case cases[] = {
        {"10 NM", keys("10") + "click \"Calculate\"\n", {"       10", "       12", "       19"}},
        {"100 litres",
         "click \"FUEL\"\n" + litres + keys("100") + "click \"Calculate\"\n",
         {"       26", "       22", "      100"}},
        {"25 US gallons",
         "click \"FUEL\"\n" + keys("25") + "click \"Calculate\"\n",
         {"       25", "       21", "       95"}},
        {"12.5 NM",
         keys("12.5") + "click \"Calculate\"\n",
         {"     12.5", "       14", "       23"}},
        {"12.5 SM",
         statute + keys("12.5") + "click \"Calculate\"\n",
         {"       11", "       13", "       20"}},
        {"eleven digits", keys("12345678901"), {"345678901", "", ""}},
        {"Calculate twice",
         keys("10") + "click \"Calculate\"\nclick \"Calculate\"\n",
         {"", "        0", "        0"}},
        // Begun on a key and released outside it: the result stays.
        {"released outside",
         keys("10") + "click \"Calculate\"\nmove 163 150\ndown\nmove 5 5\nup\n",
         {"       10", "       12", "       19"}},
        {"too large",
         "click \"FUEL\"\n" + keys("999999999") + "click \"Calculate\"\n",
         {"999999999", "832666079", "TOO LARGE"}},
    };
    for (const Case& c : cases) {
        Session run;
        auto r = run.run(convert + c.script + "dump conv.txt\n");
        ASSERT_EQ(r.status, 0) << c.name << r.errors;
        EXPECT_EQ(displays(parseDump(run.text("conv.txt")), at), c.shown) << c.name;
    }
}

// The keyboard works the converter as the keypad does: digits and ".",
// Backspace, Enter for "Calculate"; the first key after a result starts
// afresh, and Esc closes the window as its close box does.
TEST(Converter, TheKeyboardTypesAndCalculates) {
    struct Case {
        const char* name;
        std::string script;
        std::array<std::string, 3> shown;
    };
    const Case cases[] = {
        {"12.5 NM", "type \"12.5\"\nkey Enter\n", {"     12.5", "       14", "       23"}},
        {"Backspace takes back the last",
         "type \"123\"\nkey Backspace\nkey Enter\n",
         {"       12", "       14", "       23"}},
        {"a digit after a result", "type \"10\"\nkey Enter\ntype \"7\"\n", {"        7", "", ""}},
        {"Backspace after a result", "type \"10\"\nkey Enter\nkey Backspace\n", {"", "", ""}},
        {"Enter twice", "type \"10\"\nkey Enter\nkey Enter\n", {"", "        0", "        0"}},
        {"keypad and keys together",
         "click \"1\"\ntype \"0\"\nclick \"Calculate\"\n",
         {"       10", "       12", "       19"}},
    };
    for (const char* mode : {"vga", "cga"}) {
        SCOPED_TRACE(mode);
        Session first;
        ASSERT_EQ(
            first
                .run("click \"CONVERT\"\n" + keys("123") + "click \"Calculate\"\ndump at.txt\n",
                     mode)
                .status,
            0);
        const Displays at = displayPlaces(parseDump(first.text("at.txt")));
        ASSERT_GE(at.x, 0);
        for (const Case& c : cases) {
            Session run;
            auto r = run.run("click \"CONVERT\"\n" + c.script + "dump conv.txt\n", mode);
            ASSERT_EQ(r.status, 0) << c.name << r.errors;
            EXPECT_EQ(displays(parseDump(run.text("conv.txt")), at), c.shown) << c.name;
        }
        Session closed;
        ASSERT_EQ(
            closed.run("click \"CONVERT\"\ntype \"5\"\nkey Esc\ndump closed.txt\n", mode).status,
            0);
        EXPECT_EQ(parseDump(closed.text("closed.txt")).text("CONVERSION"), nullptr);
    }
}

}  // namespace

namespace {

TEST(Converter, EveryKeyAndDisplayLiesInsideTheWindowInEachMode) {
    for (const char* mode : {"vga", "ega", "cga", "hercules"}) {
        Session run;
        auto r =
            run.run("click \"CONVERT\"\nclick \"1\"\nclick \"Calculate\"\ndump conv.txt\n", mode);
        ASSERT_EQ(r.status, 0) << mode << r.errors;
        const Dump d = parseDump(run.text("conv.txt"));
        const scenario::Frame* window = nullptr;
        for (const auto& f : d.frames)
            for (const auto& t : f.texts)
                if (t.text == "CONVERSION") window = &f;
        ASSERT_NE(window, nullptr) << mode;
        EXPECT_EQ(window->buttons.size(), 15u) << mode;
        for (const auto& b : window->buttons) {
            EXPECT_GE(b.x1, window->x1) << mode << " " << b.caption;
            EXPECT_LE(b.x2, window->x2) << mode << " " << b.caption;
            EXPECT_LE(b.y2, window->y2) << mode << " " << b.caption;
        }
        // The three results are written, inside the window.
        int results = 0;
        for (const auto& t : window->texts)
            if (t.colour == 1 && t.text.size() == 9 && t.y < window->y2 && t.x < window->x2)
                ++results;
        EXPECT_EQ(results, 3) << mode;
    }
}

}  // namespace
