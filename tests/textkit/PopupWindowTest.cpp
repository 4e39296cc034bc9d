#include <gtest/gtest.h>

#include "TestInput.h"
#include "textkit/KeyCode.h"
#include "textkit/PopupWindow.h"
#include "textkit/ScreenDump.h"

namespace textkit::testing {
namespace {

using Type = InputEvent::Type;
constexpr WindowColours kGreen{42, 47, 46, 79};

TEST(PopupWindow, RestoresWhatItCoversEveryTime) {
    TestKit t;
    Screen& s = t.kit->screen();
    s.fill(178, 1);
    s.box({1, 3, 80, 23}, 76, 79, 78, kDoubleLine, " COMPARE RECORDS ");
    s.writeAt(3, 7, 78, "ID");
    std::string before = textDump(s, {});
    for (int i = 0; i < 3; ++i) {
        PopupWindow w(*t.kit, {10, 3, 70, 23}, kDoubleLine, kGreen, "FREQUENCIES");
        w.show();
        EXPECT_NE(textDump(s, {}), before);
        w.close();
        EXPECT_EQ(textDump(s, {}), before);
    }
}

TEST(PopupWindow, HasItsCloseMarkTitleAndShadow) {
    TestKit t;
    Screen& s = t.kit->screen();
    s.fill(178, 1);
    PopupWindow w(*t.kit, {10, 7, 70, 18}, kDoubleLine, kGreen, "RUNWAYS");
    w.show();
    EXPECT_EQ(rowText(s, 7).substr(9 * 3, 10), "╔═[■");
    EXPECT_EQ(s.cell(12, 7), (Cell{'[', 42}));
    EXPECT_EQ(s.cell(13, 7), (Cell{254, 79}));
    EXPECT_EQ(s.cell(14, 7), (Cell{']', 42}));
    EXPECT_EQ(s.cell(37, 7), (Cell{'R', 47}));
    EXPECT_EQ(s.cell(71, 8), (Cell{178, 8}));  // shadow: the character stays, darkened
    EXPECT_EQ(s.cell(72, 19), (Cell{178, 8}));
    EXPECT_EQ(s.cell(11, 19), (Cell{178, 1}));
}

TEST(PopupWindow, WritesInItsOwnCoordinatesClippedToTheInside) {
    TestKit t;
    Screen& s = t.kit->screen();
    PopupWindow w(*t.kit, {10, 7, 70, 18}, kDoubleLine, kGreen, "RUNWAYS");
    w.show();
    w.writeAt(5, 4, 47, "10L/28R");
    EXPECT_EQ(s.cell(15, 11), (Cell{'1', 47}));
    w.verticalLine(30, 1, 19, 42, kDoubleLine);  // longer than the window
    EXPECT_EQ(s.cell(40, 17), (Cell{186, 42}));
    EXPECT_EQ(s.cell(40, 18), (Cell{202, 42}));  // meets the bottom border
    EXPECT_EQ(s.cell(40, 19), (Cell{' ', 8}));   // nothing below the window but its shadow
    w.writeAt(58, 1, 47, "ABCD");
    EXPECT_EQ(s.cell(69, 8).character, 'B');
    EXPECT_EQ(s.cell(70, 8).character, 186);
}

TEST(KeyWait, AClickOnTheCloseMarkIs600) {
    TestKit t;
    PopupWindow w(*t.kit, {10, 3, 70, 23}, kDoubleLine, kGreen, "FREQUENCIES");
    w.show();
    t.mouse(Type::MouseDown, 40, 10);
    t.mouse(Type::MouseUp, 13, 3);  // pressed elsewhere: not a click on it
    t.click(30, 3);                 // on the border, not the mark
    t.key('a');
    t.click(13, 3);
    EXPECT_EQ(t.kit->waitKey(), 'a');
    EXPECT_EQ(t.kit->waitKey(), key::kCloseMark);
    w.close();
    t.click(13, 3);  // no window, no mark
    t.key(key::kEsc);
    EXPECT_EQ(t.kit->waitKey(), key::kEsc);
}

}  // namespace
}  // namespace textkit::testing
