// Rows of buttons: where they stand, and what is bound with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

TEST(ButtonRow, ButtonsStandFromTheirWidthsAndTheRowsSpacing) {
    struct Case {
        const char* what;
        kit::ButtonRowLayout layout;
        std::vector<int> widths;
        std::vector<kit::Rect> rects;
    } cases[] = {
        {"left: the lead, then a gap after each button's right end",
         {kit::RowAlign::Left, 10, 0, 5, 3, 20, 8, 0},
         {30, 40, 10},
         {{15, 20, 45, 28}, {48, 20, 88, 28}, {91, 20, 101, 28}}},
        {"a gap that sets the last one against a far edge",
         {kit::RowAlign::Left, 0, 0, 7, 100 - 2 * 7 - 2 * 20, 0, 10, 0},
         {20, 20},
         {{7, 0, 27, 10}, {73, 0, 93, 10}}},
        {"centred: gaps included, the odd pixel to the right",
         {kit::RowAlign::Centred, 100, 52, 99, 4, 0, 2, 0},
         {10, 15},
         {{111, 0, 121, 2}, {125, 0, 140, 2}}},
        {"centred wider than its span: as far out on both sides",
         {kit::RowAlign::Centred, 0, 10, 0, 0, 0, 2, 0},
         {30},
         {{-10, 0, 20, 2}}},
        {"no buttons", {kit::RowAlign::Centred, 0, 100, 0, 5, 0, 2, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kit::ButtonRowRects(c.widths, c.layout), c.rects);
    }
}

std::vector<std::string> acted;
void first(kit::Frame*, kit::ClickArea* area) {
    const auto* n = static_cast<const int*>(kit::ClickAreaData(area));
    acted.push_back("first " + std::to_string(n != nullptr ? *n : -1));
}
void second(kit::Frame*, kit::ClickArea* area) {
    acted.push_back(kit::IsKeyArea(area) ? "second by key" : "second");
}

TEST(ButtonRow, EachButtonOnAFrameOfItsOwnWithItsDataAndItsKeyInEitherCase) {
    kit::testing::StartHeadless(640, 480);
    acted.clear();
    int seven = 7;
    const kit::RowButton row[] = {{"ONE", first, 0, &seven},
                                  {"TWO", second, kit::ScanCodeOfLetter('T')}};
    kit::ButtonRowLayout layout;
    layout.x = 100;
    layout.lead = layout.gap = 12;
    layout.y = 200;
    layout.height = 20;
    const std::vector<kit::Frame*> frames = kit::OpenButtonRowFrames(row, layout);
    ASSERT_EQ(frames.size(), 2u);
    const int one = kit::ButtonWidth("ONE"), two = kit::ButtonWidth("TWO");
    EXPECT_EQ(kit::FrameRect(frames[0]), (kit::Rect{112, 200, 112 + one, 220}));
    EXPECT_EQ(kit::FrameRect(frames[1]),
              (kit::Rect{112 + one + 12, 200, 112 + one + 12 + two, 220}));
    EXPECT_FALSE(kit::FrameIsMovable(frames[0]));
    // The button fills its frame.
    EXPECT_EQ(kit::ClickAreaRect(kit::FindClickArea(frames[1], 1)), (kit::Rect{0, 0, two, 20}));

    // Buttons act when released over them; TWO's key is on its frame, the
    // top one.
    kit::testing::QueueClick(112 + one / 2, 210);
    ASSERT_TRUE(kit::testing::QueueKey("t"));
    ASSERT_TRUE(kit::testing::QueueKey("T"));
    kit::testing::RunQueued();
    EXPECT_EQ(acted, (std::vector<std::string>{"first 7", "second by key", "second by key"}));
}

}  // namespace
