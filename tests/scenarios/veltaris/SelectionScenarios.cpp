// The selection list of the navaid menu and of route planning, its prompts
// and list windows, driven from outside on the headless screen.

#include <gtest/gtest.h>

#include <algorithm>

#include "NavaidFixtures.h"
#include "ShellFixtures.h"

namespace {

using namespace scenario;

const std::string kToEdit = "click \"NAVAIDS\"\nclick \"EDIT A NAVAID\"\n";
const std::string kToManualRoute = "click \"NAVIGATE\"\nclick \"YES\"\nclick \"MANUAL ROUTE\"\n";

const scenario::Frame* frameWithButton(const Dump& d, const std::string& caption) {
    for (const scenario::Frame& f : d.frames)
        for (const scenario::Button& b : f.buttons)
            if (b.caption == caption) return &f;
    return nullptr;
}

const scenario::Frame* frameWithText(const Dump& d, const std::string& text) {
    for (const scenario::Frame& f : d.frames)
        for (const scenario::Text& t : f.texts)
            if (t.text == text) return &f;
    return nullptr;
}

std::vector<std::string> captions(const scenario::Frame& f) {
    std::vector<std::string> out;
    for (const scenario::Button& b : f.buttons) out.push_back(b.caption);
    return out;
}

std::array<int, 2> mouseOf(const Dump& d) {
    for (const std::string& line : d.lines) {
        if (line.rfind("mouse ", 0) != 0) continue;
        std::array<int, 2> at{};
        std::sscanf(line.c_str(), "mouse %d %d", &at[0], &at[1]);
        return at;
    }
    return {};
}

class SelectionList : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        run.touch("N.IDX");
        run.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
    }
    Session run;
};

TEST_P(SelectionList, TheNavaidMenusListHasNoFinishedNorHeaderPanelAndRoutePlanningsHasBoth) {
    const Mode& m = GetParam();
    const int h = kit::FontHeightOf(m.font());
    const int bw = kit::TextWidthIn(m.font(), "Airport to start From");
    const int margin = bw / 8;
    auto r = run.run("dump main.txt\n" + kToEdit + "dump navaids.txt\n", m.name);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump main = parseDump(run.text("main.txt"));
    const scenario::Frame* b1 = frameWithButton(main, "NAVIGATE");
    const scenario::Frame* b2 = frameWithButton(main, "NAVAIDS");
    ASSERT_TRUE(b1 && b2);
    const int left = (b2->x1 - b1->x1) - bw / 2;
    const int top = (b1->y2 - b1->y1) / 2 + b1->y1 - (6 * (h / 2 + h)) / 2;
    const std::array<int, 4> rect{left - margin, top - h, left + bw + margin,
                                  6 * (h / 2 + h) + top + h + h / 2};

    const Dump navaids = parseDump(run.text("navaids.txt"));
    const scenario::Frame* list = frameWithButton(navaids, "DATABASE");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(captions(*list),
              (std::vector<std::string>{"ID", "NAME", "STATE", "DATABASE", "CANCEL"}));
    EXPECT_EQ(rectOf(*list), rect);
    EXPECT_EQ(limitsOf(navaids), rect);
    EXPECT_EQ(mouseOf(navaids), (std::array{rect[0] + 5, rect[1] + 5}));
    EXPECT_EQ(frameWithText(navaids, "SELECT THE AIRPORT TO START FROM"), nullptr);
    // "FINISHED"'s place stays empty: "CANCEL" keeps its row.
    const scenario::Button& cancel = list->buttons.back();
    EXPECT_EQ(cancel.y1 - list->buttons[3].y1, 2 * (h + h / 2) + h / 2);

    r = run.run(kToManualRoute + "dump route.txt\n", m.name);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump route = parseDump(run.text("route.txt"));
    list = frameWithButton(route, "DATABASE");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(captions(*list),
              (std::vector<std::string>{"ID", "NAME", "STATE", "DATABASE", "FINISHED", "CANCEL"}));
    EXPECT_EQ(rectOf(*list), rect);
    const scenario::Frame* panel = frameWithText(route, "SELECT THE AIRPORT TO START FROM");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(rectOf(*panel),
              (std::array{m.maxX / 2, m.maxY / 8, m.maxX - m.maxX / 16, m.maxY - m.maxY / 16}));
    EXPECT_EQ(panel->texts[0].colour, 14);
    EXPECT_EQ(panel->texts[0].y, h + m.maxY / 8);
}

TEST_P(SelectionList, PromptsTakeTheirLengthsAndEscOrCancelGoBackWithoutASearch) {
    const Mode& m = GetParam();
    struct Case {
        const char* entry;
        const char* prompt;
        std::string typed, kept;
        bool freesPointerFirst;
    } cases[] = {
        {"ID", "What is the ID?", "US-00420", "US-0042", true},
        {"NAME", "What is the name?", "THE NAME OF THIS PLACE IS LONG", "THE NAME OF THIS PLA",
         true},
        {"STATE", "What is the State Abbreviation?", "NYC", "NY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string open = kToEdit + "click \"" + c.entry + "\"\n";
        auto r = run.run(open + "type \"" + c.typed + "\"\ndump typed.txt\nkey Esc\n" +
                             "dump escaped.txt\nwait 2500\n" + open + "click \"CANCEL\"\n" +
                             "dump cancelled.txt\n",
                         m.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        const Dump typed = parseDump(run.text("typed.txt"));
        const std::vector<Field> fields = fieldsOf(typed);
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].text, c.kept);
        ASSERT_NE(typed.text(c.prompt), nullptr);
        EXPECT_EQ(limitsOf(typed), rectOf(typed.frames.back()));

        const Dump escaped = parseDump(run.text("escaped.txt"));
        const scenario::Frame* list = frameWithButton(escaped, "DATABASE");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(&escaped.frames.back(), list) << "no prompt, no box";
        EXPECT_EQ(escaped.text("Navaid not found!"), nullptr);
        EXPECT_EQ(limitsOf(escaped), rectOf(*list));
        EXPECT_FALSE(mouseOf(escaped) == (std::array{list->x1 + 5, list->y1 + 5}))
            << "Esc leaves the pointer where it is";

        const Dump cancelled = parseDump(run.text("cancelled.txt"));
        list = frameWithButton(cancelled, "DATABASE");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(&cancelled.frames.back(), list);
        EXPECT_EQ(mouseOf(cancelled), (std::array{list->x1 + 5, list->y1 + 5}));
    }
}

TEST_P(SelectionList, CancelLeavesTheMenusBeneathOpenAndHandsThePointerToTheTopOne) {
    const Mode& m = GetParam();
    for (const std::string& open : {kToEdit, kToManualRoute}) {
        auto r = run.run(open + "dump before.txt\nclick \"CANCEL\"\ndump after.txt\n", m.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        const Dump before = parseDump(run.text("before.txt"));
        const Dump after = parseDump(run.text("after.txt"));
        ASSERT_EQ(after.frames.size() + (open == kToManualRoute ? 2 : 1), before.frames.size());
        EXPECT_EQ(frameWithButton(after, "DATABASE"), nullptr);
        EXPECT_EQ(frameWithText(after, "SELECT THE AIRPORT TO START FROM"), nullptr);
        const scenario::Frame& menu = after.frames.back();
        EXPECT_EQ(limitsOf(after), rectOf(menu));
        EXPECT_EQ(mouseOf(after), (std::array{menu.x1 + 5, menu.y1 + 5}));
        EXPECT_NE(frameWithButton(after, open == kToEdit ? "EDIT A NAVAID" : "MANUAL ROUTE"),
                  nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SelectionList, ::testing::Values(kVga, kCga),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Finding places through the program -------------------------------

class Finding : public ::testing::Test {
  protected:
    void SetUp() override {
        run.touch("Aircraft.dat", bytesOf({aircraft("N1", "CUB")}));
        writeLetters(run,
                     {{"N.IDX", {}},
                      {"B.IDX",
                       {navaid("BOS", "BOSTON LOGAN INTL", "MA", "A"),
                        navaid("BOS", "BOSTON", "MA", "D"), navaid("BED", "HANSCOM", "MA", "A")}},
                      {"A.IDX", {navaid("ALB", "ALBANY", "NY", "T")}}});
    }
    Session run;
};

TEST_F(Finding, WhichOneOffersBothRecordsOfAnIdentifierAndItsCancelKeepsTheList) {
    auto r = run.run(kToEdit + "click \"ID\"\ntype \"bos\"\nkey Enter\ndump which.txt\n" +
                     "click \"CANCEL\"\ndump back.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump which = parseDump(run.text("which.txt"));
    const scenario::Frame* window = frameWithText(which, "Which one?");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(&which.frames.back(), window);
    EXPECT_EQ(rectOf(*window), (std::array{159, 159, 480, 320}));
    EXPECT_EQ(limitsOf(which), rectOf(*window));
    EXPECT_NE(which.text("BOS  BOSTON LOGAN INTL, MA"), nullptr);
    EXPECT_NE(which.text("BOS  BOSTON, MA"), nullptr);
    EXPECT_EQ(which.text("BED  HANSCOM, MA"), nullptr);
    EXPECT_EQ(frameWithText(which, "What is the ID?"), nullptr) << "the prompt is gone";

    const Dump back = parseDump(run.text("back.txt"));
    const scenario::Frame* list = frameWithButton(back, "DATABASE");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(&back.frames.back(), list);
    EXPECT_EQ(mouseOf(back), (std::array{list->x1 + 5, list->y1 + 5}));
}

TEST_F(Finding, TheStateAndDatabaseListsAreLeftWithTheirCancelOrEsc) {
    auto r = run.run(kToEdit + "click \"STATE\"\ntype \"ma\"\nkey Enter\ndump state.txt\n" +
                     "key Esc\ndump back.txt\nclick \"DATABASE\"\ndump all.txt\n" +
                     "click \"CANCEL\"\nclick \"STATE\"\ntype \"ZZ\"\nkey Enter\ndump none.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump state = parseDump(run.text("state.txt"));
    EXPECT_EQ(rectOf(state.frames.back()), (std::array{159, 59, 477, 413}));
    for (const char* t : {"BOS  BOSTON LOGAN INTL, MA", "BOS  BOSTON, MA", "BED  HANSCOM, MA"})
        EXPECT_NE(state.text(t), nullptr) << t;
    EXPECT_EQ(state.text("ALB  ALBANY, NY"), nullptr);
    EXPECT_NE(frameWithButton(parseDump(run.text("back.txt")), "DATABASE"), nullptr);
    EXPECT_EQ(parseDump(run.text("back.txt")).text("BED  HANSCOM, MA"), nullptr);

    const Dump all = parseDump(run.text("all.txt"));
    EXPECT_EQ(rectOf(all.frames.back()), (std::array{159, 59, 480, 420}));
    // A to Z, each file in its order.
    std::vector<std::string> listed;
    for (const scenario::Text& t : all.frames.back().texts)
        if (t.text.find(", ") != std::string::npos) listed.push_back(t.text);
    EXPECT_EQ(listed, (std::vector<std::string>{"ALB  ALBANY, NY", "BOS  BOSTON LOGAN INTL, MA",
                                                "BOS  BOSTON, MA", "BED  HANSCOM, MA"}));

    // An empty state list: only its "CANCEL".
    const Dump none = parseDump(run.text("none.txt"));
    EXPECT_EQ(captions(none.frames.back()), (std::vector<std::string>{"CANCEL"}));
    EXPECT_EQ(none.frames.back().texts.size(), 1u);
}

TEST_F(Finding, ListsOpenWithTheFirstEntryChosenAndTheKeysMoveAndTakeIt) {
    struct Case {
        std::string open, keys, id, name;
    } cases[] = {
        {"click \"DATABASE\"\n", "key Enter\n", "ALB", "ALBANY"},
        {"click \"DATABASE\"\n", "key Down\nkey Enter\n", "BOS", "BOSTON LOGAN INTL"},
        {"click \"DATABASE\"\n", "key End\nkey Up\nkey Enter\n", "BOS", "BOSTON"},
        {"click \"ID\"\ntype \"BOS\"\nkey Enter\n", "key Enter\n", "BOS", "BOSTON LOGAN INTL"},
        {"click \"ID\"\ntype \"BOS\"\nkey Enter\n", "key Down\nkey Enter\n", "BOS", "BOSTON"},
        {"click \"STATE\"\ntype \"MA\"\nkey Enter\n", "key Enter\n", "BOS",
         "BOSTON LOGAN INTL"},
        // Type-to-find in the long lists: the first entry that starts with
        // what was typed, keys a second apart starting anew.
        {"click \"DATABASE\"\n", "type \"be\"\nkey Enter\n", "BED", "HANSCOM"},
        {"click \"DATABASE\"\n", "type \"BOS\"\nkey Enter\n", "BOS", "BOSTON LOGAN INTL"},
        {"click \"DATABASE\"\n", "type \"BOX\"\nkey Enter\n", "BOS", "BOSTON LOGAN INTL"},
        {"click \"DATABASE\"\n", "type \"B\"\nwait 1500\ntype \"A\"\nkey Enter\n", "ALB",
         "ALBANY"},
        {"click \"STATE\"\ntype \"MA\"\nkey Enter\n", "type \"BE\"\nkey Enter\n", "BED",
         "HANSCOM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open + c.keys);
        auto r = run.run(kToEdit + c.open + c.keys + "dump editor.txt\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::vector<Field> fields = fieldsOf(parseDump(run.text("editor.txt")));
        ASSERT_GE(fields.size(), 2u);
        EXPECT_EQ(fields[0].text, c.id);
        EXPECT_EQ(fields[1].text, c.name);
    }
}

TEST_P(SelectionList, EscClosesTheSelectionListAsItsCancelDoes) {
    const Mode& m = GetParam();
    // The dump's lines in order of their text: a button pressed writes its
    // caption again, so the order of the texts tells which was pressed.
    auto sortedLines = [](std::string text) {
        std::vector<std::string> lines = parseDump(text).lines;
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    for (const std::string& open : {kToEdit, kToManualRoute}) {
        SCOPED_TRACE(open);
        auto r = run.run(open + "click \"CANCEL\"\ndump cancelled.txt\n", m.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        r = run.run(open + "key Esc\ndump escaped.txt\n", m.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(sortedLines(run.text("escaped.txt")), sortedLines(run.text("cancelled.txt")));
        EXPECT_EQ(frameWithButton(parseDump(run.text("escaped.txt")), "DATABASE"), nullptr);
    }
}

// A click on the prompt's field searches as Enter in it does.
TEST_F(Finding, AClickOnThePromptsFieldSearches) {
    auto r = run.run(kToEdit + "click \"NAME\"\ntype \"hanscom\"\ndump prompt.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Field> prompt = fieldsOf(parseDump(run.text("prompt.txt")));
    ASSERT_FALSE(prompt.empty());
    r = run.run(kToEdit + "click \"NAME\"\ntype \"hanscom\"\n" + prompt.back().clickAt() +
                "\ndump found.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump found = parseDump(run.text("found.txt"));
    EXPECT_NE(found.text("BED  HANSCOM, MA"), nullptr);
    EXPECT_NE(found.text("FOUND"), nullptr);
}

TEST_F(Finding, AFoundPlaceIsShownForTwoSecondsAndNothingFoundSaysSo) {
    auto r = run.run(kToEdit + "click \"NAME\"\ntype \"hanscom\"\nkey Enter\ndump found.txt\n" +
                     "wait 1999\ndump still.txt\nwait 1\ndump editor.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    for (const char* name : {"found.txt", "still.txt"}) {
        const Dump d = parseDump(run.text(name));
        EXPECT_NE(d.text("BED  HANSCOM, MA"), nullptr) << name;
        EXPECT_NE(d.text("FOUND"), nullptr) << name;
    }
    EXPECT_EQ(fieldsOf(parseDump(run.text("editor.txt"))).at(1).text, "HANSCOM");

    r = run.run(kToEdit + "click \"ID\"\ntype \"XYZ\"\nkey Enter\ndump box.txt\nwait 2000\n" +
                "dump after.txt\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Dump box = parseDump(run.text("box.txt"));
    EXPECT_NE(box.text("Navaid not found!"), nullptr);
    EXPECT_NE(box.text("Please try again..."), nullptr);
    const Dump after = parseDump(run.text("after.txt"));
    EXPECT_EQ(after.text("Navaid not found!"), nullptr);
    const scenario::Frame* list = frameWithButton(after, "DATABASE");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(limitsOf(after), rectOf(*list)) << "the list stays at the same step";
}

}  // namespace
