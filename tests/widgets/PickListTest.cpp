// Pick lists and drop-downs through the test lists on the headless screen.
#include <gtest/gtest.h>

#include "ScreenReading.h"
#include "TestLists.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "widgets/PickList.h"

namespace {

using namespace widgets;
using namespace widgets::test;
namespace kt = kit::testing;

class PickListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kt::StartHeadless();
        picks().clear();
        pickResult().clear();
    }

    void open(int entries, int rows, int selected = 0, bool longText = false) {
        t = OpenTestList(entries, rows, selected, longText);
        origin = kit::FrameRect(t.frame);
    }
    // Screen coordinates of a point of the list box.
    int boxX(int dx) const { return origin.x1 + PickBox(t.list).x1 + dx; }
    int boxY(int dy) const { return origin.y1 + PickBox(t.list).y1 + dy; }
    int right() const { return origin.x1 + PickBox(t.list).x2; }
    int bottom() const { return origin.y1 + PickBox(t.list).y2; }
    int pitch() const { return kit::OptionRowPitch(PickMenu(t.list).font); }
    void clickAt(int x, int y) {
        kt::QueueClick(x, y);
        kt::RunQueued();
    }
    void clickRow(int row) { clickAt(boxX(20), boxY(1 + (row - 1) * pitch() + pitch() / 2)); }
    // The track below and above the thumb.
    void pageDown() { clickAt(right() - 6, bottom() - 12); }
    void pageUp() { clickAt(right() - 6, boxY(12)); }
    // The entry texts written in the list, in row order.
    std::vector<std::string> shownEntries() const {
        std::vector<std::string> shown;
        for (const std::string& text : topFrameTexts()) {
            if (text.rfind("Entry ", 0) == 0) shown.push_back(text);
        }
        return shown;
    }
    std::vector<std::string> entries(int from, int to) const {
        std::vector<std::string> e;
        for (int i = from; i <= to; ++i) e.push_back(entryText(i));
        return e;
    }
    bool rowInverted(int row) const {
        return pixelAt(boxX(4), boxY(1 + (row - 1) * pitch() + 1)) == kit::kBlack;
    }

    TestList t;
    kit::Rect origin;
};

TEST_F(PickListTest, TwelveEntriesInFiveRowsPageByWholePages) {
    open(12, 5);
    EXPECT_EQ(shownEntries(), entries(1, 5));
    pageDown();
    EXPECT_EQ(shownEntries(), entries(6, 10));
    pageDown();
    EXPECT_EQ(shownEntries(), entries(8, 12));  // a full last page
    EXPECT_EQ(PickTopRow(t.list), 8);
    pageDown();
    EXPECT_EQ(PickTopRow(t.list), 8);
    pageUp();
    EXPECT_EQ(shownEntries(), entries(3, 7));
    pageUp();
    EXPECT_EQ(shownEntries(), entries(1, 5));
    EXPECT_TRUE(picks().empty());
}

TEST_F(PickListTest, OnlyTheVisibleRowsHaveClickAreas) {
    open(12, 5);
    pageDown();
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(PickRowArea(t.list, i) != nullptr, i >= 6 && i <= 10) << i;
    }
}

TEST_F(PickListTest, AListThatFitsHasNoScrollBarAndFullWidthRows) {
    for (int entries : {3, 5}) {
        SetUp();
        open(entries, 5);
        EXPECT_EQ(PickSliderArea(t.list), nullptr);
        EXPECT_EQ(shownEntries(), this->entries(1, entries));
        const int width = PickMenu(t.list).textWidth + 2 * PickMenu(t.list).margin + 12 + 2;
        EXPECT_EQ(PickBox(t.list).x2 - PickBox(t.list).x1, width);
        // The row reaches where a scroll bar would stand.
        const kit::Rect row = kit::ClickAreaRect(PickRowArea(t.list, 1));
        EXPECT_EQ(row.x2, PickBox(t.list).x2 - 1);
        EXPECT_EQ(pixelAt(right() - 6, boxY(5)), kit::kWhite);
    }
}

TEST_F(PickListTest, SelectedEntryStartsOnTopHighlightedAndInTheResult) {
    open(12, 5, 7);
    EXPECT_EQ(shownEntries(), entries(7, 11));
    EXPECT_TRUE(rowInverted(1));
    EXPECT_FALSE(rowInverted(2));
    EXPECT_EQ(pickResult(), "Entry 7");
    EXPECT_TRUE(picks().empty());

    SetUp();
    open(12, 5, 10);
    EXPECT_EQ(shownEntries(), entries(10, 12));  // three rows, two empty
    // The thumb stands at the bottom of its track: page down by its action.
    const std::vector<std::string> before = dumpLines();
    PickPageDown(t.frame, PickSliderArea(t.list));
    EXPECT_EQ(dumpLines(), before);
    EXPECT_EQ(PickTopRow(t.list), 10);
}

TEST_F(PickListTest, APickHighlightsTheRowAndCallsTheActionWithTheResult) {
    open(12, 5);
    clickRow(3);
    ASSERT_EQ(picks().size(), 1u);
    EXPECT_EQ(picks()[0].result, "Entry 3");
    EXPECT_EQ(picks()[0].frame, t.frame);
    EXPECT_EQ(picks()[0].area, PickRowArea(t.list, 3));
    EXPECT_TRUE(rowInverted(3));
    clickRow(5);
    EXPECT_FALSE(rowInverted(3));
    EXPECT_TRUE(rowInverted(5));
    EXPECT_EQ(PickSelected(t.list), 5);

    // Again on the highlighted row: the action again, the screen unchanged.
    std::vector<uint8_t> screen(kit::ScreenPixels(),
                                kit::ScreenPixels() + kit::ScreenWidth() * kit::ScreenHeight());
    clickRow(5);
    ASSERT_EQ(picks().size(), 3u);
    EXPECT_EQ(picks()[2].result, "Entry 5");
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), kit::ScreenPixels()));

    // The selection scrolls out of sight and back, still highlighted.
    pageDown();
    clickRow(1);  // entry 6: the old selection is not on the screen
    EXPECT_TRUE(rowInverted(1));
    pageUp();
    EXPECT_FALSE(rowInverted(5));
    EXPECT_EQ(PickSelected(t.list), 6);
}

TEST_F(PickListTest, LongTextsAreCutToFortyCharactersAndToTheBox) {
    open(12, 5, 0, true);
    EXPECT_EQ(PickEntryAt(t.list, 1)->text.size(), 40u);
    EXPECT_EQ(PickEntryAt(t.list, 1)->text, entryText(1, true).substr(0, 40));
    const std::string shown = topFrameTexts().at(1);
    EXPECT_LT(shown.size(), 40u);
    EXPECT_EQ(PickEntryAt(t.list, 1)->text.view().rfind(shown, 0), 0u);
    kit::SelectFont(PickMenu(t.list).font);
    EXPECT_LE(PickMenu(t.list).margin + 2 + kit::TextWidth(shown),
              PickBox(t.list).x2 - PickBox(t.list).x1 - 12);
}

TEST_F(PickListTest, ALineArrowClickedMovesOneLineAndHeldMovesAtTheRepeatPace) {
    open(40, 5);
    clickAt(right() - 6, bottom() - 5);  // the down arrow
    EXPECT_EQ(PickTopRow(t.list), 2);
    EXPECT_EQ(shownEntries(), entries(2, 6));
    clickAt(right() - 6, boxY(5));  // the up arrow
    EXPECT_EQ(PickTopRow(t.list), 1);

    // Held for a second: one line at once, one after 400 ms, then one every 40 ms.
    kt::QueueMove(right() - 6, bottom() - 5);
    kt::QueueDown();
    kt::OnInputRanOut([] {
        kit::Delay(1000);
        kt::QueueUp();
        kt::OnInputRanOut(nullptr);
    });
    kt::RunQueued();
    EXPECT_EQ(PickTopRow(t.list), 1 + 17);
    EXPECT_EQ(shownEntries(), entries(18, 22));
    EXPECT_EQ(kit::SliderPosition(PickSliderArea(t.list)), 17);

    // Held long enough, it stops at the last full page.
    kt::QueueMove(right() - 6, bottom() - 5);
    kt::QueueDown();
    kt::OnInputRanOut([] {
        kit::Delay(60000);
        kt::QueueUp();
        kt::OnInputRanOut(nullptr);
    });
    kt::RunQueued();
    EXPECT_EQ(PickTopRow(t.list), 36);
    EXPECT_EQ(shownEntries(), entries(36, 40));
}

TEST_F(PickListTest, DraggingTheThumbScrollsToItsPosition) {
    open(40, 5);
    const kit::Rect thumb = kit::ClickAreaScreenRect(PickSliderArea(t.list));
    kt::QueueMove(thumb.x1 + 5, thumb.y1 + 3);
    kt::QueueDown();
    kt::QueueMove(thumb.x1 + 5, bottom() - 2);
    kt::QueueUp();
    kt::RunQueued();
    EXPECT_EQ(PickTopRow(t.list), 36);
    EXPECT_EQ(shownEntries(), entries(36, 40));
    EXPECT_TRUE(picks().empty());
}

TEST_F(PickListTest, TheScrollBarKeepsItsOutlineWhereTheThumbWas) {
    open(40, 5);
    auto outlineWhole = [&] {
        const kit::Rect thumb = kit::ClickAreaScreenRect(PickSliderArea(t.list));
        for (int y = boxY(11); y <= bottom() - 11; ++y) {
            if (y >= thumb.y1 && y <= thumb.y2) continue;
            for (int x : {right() - 12, right()}) {
                if (pixelAt(x, y) != kit::kBlack) return false;
            }
        }
        return true;
    };
    pageDown();
    ASSERT_GT(PickTopRow(t.list), 1u);
    EXPECT_TRUE(outlineWhole());
    pageUp();
    EXPECT_TRUE(outlineWhole());
}

TEST_F(PickListTest, AWorldSizeListReachesItsLastEntry) {
    open(80000, 20);
    EXPECT_EQ(PickEntryCount(t.list), 80000u);
    const kit::Rect thumb = kit::ClickAreaScreenRect(PickSliderArea(t.list));
    kt::QueueMove(thumb.x1 + 5, thumb.y1 + 3);
    kt::QueueDown();
    kt::QueueMove(thumb.x1 + 5, bottom() - 2);
    kt::QueueUp();
    kt::RunQueued();
    EXPECT_EQ(PickTopRow(t.list), 79981u);
    EXPECT_EQ(shownEntries(), entries(79981, 80000));
    clickRow(20);
    ASSERT_EQ(picks().size(), 1u);
    EXPECT_EQ(picks()[0].result, "Entry 80000");
    EXPECT_EQ(PickSelected(t.list), 80000u);
    // Row areas for the twenty rows only.
    int rowAreas = 0;
    for (uint32_t i = 1; i <= PickEntryCount(t.list); ++i) {
        rowAreas += PickRowArea(t.list, static_cast<int>(i)) != nullptr;
    }
    EXPECT_EQ(rowAreas, 20);
}

TEST_F(PickListTest, DropDownsOpenBelowTheirBoxAndCloseAfterAPick) {
    struct Case {
        int entries;
        int rows;
        bool scrollBar;
    } cases[] = {{2, 2, false}, {9, 4, true}};
    for (const Case& c : cases) {
        SetUp();
        open(c.entries, 1, 2);
        EXPECT_EQ(topFrameTexts().back(), "Entry 2");  // in the one-line box
        const kit::Rect button = kit::ClickAreaScreenRect(PickDropButtonArea(t.list));
        clickAt(button.x1 + 5, button.y1 + 5);
        kit::Frame* opened = OpenedDropDown(t.list);
        ASSERT_NE(opened, nullptr);
        const kit::Rect r = kit::FrameRect(opened);
        EXPECT_EQ(r.y1, button.y2);
        EXPECT_EQ(r.x2, button.x2);
        EXPECT_EQ(r.y2 - r.y1, pitch() * c.rows + 2) << c.entries;
        EXPECT_EQ(PickSliderArea(t.list) != nullptr, c.scrollBar) << c.entries;
        // A list that fits starts at its first entry; one that scrolls at
        // the selected one.
        EXPECT_EQ(shownEntries(), c.scrollBar ? entries(2, 5) : entries(1, 2)) << c.entries;

        // A pick: the text into the box, the action with the owner frame and
        // the arrow's area, and the drop-down closes.
        clickAt(r.x1 + 20, r.y1 + 1 + pitch() / 2);  // its first row
        ASSERT_EQ(picks().size(), 1u);
        EXPECT_EQ(picks()[0].frame, t.frame);
        EXPECT_EQ(picks()[0].area, PickDropButtonArea(t.list));
        EXPECT_EQ(OpenedDropDown(t.list), nullptr);
        EXPECT_EQ(dumpLinesStarting("frame ").size(), 2u);
        EXPECT_EQ(shownEntries(), std::vector<std::string>{picks()[0].result});
        picks().clear();
    }
}

TEST_F(PickListTest, AClickElsewhereClosesADropDownWithoutAPick) {
    open(9, 1);
    const kit::Rect button = kit::ClickAreaScreenRect(PickDropButtonArea(t.list));
    clickAt(button.x1 + 5, button.y1 + 5);
    ASSERT_NE(OpenedDropDown(t.list), nullptr);
    // Its own scroll bar keeps it open.
    const kit::Rect r = kit::FrameRect(OpenedDropDown(t.list));
    clickAt(r.x2 - 6, r.y2 - 5);
    ASSERT_NE(OpenedDropDown(t.list), nullptr);
    EXPECT_EQ(PickTopRow(t.list), 2);
    clickAt(origin.x1 + 10, origin.y2 - 10);
    EXPECT_EQ(OpenedDropDown(t.list), nullptr);
    EXPECT_TRUE(picks().empty());
}

TEST_F(PickListTest, AnEmptyListDrawsAnEmptyBoxAndAnEmptyDropDownDoesNotOpen) {
    open(0, 5);
    EXPECT_TRUE(shownEntries().empty());
    EXPECT_EQ(pixelAt(boxX(5), boxY(5)), kit::kWhite);
    SetUp();
    open(0, 1);
    const kit::Rect button = kit::ClickAreaScreenRect(PickDropButtonArea(t.list));
    clickAt(button.x1 + 5, button.y1 + 5);
    EXPECT_EQ(OpenedDropDown(t.list), nullptr);
}

TEST_F(PickListTest, TheListDiesWithItsFrame) {
    open(9, 1);
    const kit::Rect button = kit::ClickAreaScreenRect(PickDropButtonArea(t.list));
    clickAt(button.x1 + 5, button.y1 + 5);
    const kit::LifeWatch list = WatchPickList(t.list);
    const kit::OptionMenu* menu = &PickMenu(t.list);
    kit::DropFrame(t.frame);  // the drop-down goes with it
    EXPECT_FALSE(list.Alive());
    EXPECT_FALSE(kit::OptionMenuAlive(menu));
    EXPECT_EQ(dumpLinesStarting("frame ").size(), 1u);
}

using PickListDeathTest = PickListTest;

TEST_F(PickListDeathTest, AnAreaWithoutItsEntryOrListIsFatalError540) {
    struct Case {
        kit::ClickAction action;
        const char* message;
    } cases[] = {{PickRowPicked, "Pick Item not found"},
                 {PickPageDown, "Pick Menu not found"},
                 {PickLineUp, "Pick Menu not found"},
                 {PickOpenDropDown, "Pick Menu not found"}};
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                kit::Frame* f = kit::OpenFrame(10, 10, 100, 100);
                kit::DefineMouseClickArea(f, 0, 0, 50, 50, kit::kLeftButton, c.action);
                kt::QueueClick(20, 20);
                kt::RunQueued();
            },
            ::testing::ExitedWithCode(540 & 0xFF),
            std::string("Program aborted. ") + c.message + "\n  Return Error code \\[021C-540\\]");
    }
}

}  // namespace
