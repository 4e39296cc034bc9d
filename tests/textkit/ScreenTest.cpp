#include <gtest/gtest.h>

#include "textkit/CodePage437.h"
#include "textkit/Screen.h"
#include "textkit/ScreenDump.h"

namespace textkit {
namespace {

TEST(CodePage437, MapsEveryCharacterToADistinctUnicodeCharacter) {
    for (int c = 1; c < 256; ++c) {
        std::optional<uint8_t> back = pcCharacterOf(unicodeOf(static_cast<uint8_t>(c)));
        ASSERT_TRUE(back) << c;
        EXPECT_EQ(*back, c);
    }
    EXPECT_EQ(unicodeOf(178), U'\u2593');
    EXPECT_EQ(unicodeOf(205), U'\u2550');
    EXPECT_EQ(unicodeOf(201), U'\u2554');
    EXPECT_EQ(unicodeOf(254), U'\u25A0');
    EXPECT_EQ(unicodeOf(0), U' ');
}

TEST(Screen, BoxHasDoubleBorderCentredTitleAndClearedInside) {
    Screen s;
    s.fill(178, 1);
    s.box({7, 8, 73, 18}, 76, 79, 78, kDoubleLine, " DBMERGE ");
    EXPECT_EQ(rowText(s, 8).substr(0, 6 * 3 + 3), "▓▓▓▓▓▓╔");
    EXPECT_EQ(s.cell(7, 8), (Cell{201, 76}));
    EXPECT_EQ(s.cell(73, 8), (Cell{187, 76}));
    EXPECT_EQ(s.cell(7, 18), (Cell{200, 76}));
    EXPECT_EQ(s.cell(73, 18), (Cell{188, 76}));
    EXPECT_EQ(s.cell(7, 12), (Cell{186, 76}));
    // 67 columns wide: the 9-character title starts 29 columns in.
    EXPECT_EQ(s.cell(36, 8), (Cell{' ', 79}));
    EXPECT_EQ(s.cell(37, 8), (Cell{'D', 79}));
    EXPECT_EQ(s.cell(35, 8), (Cell{205, 76}));
    EXPECT_EQ(s.cell(40, 12), (Cell{' ', 78}));
    EXPECT_EQ(s.cell(74, 12), (Cell{178, 1}));
}

TEST(Screen, LinesAcrossABoxMeetItsBorderWithTees) {
    // The compare screen: a vertical line down the middle, a horizontal one
    // across the whole box above the buttons.
    Screen s;
    s.box({1, 3, 80, 23}, 76, 79, 78, kDoubleLine, " COMPARE RECORDS ");
    s.verticalLine(40, 4, 21, 76, kDoubleLine);
    s.horizontalLine(21, 1, 80, 76, kDoubleLine);
    EXPECT_EQ(
        rowText(s, 21), "╠" + [] {
            std::string line;
            for (int i = 2; i < 40; ++i) line += "═";
            line += "╩";
            for (int i = 41; i < 80; ++i) line += "═";
            return line;
        }() + "╣");
    EXPECT_EQ(s.cell(40, 4), (Cell{186, 76}));
    EXPECT_EQ(s.cell(40, 22), (Cell{' ', 78}));
    EXPECT_EQ(s.cell(40, 3).character, ' ');  // the title's blank stays
}

TEST(Screen, ALineEndingAgainstABorderJoinsIt) {
    Screen s;
    s.box({10, 3, 70, 23}, 42, 47, 46, kDoubleLine, "");
    s.verticalLine(40, 4, 22, 42, kDoubleLine);
    EXPECT_EQ(s.cell(40, 3), (Cell{203, 42}));   // ╦
    EXPECT_EQ(s.cell(40, 23), (Cell{202, 42}));  // ╩
}

TEST(Screen, CentresOnTheScreenWidthAndClipsAtTheEdges) {
    Screen s;
    s.writeCentred(18, 15, "Press TAB to switch fields and press ESC or F10 to end");
    EXPECT_EQ(s.cell(14, 18), (Cell{'P', 15}));
    EXPECT_EQ(Screen::centredColumn(" Press ALT-X to Quit DBMERGE "), 26);
    s.writeAt(78, 1, 7, "ABCDEF");
    EXPECT_EQ(s.cell(80, 1).character, 'C');
    s.writeAt(0, 26, 7, "X");  // off the screen: nothing, no fault
    EXPECT_EQ(s.cell(1, 25).character, ' ');
}

TEST(Screen, RestoresASavedArea) {
    Screen s;
    s.fill(178, 1);
    s.writeAt(10, 5, 0x4F, "KEEP");
    SavedArea saved = s.save({5, 4, 20, 6});
    s.box({5, 4, 20, 6}, 1, 2, 3, kSingleLine, "X");
    s.restore(saved);
    Screen expected;
    expected.fill(178, 1);
    expected.writeAt(10, 5, 0x4F, "KEEP");
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kColumns; ++col)
            ASSERT_EQ(s.cell(col, row), expected.cell(col, row));
}

TEST(TextDump, HasTheScreenMouseRowsAndAttributes) {
    Screen s;
    s.writeAt(1, 1, 0x4E, "say \"hi\" \\ ok");
    s.put(80, 25, 178, 0x1F);
    Pointer p{12, 3, true};
    std::string dump = textDump(s, p);
    std::vector<std::string> lines;
    for (size_t pos = 0, end; (end = dump.find('\n', pos)) != std::string::npos; pos = end + 1)
        lines.push_back(dump.substr(pos, end - pos));
    ASSERT_EQ(lines.size(), 2u + 25 + 25);
    EXPECT_EQ(lines[0], "screen 80 25");
    EXPECT_EQ(lines[1], "mouse 12 3 visible");
    EXPECT_EQ(lines[2], "row 1 \"say \\\"hi\\\" \\\\ ok" + std::string(67, ' ') + "\"");
    EXPECT_EQ(lines[26], "row 25 \"" + std::string(79, ' ') + "▓\"");
    EXPECT_EQ(lines[27].substr(0, 12), "attr 1 \"4E4E");
    EXPECT_EQ(lines[27].size(), 8u + 160 + 1);
    EXPECT_EQ(lines[51].substr(lines[51].size() - 5), "071F\"");
    EXPECT_EQ(textDump(s, Pointer{40, 13, false}).substr(13, 20), "mouse 40 13 hidden\nr");
}

}  // namespace
}  // namespace textkit
