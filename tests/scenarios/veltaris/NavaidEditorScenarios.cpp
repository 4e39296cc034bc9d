// The navaid record editor and the navaid menu's delete, driven from outside
// on the headless screen and read back from the letter files.

#include <gtest/gtest.h>

#include "NavaidFixtures.h"
#include "ShellFixtures.h"

namespace {

using namespace scenario;
using datafiles::NavaidRecord;

const std::string kAdd = "click \"NAVAIDS\"\nclick \"ADD A NAVAID\"\n";

// Types each text into the focused field and moves on with TAB.
std::string typeFields(const std::vector<std::string>& texts) {
    std::string script;
    for (const std::string& t : texts) {
        if (!t.empty()) script += "type \"" + t + "\"\n";
        script += "key Tab\n";
    }
    return script;
}

// The edit of the record shown with that list text, picked from the whole
// database.
std::string editFromDatabase(Session& run, const std::string& listText) {
    run.run("click \"NAVAIDS\"\nclick \"EDIT A NAVAID\"\nclick \"DATABASE\"\ndump list.txt\n");
    const Dump list = parseDump(run.text("list.txt"));
    const Text* row = list.text(listText);
    if (row == nullptr) {
        ADD_FAILURE() << "not listed: " << listText;
        return "";
    }
    return "click \"NAVAIDS\"\nclick \"EDIT A NAVAID\"\nclick \"DATABASE\"\n" + clickOn(*row);
}

class NavaidEditor : public ::testing::Test {
  protected:
    void SetUp() override { run.touch("N.IDX"); }
    Session run;
};

TEST_F(NavaidEditor, ANavaidAddedFieldByFieldIsTheExactRecordInTheFileOfItsFirstCharacter) {
    NavaidRecord expected{};
    expected.id = "ABC";
    expected.name = "ALPHA BRAVO FIELD";
    expected.state = "NY";
    expected.elevation = "1234";
    expected.magVariation = "-13";
    expected.navaidType = "A";
    expected.description = "PRIVATE";
    expected.scenery = "X-PLANE";
    expected.latDegrees = "42";
    expected.latMinutes = "7";
    expected.lonDegrees = "073";
    expected.lonMinutes = "59";
    // A first comment line of 10 characters is padded to 35.
    expected.comments = std::string("TEN CHARS!") + std::string(25, ' ') + "SECOND LINE";
    const char* frequencies[] = {"128.1", "", "121.6", "", "121.9", "118.3", "122.9",
                                 "",      "", "",      "", "127.2", "",      "353"};
    for (size_t i = 0; i < datafiles::kFrequencySlots; ++i)
        expected.frequencies[i] = frequencies[i];
    expected.ilsLines[0] = "04 110.30 IABC 043";
    expected.runways[0] = "04/22 5000 ASPH";
    expected.runways[5] = "H1 60 CONC";

    std::vector<std::string> main = {"ABC",        "ALPHA BRAVO FIELD", "NY", "1234", "-13", "A",
                                     "PRIVATE",    "X-PLANE",           "42", "7",    "073", "59",
                                     "TEN CHARS!", "SECOND LINE"};
    std::vector<std::string> freq(frequencies, frequencies + 14);
    freq.push_back("04 110.30 IABC 043");
    const std::string script = kAdd + typeFields(main) + "key Enter\n" + typeFields(freq) +
                               "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n" +
                               "key Tab\nkey Enter\n" +
                               typeFields({"04/22 5000 ASPH", "", "", "", "", "H1 60 CONC"}) +
                               "key Enter\nkey Tab\nkey Enter\ndump after.txt\n";
    auto r = run.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_TRUE(run.exists("A.IDX"));
    EXPECT_EQ(run.text("A.IDX"), bytesOf(expected));
    // The editor is gone and the pointer keeps to NAVAIDS.
    const Dump after = parseDump(run.text("after.txt"));
    EXPECT_EQ(after.button("OK"), nullptr);
    EXPECT_NE(after.button("ADD A NAVAID"), nullptr);
    EXPECT_EQ(limitsOf(after), (std::array{243, 57, 396, 220}));
}

TEST_F(NavaidEditor, AnIdInLowerCaseGoesToTheLetterFileOfThatLetter) {
    const NavaidRecord first = navaid("ALB", "ALBANY", "NY", "T");
    run.touch("a.IDX", bytesOf(first));
    auto r = run.run(kAdd + typeFields({"ack", "NANTUCKET"}) + "click \"OK\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    NavaidRecord added{};
    added.id = "ack";
    added.name = "NANTUCKET";
    added.comments = std::string(35, ' ');  // an empty first line is 35 blanks
    EXPECT_EQ(run.text("a.IDX"), bytesOf({first, added}));
    EXPECT_FALSE(run.exists("A.IDX"));
}

TEST_F(NavaidEditor, ANavaidWithoutAnIdIsNotSavedAndTheEditorSaysSo) {
    auto r = run.run(kAdd + "key Tab\ntype \"NO ID\"\nclick \"OK\"\ndump said.txt\nwait 3000\n" +
                     "dump after.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump said = parseDump(run.text("said.txt"));
    EXPECT_NE(said.text("Please enter an ID."), nullptr);
    EXPECT_NE(said.text("Nothing was saved."), nullptr);
    const Dump after = parseDump(run.text("after.txt"));
    EXPECT_NE(after.button("OK"), nullptr) << "the editor stays open";
    EXPECT_EQ(fieldsOf(after).at(1).text, "NO ID");
    EXPECT_FALSE(run.exists(".IDX"));
    EXPECT_EQ(run.text("N.IDX"), "");
}

TEST_F(NavaidEditor, AnEditChangesOnlyItsOwnRecordAtItsPlaceEvenUnderAnotherLetter) {
    NavaidRecord a = navaid("BAA", "FIRST", "MA", "A");
    NavaidRecord b = navaid("BED", "HANSCOM", "MA", "A");
    NavaidRecord c = navaid("BVY", "BEVERLY", "MA", "A");
    b.name.chars[15] = 'Z';  // behind the length: carried as it is
    b.comments = std::string(35, ' ') + "LINE TWO";
    run.touch("B.IDX", bytesOf({a, b, c}));
    const std::string open = editFromDatabase(run, "BED  HANSCOM, MA");
    auto r = run.run(open + "dump editor.txt\nkey Ctrl+Del\ntype \"XED\"\nkey Tab\nkey End\n" +
                     "type \" FIELD\"\nclick \"OK\"\ndump after.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Field> fields = fieldsOf(parseDump(run.text("editor.txt")));
    ASSERT_GE(fields.size(), 14u);
    EXPECT_EQ(fields[0].text, "BED");
    EXPECT_EQ(fields[12].text, "") << "comment line 1";
    EXPECT_EQ(fields[13].text, "LINE TWO") << "comment line 2";

    NavaidRecord edited = b;
    edited.id = "XED";
    edited.name = "HANSCOM FIELD";
    EXPECT_EQ(run.text("B.IDX"), bytesOf({a, edited, c}));
    EXPECT_EQ(run.text("X.IDX"), "") << "the scans leave it there, empty";
    EXPECT_EQ(limitsOf(parseDump(run.text("after.txt"))), (std::array{243, 57, 396, 220}));

    // Found again by its name, though its id now names another letter, and
    // edited in its own file again.
    r = run.run(
        "click \"NAVAIDS\"\nclick \"EDIT A NAVAID\"\nclick \"NAME\"\n"
        "type \"HANSCOM FIELD\"\nkey Enter\nwait 2000\nkey Tab\nkey Tab\n"
        "key Ctrl+Del\ntype \"NH\"\nclick \"OK\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    edited.state = "NH";
    EXPECT_EQ(run.text("B.IDX"), bytesOf({a, edited, c}));
}

TEST_F(NavaidEditor, ChangesLeftInTheSubDialogsAreAbandonedWithCancel) {
    NavaidRecord b = navaid("BED", "HANSCOM", "MA", "A");
    b.frequencies[datafiles::kTower] = "118.5";
    b.runways[0] = "11/29 7011 ASPH";
    run.touch("B.IDX", bytesOf({navaid("BAA", "FIRST", "MA", "A"), b}));
    const std::string before = run.text("B.IDX");
    const std::string open = editFromDatabase(run, "BED  HANSCOM, MA");
    for (const char* leave : {"click \"CANCEL\"\n", "key Esc\n"}) {
        auto r = run.run(open + "click \"FREQUENCIES\"\ndump freq.txt\nkey Ctrl+Del\n" +
                         "type \"999.99\"\nclick \"CONTINUE\"\nclick \"RUNWAYS\"\n" +
                         "type \"X\"\nkey Esc\n" + leave + "dump after.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        // The editor's fourteen fields, then the sub-dialog's: the tower.
        EXPECT_EQ(fieldsOf(parseDump(run.text("freq.txt"))).at(14 + 5).text, "118.5");
        EXPECT_EQ(run.text("B.IDX"), before) << leave;
        EXPECT_EQ(parseDump(run.text("after.txt")).button("OK"), nullptr);
    }
    // Saved, the same changes are written.
    auto r = run.run(open + "click \"FREQUENCIES\"\n" + "key Tab\nkey Tab\nkey Tab\nkey Tab\n" +
                     "key Tab\nkey Ctrl+Del\ntype \"119.1\"\nkey Esc\nclick \"OK\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    NavaidRecord saved = b;
    saved.frequencies[datafiles::kTower] = "119.1";
    saved.comments = std::string(35, ' ');
    EXPECT_EQ(run.text("B.IDX").substr(517), bytesOf(saved));
}

TEST_F(NavaidEditor, ADeleteRemovesExactlyThePickedRecordAndTheNavaidMenuStays) {
    const NavaidRecord a = navaid("BOS", "BOSTON", "MA", "A");
    const NavaidRecord twin = navaid("BOS", "BOSTON", "ME", "A");  // same id + name
    const NavaidRecord c = navaid("BVY", "BEVERLY", "MA", "A");
    run.touch("B.IDX", bytesOf({a, twin, c}));
    run.run(
        "click \"NAVAIDS\"\nclick \"DELETE A NAVAID\"\nclick \"ID\"\ntype \"BOS\"\n"
        "key Enter\ndump which.txt\n");
    const Dump which = parseDump(run.text("which.txt"));
    const Text* row = which.text("BOS  BOSTON, ME");
    ASSERT_NE(row, nullptr);
    const std::string pick =
        "click \"NAVAIDS\"\nclick \"DELETE A NAVAID\"\nclick \"ID\"\n"
        "type \"BOS\"\nkey Enter\n" +
        clickOn(*row);

    auto r = run.run(pick + "dump asked.txt\nclick \"NO\"\ndump no.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(parseDump(run.text("asked.txt")).text("Delete BOS  BOSTON, ME?"), nullptr);
    EXPECT_EQ(run.text("B.IDX"), bytesOf({a, twin, c}));

    r = run.run(pick + "click \"YES\"\ndump yes.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(run.text("B.IDX"), bytesOf({a, c}));
    for (const char* name : {"no.txt", "yes.txt"}) {
        const Dump d = parseDump(run.text(name));
        EXPECT_NE(d.button("DELETE A NAVAID"), nullptr) << name;
        EXPECT_EQ(d.button("DATABASE"), nullptr) << name;
        EXPECT_EQ(limitsOf(d), (std::array{243, 57, 396, 220})) << name;
    }
    // The navaid menu goes on: its CANCEL frees the pointer.
    run.touch("B.IDX", bytesOf({a, twin, c}));
    r = run.run(pick + "click \"YES\"\nclick \"CANCEL\"\ndump main.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(limitsOf(parseDump(run.text("main.txt"))), (std::array{0, 0, 639, 479}));
    EXPECT_EQ(run.text("B.IDX"), bytesOf({a, c}));
}

}  // namespace
