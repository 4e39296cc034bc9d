#include <gtest/gtest.h>

#include "widgets/PickScroll.h"

namespace {

using widgets::PickScroll;

PickScroll shown(uint32_t entries, uint32_t rows, uint32_t selected = 0) {
    PickScroll s{entries, rows, 0, selected};
    s.placeTopRow();
    return s;
}

TEST(PickScroll, PagingTwelveEntriesInFiveRows) {
    PickScroll s = shown(12, 5);
    EXPECT_EQ(s.topRow, 1);
    ASSERT_TRUE(s.pageDown());
    EXPECT_EQ(s.topRow, 6);  // 6 to 10
    ASSERT_TRUE(s.pageDown());
    EXPECT_EQ(s.topRow, 8);  // the last page is full: 8 to 12, not 11 to 12
    EXPECT_FALSE(s.pageDown());
    EXPECT_EQ(s.topRow, 8);
    ASSERT_TRUE(s.pageUp());
    EXPECT_EQ(s.topRow, 3);  // 3 to 7
    ASSERT_TRUE(s.pageUp());
    EXPECT_EQ(s.topRow, 1);  // 1 to 5
    EXPECT_FALSE(s.pageUp());
}

TEST(PickScroll, SelectedEntryStartsOnTop) {
    PickScroll seven = shown(12, 5, 7);
    EXPECT_EQ(seven.topRow, 7);
    EXPECT_EQ(seven.rowsShown(), 5);

    PickScroll ten = shown(12, 5, 10);
    EXPECT_EQ(ten.topRow, 10);
    EXPECT_EQ(ten.rowsShown(), 3);  // 10, 11, 12 and two empty rows
    EXPECT_FALSE(ten.pageDown());
    EXPECT_FALSE(ten.lineDown());
    EXPECT_TRUE(ten.isShown(12));
    EXPECT_FALSE(ten.isShown(9));
    // The slider cannot go past the last full page.
    EXPECT_EQ(ten.sliderRange(), 7);

    PickScroll beyond = shown(12, 5, 13);  // no such entry
    EXPECT_EQ(beyond.topRow, 1);
}

TEST(PickScroll, ListsThatFitHaveNoScrollBarAndStartAtTheFirstEntry) {
    for (uint32_t entries : {0, 3, 5}) {
        PickScroll s = shown(entries, 5, entries);
        EXPECT_FALSE(s.hasScrollBar());
        EXPECT_EQ(s.topRow, 1);
        EXPECT_EQ(s.rowsShown(), entries);
        EXPECT_FALSE(s.pageDown());
        EXPECT_FALSE(s.lineDown());
    }
}

TEST(PickScroll, CountsBeyondSixteenBits) {
    PickScroll s = shown(80000, 20, 79990);
    EXPECT_EQ(s.topRow, 79990);
    EXPECT_EQ(s.rowsShown(), 11);
    EXPECT_EQ(s.sliderRange(), 79980);
    ASSERT_TRUE(s.moveToSlider(70000));
    EXPECT_EQ(s.topRow, 70001);
    ASSERT_TRUE(s.pageDown());
    EXPECT_EQ(s.topRow, 70021);
}

TEST(PickScroll, LinesAndSlider) {
    PickScroll s = shown(12, 5);
    EXPECT_FALSE(s.lineUp());
    int steps = 0;
    while (s.lineDown()) ++steps;
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(s.topRow, 8);
    EXPECT_EQ(s.sliderPosition(), 7);
    EXPECT_TRUE(s.lineUp());
    EXPECT_EQ(s.topRow, 7);

    EXPECT_FALSE(s.moveToSlider(6));  // already there
    EXPECT_TRUE(s.moveToSlider(100));
    EXPECT_EQ(s.topRow, 8);
    EXPECT_TRUE(s.moveToSlider(-3));
    EXPECT_EQ(s.topRow, 1);
}

}  // namespace
