// The merge's rules, case by case, on small databases with scripted answers.

#include <gtest/gtest.h>

#include <csignal>
#include <deque>

#include "MergeFixtures.h"
#include "dbmerge/Merge.h"
#include "dbmerge/Screens.h"
#include "textkit/Form.h"
#include "textkit/Kit.h"

namespace dbmerge::testing {
namespace {

using datafiles::NavaidRecord;

std::string label(const NavaidRecord& r) {
    return r.id.str() + "/" + r.state.str();
}

class ScriptedScreens : public MergeScreens {
  public:
    explicit ScriptedScreens(std::deque<CompareAnswer> answers = {})
        : answers_(std::move(answers)) {}
    void showComparing(char letter) override { comparing += letter; }
    CompareAnswer compareRecords(const NavaidRecord& current,
                                 const NavaidRecord& incoming) override {
        shown.push_back(label(current) + " " + label(incoming));
        shownNames.push_back(current.name.str() + " " + incoming.name.str());
        if (answers_.empty()) ADD_FAILURE() << "unexpected compare screen " << shown.back();
        CompareAnswer a = answers_.empty() ? CompareAnswer::LeaveAsIs : answers_.front();
        if (!answers_.empty()) answers_.pop_front();
        return a;
    }
    std::string comparing;
    std::vector<std::string> shown;
    std::vector<std::string> shownNames;  // current name, new name

  private:
    std::deque<CompareAnswer> answers_;
};

class MergeTest : public ::testing::Test {
  protected:
    MergeTest()
        : current(allLetters(stampOn(2010, 5, 1))), incoming(allLetters(stampOn(2010, 5, 1))) {}

    // The new files of these letters carry another stamp.
    void changeLetters(std::string_view letters) {
        for (char c : letters) incoming.stamps[std::string(1, c) + ".IDX"] = stampOn(2020, 1, 2);
    }
    void write() {
        writeDatabase(dir.path() / "cur", current);
        writeDatabase(dir.path() / "new", incoming);
    }
    MergeDirectories dirs() const { return {dir.dosDir("cur"), dir.dosDir("new")}; }
    MergeEnd merge(ScriptedScreens& screens, MergeSummary* summary = nullptr) {
        return mergeDatabases(dirs(), detectChangedLetters(dirs().current, dirs().incoming),
                              screens, summary);
    }
    std::vector<std::string> ids(std::string_view file) const {
        return idsIn(dir.path() / "cur" / file);
    }
    dos::Stamp stampOf(std::string_view file) const {
        return dos::fileStamp((dir.path() / "cur" / file).string());
    }

    ScratchDir dir;
    DatabaseFiles current, incoming;
};

TEST_F(MergeTest, LettersWithEqualStampsAreNotReadOrChanged) {
    current.records["K.IDX"] = {navaid("KSF", "CA")};
    incoming.records["K.IDX"] = {navaid("KSF", "CA", "OTHER"), navaid("KOA", "HI")};
    write();
    auto before = directoryState(dir.path() / "cur");
    ScriptedScreens screens;
    EXPECT_EQ(merge(screens), MergeEnd::Finished);
    EXPECT_EQ(screens.comparing, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // every box is shown
    EXPECT_TRUE(screens.shown.empty());
    EXPECT_TRUE(before == directoryState(dir.path() / "cur"));
}

TEST_F(MergeTest, UpdateInPlaceTakesTheNewStampSoASecondRunSkipsTheLetter) {
    NavaidRecord mine = navaid("KSF", "CA"), theirs = navaid("KSF", "ca", "SAN FRANCISCO");
    current.records["K.IDX"] = {navaid("KOA", "HI"), mine, navaid("KLX", "CA")};
    incoming.records["K.IDX"] = {theirs};
    changeLetters("K");
    write();
    ScriptedScreens first({CompareAnswer::Update});
    merge(first);
    EXPECT_EQ(first.shown, std::vector<std::string>{"KSF/CA KSF/ca"});
    EXPECT_EQ(ids("K.IDX"), (std::vector<std::string>{"KOA/HI", "KSF/ca", "KLX/CA"}));
    EXPECT_EQ(stampOf("K.IDX"), stampOn(2020, 1, 2));

    ScriptedScreens second;
    merge(second);
    EXPECT_TRUE(second.shown.empty());
    EXPECT_FALSE(detectChangedLetters(dirs().current, dirs().incoming)[10]);
}

// What the compare screen is shown for, and what ends up in the file.
struct PlacementCase {
    const char* name;
    std::vector<NavaidRecord> currentK;
    std::vector<NavaidRecord> newK;
    std::deque<CompareAnswer> answers;
    std::vector<std::string> shown;
    std::vector<std::string> after;
};

NavaidRecord behindLength() {
    NavaidRecord r = navaid("KSF", "CA");
    r.name.chars[18] = 'x';  // not part of the text, but part of the record
    return r;
}

class PlacementTest : public MergeTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ShowsAndPlaces) {
    const PlacementCase& c = GetParam();
    current.records["K.IDX"] = c.currentK;
    incoming.records["K.IDX"] = c.newK;
    changeLetters("K");
    write();
    ScriptedScreens screens(c.answers);
    merge(screens);
    EXPECT_EQ(screens.shown, c.shown);
    EXPECT_EQ(ids("K.IDX"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(PlacementCase{"IdenticalIsNeitherShownNorAppended",
                                    {navaid("KSF", "CA")},
                                    {navaid("KSF", "CA")},
                                    {},
                                    {},
                                    {"KSF/CA"}},
                      PlacementCase{"DifferenceBehindALengthIsShown",
                                    {navaid("KSF", "CA")},
                                    {behindLength()},
                                    {CompareAnswer::Update},
                                    {"KSF/CA KSF/CA"},
                                    {"KSF/CA"}},
                      PlacementCase{"KeysCollideWithoutSeparator",
                                    {navaid("KS", "FC")},
                                    {navaid("KSF", "C")},
                                    {CompareAnswer::Update},
                                    {"KS/FC KSF/C"},
                                    {"KSF/C"}},
                      PlacementCase{"LeaveAsIsOnTheOnlyMatchKeepsBoth",
                                    {navaid("KSF", "CA")},
                                    {navaid("KSF", "CA", "NEW")},
                                    {CompareAnswer::LeaveAsIs},
                                    {"KSF/CA KSF/CA"},
                                    {"KSF/CA", "KSF/CA"}},
                      PlacementCase{"AnIdenticalRecordAfterADifferentOneIsFoundFirst",
                                    {navaid("KSF", "CA", "OLD"), navaid("KSF", "CA", "NEW")},
                                    {navaid("KSF", "CA", "NEW")},
                                    {},
                                    {},
                                    {"KSF/CA", "KSF/CA"}},
                      PlacementCase{"UpdateActsOnTheMatchShownLast",
                                    {navaid("KSF", "CA", "ONE"), navaid("KOA", "HI"),
                                     navaid("KSF", "CA", "TWO")},
                                    {navaid("KSF", "CA", "NEW")},
                                    {CompareAnswer::LeaveAsIs, CompareAnswer::Update},
                                    {"KSF/CA KSF/CA", "KSF/CA KSF/CA"},
                                    {"KSF/CA", "KOA/HI", "KSF/CA"}},
                      PlacementCase{"ANewKeyIsAppended",
                                    {navaid("KSF", "CA")},
                                    {navaid("KOA", "HI")},
                                    {},
                                    {},
                                    {"KSF/CA", "KOA/HI"}},
                      PlacementCase{"AnAppendedRecordIsNotOfferedToTheNextOne",
                                    {},
                                    {navaid("KOA", "HI"), navaid("KOA", "HI", "AGAIN")},
                                    {},
                                    {},
                                    {"KOA/HI", "KOA/HI"}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        return std::string(info.param.name);
    });

// Imported databases hold many places that share a key (an id cut to three
// characters, a state of "--"): which current record a new one is shown
// beside, and in what order. Records by name; all of K.IDX, key KSF/--.
struct CounterpartCase {
    const char* name;
    std::vector<const char*> currentK;
    std::vector<const char*> newK;
    std::deque<CompareAnswer> answers;
    std::vector<std::string> shown;  // current name, new name
    std::vector<std::string> after;
};

// A place by its name; "NAME*" is the same place with its tower frequency
// changed.
NavaidRecord place(std::string_view name) {
    bool changed = name.back() == '*';
    NavaidRecord r = navaid("KSF", "--", changed ? name.substr(0, name.size() - 1) : name);
    if (changed) r.frequencies[datafiles::kTower] = "118.3";
    return r;
}

class CounterpartTest : public MergeTest, public ::testing::WithParamInterface<CounterpartCase> {};

TEST_P(CounterpartTest, ShowsTheLikeliestCounterpartsFirst) {
    const CounterpartCase& c = GetParam();
    for (const char* n : c.currentK) current.records["K.IDX"].push_back(place(n));
    for (const char* n : c.newK) incoming.records["K.IDX"].push_back(place(n));
    changeLetters("K");
    write();
    ScriptedScreens screens(c.answers);
    merge(screens);
    EXPECT_EQ(screens.shownNames, c.shown);
    std::vector<std::string> after;
    for (const auto& r : readRecords(dir.path() / "cur/K.IDX"))
        after.push_back(r.name.str() +
                        (r.frequencies[datafiles::kTower].view() == "118.3" ? "*" : ""));
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CounterpartTest,
    ::testing::Values(CounterpartCase{"AnIdenticalRecordLaterInTheFileIsNotShown",
                                      {"ALPHA", "BRAVO", "CHARLIE"},
                                      {"CHARLIE", "ALPHA", "BRAVO"},
                                      {},
                                      {},
                                      {"ALPHA", "BRAVO", "CHARLIE"}},
                      CounterpartCase{"TheSamePlaceIsShownBeforeOthersWithTheKey",
                                      {"ALPHA*", "BRAVO*"},
                                      {"BRAVO", "ALPHA"},
                                      {CompareAnswer::Update, CompareAnswer::Update},
                                      {"BRAVO BRAVO", "ALPHA ALPHA"},
                                      {"ALPHA", "BRAVO"}},
                      // The pilot's own version kept: the new one is not
                      // offered to another place, nor appended beside it.
                      CounterpartCase{"LeaveAsIsBesideItsOwnVersionEndsThere",
                                      {"BRAVO*", "ALPHA*"},
                                      {"ALPHA"},
                                      {CompareAnswer::LeaveAsIs},
                                      {"ALPHA ALPHA"},
                                      {"BRAVO*", "ALPHA*"}},
                      CounterpartCase{"LeaveAsIsOnEveryVersionOfItsOwnEndsThere",
                                      {"ALPHA*", "BRAVO*", "ALPHA*"},
                                      {"ALPHA"},
                                      {CompareAnswer::LeaveAsIs, CompareAnswer::LeaveAsIs},
                                      {"ALPHA ALPHA", "ALPHA ALPHA"},
                                      {"ALPHA*", "BRAVO*", "ALPHA*"}},
                      CounterpartCase{"LeaveAsIsBesideOtherPlacesOnlyAppends",
                                      {"BRAVO*", "CHARLIE*"},
                                      {"ALPHA"},
                                      {CompareAnswer::LeaveAsIs, CompareAnswer::LeaveAsIs},
                                      {"BRAVO ALPHA", "CHARLIE ALPHA"},
                                      {"BRAVO*", "CHARLIE*", "ALPHA"}},
                      CounterpartCase{"UpdateOfAnotherPlaceAfterItsOwnVersionIsNotOffered",
                                      {"BRAVO*", "ALPHA*"},
                                      {"ALPHA", "BRAVO"},
                                      {CompareAnswer::LeaveAsIs, CompareAnswer::Update},
                                      {"ALPHA ALPHA", "BRAVO BRAVO"},
                                      {"BRAVO", "ALPHA*"}},
                      CounterpartCase{"ARecordAnotherNewRecordIsIdenticalToIsNotOffered",
                                      {"ALPHA", "BRAVO*", "CHARLIE"},
                                      {"DELTA", "ALPHA", "CHARLIE"},
                                      {CompareAnswer::Update},
                                      {"BRAVO DELTA"},
                                      {"ALPHA", "DELTA", "CHARLIE"}},
                      CounterpartCase{"NothingLeftToOfferAppends",
                                      {"ALPHA", "BRAVO"},
                                      {"ALPHA", "BRAVO", "CHARLIE"},
                                      {},
                                      {},
                                      {"ALPHA", "BRAVO", "CHARLIE"}}),
    [](const ::testing::TestParamInfo<CounterpartCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(MergeTest, DigitFilesTakePartAfterZ) {
    // 3.IDX and 4.IDX only in the new database, 5.IDX in both with a change,
    // 6.IDX only in the current one.
    incoming.records["3.IDX"] = {navaid("3AB", "NY"), navaid("3CD", "NY")};
    incoming.stamps["3.IDX"] = stampOn(2021, 3, 3);
    incoming.records["4.IDX"] = {};
    incoming.stamps["4.IDX"] = stampOn(2021, 4, 4);
    current.records["5.IDX"] = {navaid("5AA", "NJ")};
    incoming.records["5.IDX"] = {navaid("5AA", "NJ", "CHANGED")};
    incoming.stamps["5.IDX"] = stampOn(2021, 5, 5);
    current.records["6.IDX"] = {navaid("6AA", "CT")};
    write();
    ScriptedScreens screens({CompareAnswer::Update});
    MergeSummary summary;
    merge(screens, &summary);
    EXPECT_EQ(screens.comparing, "ABCDEFGHIJKLMNOPQRSTUVWXYZ345");
    EXPECT_EQ(screens.shown, std::vector<std::string>{"5AA/NJ 5AA/NJ"});
    EXPECT_EQ(ids("3.IDX"), (std::vector<std::string>{"3AB/NY", "3CD/NY"}));
    EXPECT_EQ(stampOf("3.IDX"), stampOn(2021, 3, 3));
    EXPECT_TRUE(ids("4.IDX").empty());
    EXPECT_EQ(stampOf("4.IDX"), stampOn(2021, 4, 4));
    EXPECT_EQ(readRecords(dir.path() / "cur/5.IDX").at(0).name.str(), "CHANGED");
    EXPECT_EQ(stampOf("5.IDX"), stampOn(2021, 5, 5));
    EXPECT_EQ(ids("6.IDX"), std::vector<std::string>{"6AA/CT"});
    EXPECT_EQ(summary.filesCompared, 3);
    EXPECT_EQ(summary.filesSkipped, 26);
    EXPECT_EQ(summary.updated, 1);
    EXPECT_EQ(summary.appended, 2);

    // A second run over the same new database skips them all.
    ScriptedScreens second;
    MergeSummary again;
    merge(second, &again);
    EXPECT_EQ(again.filesCompared, 0);
    EXPECT_EQ(again.filesSkipped, 29);
}

TEST_F(MergeTest, TheSummarySaysWhatWasDone) {
    MergeSummary s;
    s.filesCompared = 30;
    s.filesSkipped = 6;
    s.identical = 44810;
    s.updated = 3;
    s.leftAsIs = 2;
    s.appended = 2;
    EXPECT_EQ(summaryText(s, MergeEnd::Finished),
              "DBMERGE: 30 letter files compared, 6 skipped (same date and time)\n"
              "records: 44810 identical, 3 updated, 2 left as is, 2 appended\n");
    EXPECT_EQ(summaryText(s, MergeEnd::Quit).rfind("DBMERGE stopped by ALT-X.\n", 0), 0u);
}

TEST_F(MergeTest, AMatchOnlyInALetterWithEqualStampsIsNotSearched) {
    current.records["B.IDX"] = {navaid("AXX", "CA")};  // stands in the wrong file
    incoming.records["A.IDX"] = {navaid("AXX", "CA", "CHANGED")};
    changeLetters("A");
    write();
    ScriptedScreens screens;
    merge(screens);
    EXPECT_TRUE(screens.shown.empty());
    EXPECT_EQ(ids("A.IDX"), std::vector<std::string>{"AXX/CA"});
    EXPECT_EQ(ids("B.IDX"), std::vector<std::string>{"AXX/CA"});
    EXPECT_EQ(stampOf("A.IDX"), stampOn(2020, 1, 2));
}

TEST_F(MergeTest, UpdateMovesARecordToTheFileOfItsFirstCharacter) {
    current.records["B.IDX"] = {navaid("BAA", "CA"), navaid("AXX", "CA"), navaid("BCC", "CA")};
    current.records["A.IDX"] = {navaid("ABB", "CA")};
    incoming.records["A.IDX"] = {navaid("AXX", "CA", "CHANGED")};
    incoming.stamps["A.IDX"] = stampOn(2021, 4, 4);
    incoming.stamps["B.IDX"] = stampOn(2022, 6, 6);
    write();
    ScriptedScreens screens({CompareAnswer::Update});
    merge(screens);
    EXPECT_EQ(ids("B.IDX"), (std::vector<std::string>{"BAA/CA", "BCC/CA"}));
    EXPECT_EQ(ids("A.IDX"), (std::vector<std::string>{"ABB/CA", "AXX/CA"}));
    // The file it left has the stamp of the new file of its letter; the
    // file that took it keeps the stamp that writing it gave.
    EXPECT_EQ(stampOf("B.IDX"), stampOn(2021, 4, 4));
    EXPECT_NE(stampOf("A.IDX"), stampOn(2010, 5, 1));
    EXPECT_NE(stampOf("A.IDX"), stampOn(2021, 4, 4));
    for (const auto& entry : fs::directory_iterator(dir.path() / "cur"))
        EXPECT_EQ(entry.path().extension(), ".IDX") << "left behind: " << entry.path();
}

TEST_F(MergeTest, ALowerCaseIdMovesToTheEndOfTheSameFile) {
    // "a.IDX" is "A.IDX", but 'a' is not 'A': the record moves, to the end.
    current.records["A.IDX"] = {navaid("abc", "CA"), navaid("ABD", "CA")};
    incoming.records["A.IDX"] = {navaid("abc", "CA", "CHANGED")};
    changeLetters("A");
    write();
    ScriptedScreens screens({CompareAnswer::Update});
    merge(screens);
    EXPECT_EQ(ids("A.IDX"), (std::vector<std::string>{"ABD/CA", "abc/CA"}));
    EXPECT_EQ(stampOf("A.IDX"), stampOn(2020, 1, 2));
}

TEST_F(MergeTest, ADigitIdGoesToItsOwnFile) {
    current.records["1.IDX"] = {};
    incoming.records["1.IDX"] = {};
    incoming.stamps["1.IDX"] = stampOn(2019, 9, 9);
    incoming.records["B.IDX"] = {navaid("1B", "CA")};
    changeLetters("B");
    write();
    ScriptedScreens screens;
    merge(screens);
    EXPECT_EQ(ids("1.IDX"), std::vector<std::string>{"1B/CA"});
    EXPECT_EQ(stampOf("1.IDX"), stampOn(2019, 9, 9));
}

TEST_F(MergeTest, QuitEndsTheMergeAtOnce) {
    current.records["A.IDX"] = {navaid("AAA", "CA")};
    current.records["C.IDX"] = {navaid("CCC", "CA")};
    incoming.records["A.IDX"] = {navaid("AAA", "CA", "NEW"), navaid("ANEW", "CA")};
    incoming.records["C.IDX"] = {navaid("CCC", "CA", "NEW")};
    changeLetters("AC");
    write();
    auto before = directoryState(dir.path() / "cur");
    ScriptedScreens screens({CompareAnswer::Quit});
    EXPECT_EQ(merge(screens), MergeEnd::Quit);
    EXPECT_EQ(screens.comparing, "A");
    EXPECT_TRUE(before == directoryState(dir.path() / "cur"));
}

TEST_F(MergeTest, AnAppendAfterATornRecordWritesWholeRecords) {
    current.records["A.IDX"] = {navaid("AAA", "CA")};
    current.tails["A.IDX"] = "torn";
    incoming.records["A.IDX"] = {navaid("ABB", "CA")};
    changeLetters("A");
    write();
    ScriptedScreens screens;
    merge(screens);
    EXPECT_EQ(fs::file_size(dir.path() / "cur/A.IDX"), 2 * 517u);
    EXPECT_EQ(ids("A.IDX"), (std::vector<std::string>{"AAA/CA", "ABB/CA"}));
}

using MergeDeathTest = MergeTest;

TEST_F(MergeDeathTest, AMissingLetterFileStopsBeforeAnythingChanges) {
    current.records.erase("Q.IDX");
    current.stamps.erase("Q.IDX");
    write();
    EXPECT_EXIT(detectChangedLetters(dirs().current, dirs().incoming), ::testing::ExitedWithCode(2),
                "Runtime error 2: open .*cur/Q.IDX");
    incoming.records.erase("Z.IDX");
    incoming.stamps.erase("Z.IDX");
    fs::remove(dir.path() / "new/Z.IDX");
    current.records["Q.IDX"];
    current.stamps["Q.IDX"] = stampOn(2010, 5, 1);
    write();
    EXPECT_EXIT(detectChangedLetters(dirs().current, dirs().incoming), ::testing::ExitedWithCode(2),
                "Runtime error 2: open .*new/Z.IDX");
}

TEST_F(MergeDeathTest, AnAppendToAMissingFileStopsAndKeepsWhatWasMerged) {
    current.records["A.IDX"] = {navaid("AAA", "CA")};
    // Neither database has 9.IDX.
    incoming.records["A.IDX"] = {navaid("ABB", "CA"), navaid("9ZZ", "CA"), navaid("ACC", "CA")};
    changeLetters("A");
    write();
    ScriptedScreens screens;
    EXPECT_EXIT(merge(screens), ::testing::ExitedWithCode(2), "Runtime error 2: open .*cur/9.IDX");
    EXPECT_EQ(ids("A.IDX"), (std::vector<std::string>{"AAA/CA", "ABB/CA"}));
}

TEST_F(MergeDeathTest, AMoveWhoseTargetIsMissingChangesNothing) {
    current.records["B.IDX"] = {navaid("7XX", "CA"), navaid("BBB", "CA")};
    incoming.records["B.IDX"] = {navaid("7XX", "CA", "CHANGED")};
    changeLetters("B");
    write();
    auto before = directoryState(dir.path() / "cur");
    ScriptedScreens screens({CompareAnswer::Update});
    EXPECT_EXIT(merge(screens), ::testing::ExitedWithCode(2), "Runtime error 2: open .*cur/7.IDX");
    EXPECT_TRUE(before == directoryState(dir.path() / "cur"));
}

// The program's screens, with Ctrl+C pressed while the sixth new record is
// about to be merged.
class InterruptedScreens : public TextMergeScreens {
  public:
    using TextMergeScreens::TextMergeScreens;
    void betweenRecords() override {
        if (++records_ == 6) std::raise(SIGINT);
        TextMergeScreens::betweenRecords();
    }

  private:
    int records_ = 0;
};

TEST_F(MergeDeathTest, CtrlCStopsBetweenRecordsLeavingWholeFiles) {
    current.records["A.IDX"] = {navaid("AAA", "CA")};
    for (int i = 0; i < 20; ++i)
        incoming.records["A.IDX"].push_back(navaid("A" + std::to_string(10 + i), "CA"));
    changeLetters("A");
    write();
    EXPECT_EXIT(
        {
            ::setenv("VELTARIS_DISPLAY", "headless", 1);
            ::unsetenv("VELTARIS_SCRIPT");
            textkit::Kit& kit = textkit::Kit::start();
            textkit::Form form(kit);
            InterruptedScreens screens(kit, form);
            mergeDatabases(dirs(), detectChangedLetters(dirs().current, dirs().incoming), screens);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "");
    EXPECT_EQ(ids("A.IDX"), (std::vector<std::string>{"AAA/CA", "A10/CA", "A11/CA", "A12/CA",
                                                      "A13/CA", "A14/CA"}));
    EXPECT_EQ(fs::file_size(dir.path() / "cur/A.IDX"), 6 * 517u);
}

TEST_F(MergeDeathTest, AnIdThatCannotNameAFileStops) {
    NavaidRecord empty = navaid("", "CA");
    incoming.records["A.IDX"] = {empty};
    changeLetters("A");
    write();
    ScriptedScreens screens;
    EXPECT_EXIT(merge(screens), ::testing::ExitedWithCode(3),
                "Runtime error 3: append to .*id is empty");
}

}  // namespace
}  // namespace dbmerge::testing
