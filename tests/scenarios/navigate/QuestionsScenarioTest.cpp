// The navigation program's questions and status line, driven by scripts on
// the headless screen in VGA and CGA over the demo database: a value shown
// in a question starts chosen, so what is typed replaces it, while Home,
// Left, End and a click keep it; a message too long for the status line
// wraps onto its second line, or goes page by page.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "../../navigate/Fixture.h"
#include "DemoRoute.h"

using namespace fixture;

namespace {

struct DumpText {
    int x, y;
    std::string text;
};

std::string unquoted(const std::string& line) {
    std::string out;
    for (size_t i = line.find('"') + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        out += line[i];
    }
    return out;
}

// The texts and the input fields of a dump.
struct Dump {
    std::vector<DumpText> texts;
    std::vector<std::array<int, 4>> fieldRects;
    std::vector<std::string> fields;
    explicit Dump(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream w(line);
            std::string kind;
            w >> kind;
            if (kind == "text") {
                DumpText t{};
                int colour;
                w >> t.x >> t.y >> colour;
                t.text = unquoted(line);
                texts.push_back(t);
            } else if (kind == "field") {
                std::array<int, 4> r{};
                w >> r[0] >> r[1] >> r[2] >> r[3];
                fieldRects.push_back(r);
                fields.push_back(unquoted(line));
            }
        }
    }
    // The text that starts with `first`, or null.
    const DumpText* find(const std::string& first) const {
        for (const DumpText& t : texts)
            if (t.text.rfind(first, 0) == 0) return &t;
        return nullptr;
    }
    // The lines of the status line whose first line stands at (x, y).
    std::vector<std::string> statusAt(int x, int y) const {
        std::map<int, std::string> byRow;
        for (const DumpText& t : texts)
            if (t.x == x && t.y >= y && t.y < y + 30) byRow[t.y] = t.text;
        std::vector<std::string> lines;
        for (const auto& [row, text] : byRow) lines.push_back(text);
        return lines;
    }
    std::vector<std::string> statusFrom(const std::string& first) const {
        const DumpText* top = find(first);
        return top ? statusAt(top->x, top->y) : std::vector<std::string>{};
    }
};

class Questions : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { handOverDemoRoute(); }
    // Runs the script; the dump it wrote last.
    Dump run(const std::string& script, const char* dumpName = "dump.txt") {
        std::ofstream("script.txt") << script << "dump dump.txt\n";
        ProgramRun r = runNavigate(
            {}, std::string("VELTARIS_MODE=") + GetParam() + " VELTARIS_SCRIPT=script.txt");
        EXPECT_EQ(r.status, 0) << r.err;
        return Dump(slurp(dumpName));
    }
    // The leg length the question shows after the script has answered it.
    std::string legLengthAfter(const std::string& answer) {
        Dump d =
            run("key G\n" + answer + "key Enter\nkey G\ndump asked.txt\nkey Esc\n", "asked.txt");
        return d.fields.empty() ? "" : d.fields.back();
    }

    TempDir dir;
};

TEST_P(Questions, WhatIsTypedReplacesTheValueShownAndTheMovingKeysKeepIt) {
    // The route's wind 000/00 shown, 270/15 typed.
    Dump wind = run("key W\ntype \"270/15\"\nkey Enter\n");
    EXPECT_FALSE(wind.statusFrom("Wind 270/15 for the whole route.").empty());

    EXPECT_EQ(legLengthAfter(""), "80");
    EXPECT_EQ(legLengthAfter("type \"40\"\n"), "40");
    EXPECT_EQ(legLengthAfter("key Backspace\ntype \"40\"\n"), "40");  // Backspace empties it
    EXPECT_EQ(legLengthAfter("key Home\ntype \"1\"\n"), "180");
    EXPECT_EQ(legLengthAfter("key End\ntype \"0\"\n"), "800");
    EXPECT_EQ(legLengthAfter("key Left\ntype \"5\"\n"), "850");

    // A click in the field places the cursor where it lands: its end.
    Dump asked = run("key G\ndump asked.txt\n", "asked.txt");
    ASSERT_FALSE(asked.fieldRects.empty());
    const auto& r = asked.fieldRects.back();
    EXPECT_EQ(legLengthAfter("click " + std::to_string(r[2] - 1) + " " +
                             std::to_string((r[1] + r[3]) / 2) + "\ntype \"5\"\n"),
              "805");
}

// Tab and Shift+Tab move the focus between the field and the buttons; the
// question is answered only by Enter or a click, so nothing typed is lost
// on the way to a button.
TEST_P(Questions, TabMovesTheFocusAndOnlyEnterAnswers) {
    for (const char* keys : {"key Tab\n", "key Shift+Tab\n", "key Tab\nkey Tab\n"}) {
        SCOPED_TRACE(keys);
        Dump open = run(std::string("key G\ntype \"40\"\n") + keys);
        ASSERT_FALSE(open.fields.empty());  // still asking
        EXPECT_EQ(open.fields.back(), "40");
    }
    EXPECT_EQ(legLengthAfter("type \"40\"\nkey Tab\n"), "40");        // Enter on OK
    EXPECT_EQ(legLengthAfter("type \"40\"\nkey Shift+Tab\n"), "80");  // Enter on CANCEL
}

TEST_P(Questions, TheChosenValueStandsInverted) {
    auto picture = [&](const std::string& keys) {
        run("key G\n" + keys + "screenshot asked.png\n");
        return slurp("asked.png");
    };
    const std::string chosen = picture("");
    EXPECT_NE(picture("key Right\n"), chosen);  // the choice is seen, and goes with Right
    EXPECT_EQ(picture("key Right\nkey Esc\nkey G\n"), chosen);  // asked again: chosen again
}

// The status line has two lines: a message longer than one wraps onto the
// second, whole.
TEST_P(Questions, ALongMessageWrapsOntoTheSecondLine) {
    Dump d = run("key G\ntype \"10\"\nkey Enter\nkey Y\n");
    std::vector<std::string> lines = d.statusFrom("No chain of navaids joins KBED and KBTV");
    ASSERT_EQ(lines.size(), 2u);
    const std::string whole = lines[0] + " " + lines[1];
    EXPECT_NE(whole.find(" NM short of KBTV."), std::string::npos) << whole;
    EXPECT_EQ(whole.substr(whole.size() - 26), "The direct legs are shown.") << whole;
}

// Where two lines do not hold it, the message goes page by page, each page
// marked; SPACE or a click on the status line turns the page, round to the
// first, and nothing of the message is lost.
class NarrowScreen : public Questions {};

TEST_P(NarrowScreen, AMessageLongerThanTwoLinesGoesPageByPage) {
    Dump first = run("key G\ntype \"10\"\nkey Enter\nkey Y\n");
    const DumpText* top = first.find("No chain of navaids joins KBED and KBTV");
    ASSERT_NE(top, nullptr);
    const std::string click =
        "click " + std::to_string(top->x + 2) + " " + std::to_string(top->y + 2) + "\n";
    run("key G\ntype \"10\"\nkey Enter\nkey Y\ndump page1.txt\ntype \" \"\ndump page2.txt\n" +
        click + "dump again.txt\n");
    auto page = [&](const char* name) { return Dump(slurp(name)).statusAt(top->x, top->y); };
    std::vector<std::string> one = page("page1.txt"), two = page("page2.txt");
    ASSERT_EQ(one.size(), 2u);
    ASSERT_FALSE(two.empty());
    const std::string more = " (1/2, SPACE: more)", last = " (2/2, SPACE: first)";
    ASSERT_EQ(one.back().substr(one.back().size() - more.size()), more);
    ASSERT_EQ(two.back().substr(two.back().size() - last.size()), last);
    EXPECT_EQ(page("again.txt"), one);
    one.back().resize(one.back().size() - more.size());
    two.back().resize(two.back().size() - last.size());
    std::string whole;
    for (const auto* lines : {&one, &two})
        for (const std::string& l : *lines) whole += (whole.empty() ? "" : " ") + l;
    EXPECT_NE(whole.find(" NM short of KBTV. The direct legs are shown."), std::string::npos)
        << whole;
}

INSTANTIATE_TEST_SUITE_P(Modes, NarrowScreen, ::testing::Values("256x200"));

INSTANTIATE_TEST_SUITE_P(Modes, Questions, ::testing::Values("vga", "cga"));

}  // namespace
