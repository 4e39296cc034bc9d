// The keys of pick lists: on a frame of their own (DefinePickListKeys) and
// as a control in a dialog's focus order.
#include <gtest/gtest.h>

#include "ScreenReading.h"
#include "TestListDialog.h"
#include "TestLists.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "widgets/PickList.h"

namespace {

using namespace widgets;
using namespace widgets::test;
namespace kt = kit::testing;

void key(const char* name) {
    ASSERT_TRUE(kt::QueueKey(name)) << name;
    kt::RunQueued();
}

std::vector<std::string> shownEntries() {
    std::vector<std::string> shown;
    for (const std::string& text : topFrameTexts()) {
        if (text.rfind("Entry ", 0) == 0) shown.push_back(text);
    }
    return shown;
}

std::vector<std::string> entries(int from, int to) {
    std::vector<std::string> e;
    for (int i = from; i <= to; ++i) e.push_back(entryText(i));
    return e;
}

// The rows of the list drawn inverted, from 1.
std::vector<int> invertedRows(const PickList* list) {
    const kit::Rect frame =
        kit::FrameRect(kit::ClickAreaFrame(PickRowArea(list, PickTopRow(list))));
    const kit::Rect box = PickBox(list);
    const int pitch = kit::OptionRowPitch(PickMenu(list).font);
    std::vector<int> rows;
    for (int row = 1; row <= PickMenu(list).visibleRows; ++row) {
        const int y = frame.y1 + box.y1 + 1 + (row - 1) * pitch + 1;
        if (pixelAt(frame.x1 + box.x1 + 4, y) == kit::kBlack) rows.push_back(row);
    }
    return rows;
}

class PickListKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kt::StartHeadless();
        picks().clear();
        pickResult().clear();
    }
    void open(int entries, int rows, int selected = 0) {
        t = OpenTestList(entries, rows, selected);
        DefinePickListKeys(t.frame, t.list);
    }
    TestList t;
};

TEST_F(PickListKeysTest, KeysMoveTheHighlightAndTheListFollowsIt) {
    open(12, 5);
    // The list draws in its own style, and leaves the caller's.
    kit::SetColour(kit::kLightRed);
    kit::SetMarkedControls(false);
    const kit::DrawingState style = kit::CurrentDrawingState();
    struct Step {
        const char* key;
        uint32_t selected;
        uint32_t topRow;
    } steps[] = {
        {"Down", 1, 1},  // none highlighted: the first row shown
        {"Down", 2, 1},  {"End", 12, 8},  {"Up", 11, 8},
        {"PgUp", 8, 8},                 // first to the top row shown
        {"PgUp", 3, 3},                 // then by a page
        {"Home", 1, 1},  {"Up", 1, 1},  // nothing above the first
        {"PgDn", 5, 1},                 // first to the bottom row shown
        {"PgDn", 10, 6}, {"Down", 11, 7}, {"PgDn", 12, 8},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(PickSelected(t.list), s.selected) << s.key;
        EXPECT_EQ(PickTopRow(t.list), s.topRow) << s.key;
        EXPECT_EQ(shownEntries(), entries(s.topRow, s.topRow + 4)) << s.key;
        EXPECT_EQ(invertedRows(t.list), std::vector<int>{int(s.selected - s.topRow + 1)}) << s.key;
        EXPECT_EQ(pickResult(), entryText(s.selected)) << s.key;
    }
    EXPECT_TRUE(picks().empty());  // moving is not picking
    EXPECT_TRUE(kit::CurrentDrawingState() == style);
}

TEST_F(PickListKeysTest, EnterPicksTheHighlightedEntryOnceAsAClickOnItsRow) {
    open(40, 5);
    key("Enter");  // none highlighted: nothing
    EXPECT_TRUE(picks().empty());
    key("Down");
    key("Down");
    // Scrolled away by the bar, the entry comes back into sight to be picked.
    PickPageDown(t.frame, PickSliderArea(t.list));
    ASSERT_EQ(PickTopRow(t.list), 6u);
    kt::QueueKeyDown("Enter");
    kt::QueueKeyDown("Enter");  // the keyboard repeats it
    kt::QueueKeyUp("Enter");
    kt::RunQueued();
    ASSERT_EQ(picks().size(), 1u);
    EXPECT_EQ(picks()[0].result, "Entry 2");
    EXPECT_EQ(picks()[0].frame, t.frame);
    EXPECT_EQ(picks()[0].area, PickRowArea(t.list, 2));
    EXPECT_EQ(PickTopRow(t.list), 2u);
}

TEST_F(PickListKeysTest, AClosedDropDownShowsTheMoveInItsBoxAndPicksFromThere) {
    open(9, 1, 2);
    key("Down");
    EXPECT_EQ(topFrameTexts().back(), "Entry 3");
    EXPECT_EQ(pickResult(), "Entry 3");
    key("End");
    EXPECT_EQ(topFrameTexts().back(), "Entry 9");
    key("Enter");
    ASSERT_EQ(picks().size(), 1u);
    EXPECT_EQ(picks()[0].result, "Entry 9");
    EXPECT_EQ(picks()[0].frame, t.frame);
    EXPECT_EQ(picks()[0].area, PickDropButtonArea(t.list));
    // Opened, it starts at the entry chosen by key.
    const kit::Rect button = kit::ClickAreaScreenRect(PickDropButtonArea(t.list));
    kt::QueueClick(button.x1 + 5, button.y1 + 5);
    kt::RunQueued();
    ASSERT_NE(OpenedDropDown(t.list), nullptr);
    EXPECT_EQ(PickTopRow(t.list), 9u);
}

TEST_F(PickListKeysTest, AListThatDiesTakesItsAreasAndKeysWithIt) {
    kit::Frame* frame = kit::OpenFrame(50, 20, 600, 460);
    OwnedPickList list = CreatePickList(kit::LargeFont());
    for (int i = 1; i <= 12; ++i)
        AddPickEntry(list.get(), entryText(i), kit::NullAction, pickResult());
    kit::SetColour(kit::kLightRed);
    const kit::DrawingState style = kit::CurrentDrawingState();
    ShowPickList(frame, 40, 40, 0, 5, list.get());
    EXPECT_TRUE(kit::CurrentDrawingState() == style);  // drawn in the list's own style
    DefinePickListKeys(frame, list.get());
    const kit::Rect row = kit::ClickAreaScreenRect(PickRowArea(list.get(), 1));
    const kit::Rect thumb = kit::ClickAreaScreenRect(PickSliderArea(list.get()));
    list.reset();
    EXPECT_EQ(kit::ClickAreaAt(frame, row.x1 + 5, row.y1 + 2), nullptr);
    EXPECT_EQ(kit::ClickAreaAt(frame, thumb.x1 + 2, thumb.y1 + 2), nullptr);
    key("Down");
    key("Enter");
    kt::QueueClick(row.x1 + 5, row.y1 + 2);
    kt::RunQueued();
    EXPECT_TRUE(pickResult().empty());
    kit::DropFrame(frame);
}

class PickListInDialogTest : public PickListKeysTest {
  protected:
    void SetUp() override {
        PickListKeysTest::SetUp();
        dialog = OpenTestListDialog(12, 5, note);
    }
    void TearDown() override {
        if (!TestListDialog::closed) dialog->Close();
    }
    int16_t currentNumber() const { return dialog->Current()->number; }
    std::string note = "abc";
    TestListDialog* dialog = nullptr;
};

TEST_F(PickListInDialogTest, TheListTakesItsPlaceInTheFocusOrder) {
    EXPECT_EQ(currentNumber(), kList);  // the first focusable control
    key("Tab");
    EXPECT_EQ(currentNumber(), kNote);
    key("Shift+Tab");
    EXPECT_EQ(currentNumber(), kList);
    key("Shift+Tab");
    EXPECT_EQ(currentNumber(), kListCancel);
    key("Tab");
    ASSERT_EQ(currentNumber(), kList);
    // The focus marker is drawn around the box, outside it.
    const DialogControl* c = dialog->ControlNumber(kList);
    const kit::Rect box = kit::FrameRect(dialog->GetFrame());
    EXPECT_GT(c->right - c->x, 20 * kit::TextWidthIn(dialog->DialogFont(), "S"));
    EXPECT_LT(dialog->ClientToScreenX(c->focusRect.x2), box.x2);
}

TEST_F(PickListInDialogTest, KeysMoveTheHighlightAndEnterPicksThenReports) {
    key("Down");
    key("Down");
    key("Down");
    EXPECT_EQ(PickSelected(dialog->List()), 3u);
    EXPECT_TRUE(dialog->log.empty());  // moves are no activations
    key("Enter");
    ASSERT_EQ(picks().size(), 1u);
    EXPECT_EQ(picks()[0].result, "Entry 3");
    EXPECT_EQ(picks()[0].frame, dialog->GetFrame());
    EXPECT_EQ(dialog->log, (std::vector<Activation>{{DialogEvent::Enter, kList}}));
    EXPECT_EQ(topFrameTexts().back(), "Enter 2 | Entry 3");
    // In the field the keys stay with the field.
    key("Tab");
    key("Down");
    key("End");
    EXPECT_EQ(PickSelected(dialog->List()), 3u);
    key("Esc");
    EXPECT_TRUE(TestListDialog::closed);
    EXPECT_EQ(note, "abc");
}

TEST_F(PickListInDialogTest, AClickOnARowPicksAndMovesTheFocusThere) {
    key("Tab");  // into the field
    ASSERT_EQ(currentNumber(), kNote);
    const kit::Rect row = kit::ClickAreaScreenRect(PickRowArea(dialog->List(), 4));
    kt::QueueClick(row.x1 + 10, row.y1 + 2);
    kt::RunQueued();
    ASSERT_EQ(picks().size(), 1u);
    EXPECT_EQ(picks()[0].result, "Entry 4");
    EXPECT_EQ(picks()[0].area, PickRowArea(dialog->List(), 4));
    EXPECT_EQ(currentNumber(), kList);
    EXPECT_EQ(dialog->log.back(), (Activation{DialogEvent::Click, kList}));
    key("Down");
    EXPECT_EQ(PickSelected(dialog->List()), 5u);
}

TEST_F(PickListInDialogTest, APickThatClosesTheDialogEndsItAndItsListCleanly) {
    for (bool byKey : {false, true}) {
        if (byKey) SetUp();  // a new dialog: the first closed
        dialog->closeOnPick = true;
        const kit::LifeWatch list = WatchPickList(dialog->List());
        if (byKey) {
            key("Down");
            key("Enter");
        } else {
            const kit::Rect row = kit::ClickAreaScreenRect(PickRowArea(dialog->List(), 2));
            kt::QueueClick(row.x1 + 10, row.y1 + 2);
            kt::RunQueued();
        }
        EXPECT_TRUE(TestListDialog::closed) << byKey;
        EXPECT_FALSE(list.Alive()) << byKey;
        ASSERT_EQ(picks().size(), 1u) << byKey;
        EXPECT_EQ(picks()[0].result, byKey ? "Entry 1" : "Entry 2");
        EXPECT_EQ(dumpLinesStarting("frame ").size(), 1u) << byKey;
    }
}

}  // namespace
