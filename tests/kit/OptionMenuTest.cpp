#include <gtest/gtest.h>

#include <string>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

class OptionMenuTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::StartHeadless(); }
};

TEST_F(OptionMenuTest, EntriesKeepTheirOrderAndTheFirstTextSetsTheWidth) {
    kit::OptionMenu* m = kit::CreateOptionMenu(kit::LargeFont());
    int pitch = kit::OptionRowPitch(kit::LargeFont());
    EXPECT_EQ(pitch, kit::FontRowHeightOf(kit::LargeFont()) + 3);
    EXPECT_EQ(m->visibleRows, (479 - 50) / pitch);
    EXPECT_EQ(m->margin, 10);
    kit::AddOptionEntry(m, "KORD  CHICAGO O HARE INTL, IL", false, kit::NullAction);
    int firstWidth = m->textWidth;
    EXPECT_EQ(firstWidth, kit::TextWidthIn(kit::LargeFont(), "KORD  CHICAGO O HARE INTL, IL"));
    kit::OptionEntry* second = kit::AddOptionEntry(m, std::string(50, 'W'), true, kit::NullAction);
    EXPECT_EQ(m->textWidth, firstWidth);
    EXPECT_EQ(second->text.size(), 40u);
    EXPECT_EQ(m->entryCount, 2u);
    EXPECT_EQ(kit::OptionEntryAt(m, 2), second);
    EXPECT_EQ(kit::OptionEntryIndex(m, second), 2);
    EXPECT_EQ(second->list, m);
    kit::SetOptionMenuWidth(m, 123);
    EXPECT_EQ(m->textWidth, 123);
    kit::DropOptionMenu(m);
    EXPECT_EQ(m, nullptr);
}

TEST_F(OptionMenuTest, AWorldSizeMenuCountsAndFindsEveryEntryByItsPlace) {
    kit::OptionMenu* m = kit::CreateOptionMenu(kit::LargeFont());
    kit::OptionMenu* other = kit::CreateOptionMenu(kit::LargeFont());
    kit::OptionEntry* stranger = kit::AddOptionEntry(other, "ELSEWHERE", false, kit::NullAction);
    for (int i = 1; i <= 80000; ++i)
        kit::AddOptionEntry(m, "Entry " + std::to_string(i), false, kit::NullAction);
    EXPECT_EQ(m->entryCount, 80000u);
    for (int i : {1, 65535, 65536, 65537, 80000}) {
        kit::OptionEntry* e = kit::OptionEntryAt(m, i);
        EXPECT_EQ(e->text, "Entry " + std::to_string(i));
        EXPECT_EQ(kit::OptionEntryIndex(m, e), i);
    }
    EXPECT_EQ(m->last, kit::OptionEntryAt(m, 80000));
    EXPECT_EQ(kit::OptionEntryAt(m, 65535)->next, kit::OptionEntryAt(m, 65536));
    EXPECT_EQ(kit::FindOptionEntry(m, 0), nullptr);
    EXPECT_EQ(kit::FindOptionEntry(m, 80001), nullptr);
    // An entry of another menu, or none, has no place in this one.
    EXPECT_EQ(kit::OptionEntryIndex(m, stranger), 0);
    EXPECT_EQ(kit::OptionEntryIndex(m, nullptr), 0);
    kit::DropOptionMenu(other);
    kit::DropOptionMenu(m);
}

TEST_F(OptionMenuTest, RowsAreRaisedToTheSmallestBoxAndLoweredToTheScreen) {
    kit::OptionMenu* m = kit::CreateOptionMenu(kit::SmallFont());
    int pitch = kit::OptionRowPitch(kit::SmallFont());
    kit::SetOptionMenuRows(m, 1);
    EXPECT_GE(m->visibleRows * pitch + 2, 34);
    EXPECT_LT((m->visibleRows - 1) * pitch + 2, 34);
    kit::SetOptionMenuRows(m, 1000);
    EXPECT_EQ(m->visibleRows, (479 - 50) / pitch);
    kit::DropOptionMenu(m);
}

TEST_F(OptionMenuTest, AMissingEntryOrADroppedMenuIsFatal) {
    kit::OptionMenu* m = kit::CreateOptionMenu(kit::LargeFont());
    kit::AddOptionEntry(m, "ONE", false, kit::NullAction);
    EXPECT_EXIT(kit::OptionEntryAt(m, 2), ::testing::ExitedWithCode(240),
                "Program aborted. Unable to find Option Menu Selection\n  Return Error code "
                "\\[00F0-240\\]");
    kit::OptionMenu* copy = m;
    kit::DropOptionMenu(m);
    EXPECT_EXIT(kit::DropOptionMenu(copy), ::testing::ExitedWithCode(240),
                "Unable to locate Option Menu");
}

}  // namespace
