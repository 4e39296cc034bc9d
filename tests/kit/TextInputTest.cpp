// Text input areas: editing keys, the length limit, the key filter and the
// order of the notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

std::vector<std::string> notices;

bool digitsOnly(kit::Frame*, kit::ClickArea*, char c) {
    return c == '-' || (c >= '0' && c <= '9');
}
bool begin(kit::Frame*, kit::ClickArea* a) {
    notices.push_back("begin " + kit::TextInputText(a));
    return true;
}
bool end(kit::Frame*, kit::ClickArea* a) {
    notices.push_back("end " + kit::TextInputText(a));
    return true;
}
void clicked(kit::Frame*, kit::ClickArea*) {
    notices.push_back("clicked");
}
void enterKey(kit::Frame*, kit::ClickArea*) {
    notices.push_back("enter binding");
}
void ctrlDel(kit::Frame*, kit::ClickArea* a) {
    auto* field = static_cast<kit::ClickArea*>(kit::ClickAreaData(a));
    kit::TextInputText(field).clear();
    kit::PlaceEditCursor(field, 1);
}

class TextInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::StartHeadless();
        notices.clear();
        frame = kit::OpenFrame(100, 100, 400, 200);
        kit::FillSolidRect(100, 100, 400, 200, 15);
    }
    void TearDown() override { kit::DropFrame(frame); }

    kit::ClickArea* field(std::string* text, int maxLength, bool digits = false) {
        kit::TextInputOptions options;
        options.maxLength = maxLength;
        options.text = text;
        options.callbacks.accepts = digits ? digitsOnly : nullptr;
        options.callbacks.beginEdit = begin;
        options.callbacks.endEdit = end;
        options.callbacks.clicked = clicked;
        return kit::DefineTextInputArea(frame, 10, 10, 200, 30, options);
    }
    kit::Frame* frame = nullptr;
};

TEST_F(TextInputTest, EditingKeysInsertDeleteAndMoveTheCursor) {
    std::string text = "AB";
    kit::ClickArea* a = field(&text, 10);
    notices.clear();
    kit::PlaceEditCursor(a, 2);
    kit::testing::QueueType("cd");  // AB|  -> ABcd|
    kit::testing::QueueKey("Home");
    kit::testing::QueueKey("Del");  // Bcd
    kit::testing::QueueKey("Right");
    kit::testing::QueueKey("x");  // Bxcd
    kit::testing::QueueKey("End");
    kit::testing::QueueKey("Backspace");  // Bxc
    kit::testing::QueueKey("Left");
    kit::testing::QueueKey("Left");
    kit::testing::RunQueued();
    EXPECT_EQ(text, "Bxc");
    EXPECT_EQ(kit::EditCursorPosition(), 1);
    EXPECT_NE(kit::testing::Dump().find("field 110 110 300 130 \"Bxc\""), std::string::npos);
}

TEST_F(TextInputTest, TheLengthLimitAndTheKeyFilterHold) {
    std::string text;
    kit::ClickArea* a = field(&text, 3, true);
    kit::PlaceEditCursor(a, 0);
    kit::testing::QueueType("1a2-34");
    kit::testing::RunQueued();
    EXPECT_EQ(text, "12-");
    std::string longer = "ABCDEFG";
    field(&longer, 4);
    EXPECT_EQ(longer, "ABCD");
}

TEST_F(TextInputTest, DefiningCallsBeginAndEndOnceAndEnterEndsTheEditBeforeItsBinding) {
    std::string text = "5";
    kit::ClickArea* a = field(&text, 3);
    EXPECT_EQ(notices, (std::vector<std::string>{"begin 5", "end 5"}));
    kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(0, kit::kScanEnter), 0, enterKey);
    notices.clear();
    kit::PlaceEditCursor(a, 1);
    kit::testing::QueueType("7");
    kit::testing::QueueKey("Enter");
    kit::testing::RunQueued();
    EXPECT_EQ(notices, (std::vector<std::string>{"begin 5", "end 57", "enter binding"}));
    EXPECT_EQ(kit::EditedTextArea(), nullptr);
}

TEST_F(TextInputTest, AClickEndsTheEditInProgressThenBeginsAtTheClick) {
    std::string one = "ONE", two = "TWO";
    kit::ClickArea* first = field(&one, 5);
    kit::TextInputOptions options;
    options.maxLength = 5;
    options.text = &two;
    options.callbacks = {nullptr, begin, end, clicked};
    kit::DefineTextInputArea(frame, 10, 50, 200, 70, options);
    kit::PlaceEditCursor(first, 3);
    notices.clear();
    kit::testing::QueueClick(111, 160);  // left end of the second field
    kit::testing::RunQueued();
    EXPECT_EQ(notices, (std::vector<std::string>{"end ONE", "begin TWO", "clicked"}));
    EXPECT_EQ(kit::EditCursorPosition(), 0);
    kit::testing::QueueClick(350, 190);  // elsewhere: the edit ends
    kit::testing::RunQueued();
    EXPECT_EQ(notices.back(), "end TWO");
    EXPECT_EQ(kit::EditedTextArea(), nullptr);
}

TEST_F(TextInputTest, AFlagZeroBindingLeavesTheEditAlone) {
    std::string text = "123";
    kit::ClickArea* a = field(&text, 5);
    kit::DefineKeyClickArea(frame, a, kit::MakeKeyCode(kit::kCtrl, kit::kScanDel), 0, ctrlDel);
    kit::PlaceEditCursor(a, 3);
    notices.clear();
    kit::testing::QueueKey("Ctrl+Del");
    kit::testing::QueueType("9");
    kit::testing::RunQueued();
    EXPECT_EQ(text, "9");
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(kit::EditedTextArea(), a);
}

}  // namespace
