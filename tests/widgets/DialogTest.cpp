// The dialog layer through the test dialog, with input queued on the
// headless screen as a script gives it.

#include <gtest/gtest.h>

#include "ScreenReading.h"
#include "TestDialog.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "widgets/Dialog.h"
#include "widgets/InputField.h"

namespace {

using namespace widgets;
using namespace widgets::test;
namespace kt = kit::testing;

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kt::StartHeadless();
        values.name = "Cessna";
        dialog = OpenTestDialog(values);
    }
    void TearDown() override {
        if (!TestDialog::closed) dialog->Close();
    }

    void click(int number) {
        kt::QueueClick(dialog->screenX(number), dialog->screenY(number));
        kt::RunQueued();
    }
    void key(const char* name) {
        ASSERT_TRUE(kt::QueueKey(name)) << name;
        kt::RunQueued();
    }
    void type(const char* text) {
        kt::QueueType(text);
        kt::RunQueued();
    }
    int16_t currentNumber() const { return dialog->Current()->number; }
    // The colour of a radio button's dot.
    int dotColour(int number) const {
        const DialogControl* c = dialog->ControlNumber(number);
        return pixelAt(dialog->ClientToScreenX(c->x + c->charWidth / 2),
                       dialog->ClientToScreenY(c->y + c->lineHeight / 2));
    }
    std::vector<std::string> fields() const { return dumpLinesStarting("field "); }

    TestValues values;
    TestDialog* dialog = nullptr;
};

TEST_F(DialogTest, ControlsAreNumberedAndGroupedInOrderOfAddition) {
    struct Expected {
        int number;
        int groupNumber;
        int groupIndex;
        bool focusable;
    } expected[] = {
        {kTitle, 1, 1, false},  {kName, 2, 1, true},     {kCount, 3, 1, true},
        {kOne, 4, 1, true},     {kTwo, 4, 2, true},      {kThree, 4, 3, true},
        {kEnabled, 5, 1, true}, {kDivider, 6, 1, false}, {kFour, 7, 1, true},
        {kFive, 7, 2, true},    {kOk, 8, 1, true},       {kCancel, 8, 2, true},
    };
    for (const Expected& e : expected) {
        const DialogControl* c = dialog->ControlNumber(e.number);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->groupNumber, e.groupNumber) << e.number;
        EXPECT_EQ(c->groupIndex, e.groupIndex) << e.number;
        EXPECT_EQ(c->focusable, e.focusable) << e.number;
    }
    EXPECT_EQ(dialog->ControlCount(), kCancel);
    // A label has no click area, so no click can reach it.
    EXPECT_EQ(dialog->ControlNumber(kTitle)->clickNumber, kNoClickNumber);
    // The focus starts on the first focusable control, without HandleEvent.
    EXPECT_EQ(currentNumber(), kName);
    EXPECT_TRUE(dialog->log.empty());
}

TEST_F(DialogTest, TabAndShiftTabWrapOverTheFocusableControls) {
    const int16_t order[] = {kName,    kCount, kOne,  kTwo, kThree,
                             kEnabled, kFour,  kFive, kOk,  kCancel};
    for (int16_t expected : order) {
        EXPECT_EQ(currentNumber(), expected);
        key("Tab");
    }
    EXPECT_EQ(currentNumber(), kName);  // wrapped past CANCEL
    key("Shift+Tab");
    EXPECT_EQ(currentNumber(), kCancel);  // and back past the first
    key("Shift+Tab");
    EXPECT_EQ(currentNumber(), kOk);
    ASSERT_EQ(dialog->log.size(), std::size(order) + 2);
    for (const Activation& a : dialog->log) EXPECT_EQ(a.event, DialogEvent::Focus);
    // Moving the focus over radio buttons and the check box changed nothing.
    EXPECT_EQ(values.choice, 2);
    EXPECT_EQ(values.second, 1);
    EXPECT_TRUE(values.enabled);
}

TEST_F(DialogTest, RadioGroupsCountFromOneAndRedrawEveryDot) {
    EXPECT_EQ(dotColour(kTwo), kit::kBlack);
    EXPECT_EQ(dotColour(kOne), kit::kLightGrey);
    click(kThree);
    EXPECT_EQ(values.choice, 3);
    EXPECT_EQ(dotColour(kThree), kit::kBlack);
    EXPECT_EQ(dotColour(kTwo), kit::kLightGrey);
    click(kOne);
    EXPECT_EQ(values.choice, 1);
    // The second run on another variable counts from 1 again.
    click(kFive);
    EXPECT_EQ(values.second, 2);
    EXPECT_EQ(values.choice, 1);
    EXPECT_EQ(dotColour(kFour), kit::kLightGrey);
    EXPECT_EQ(dotColour(kOne), kit::kBlack);
    EXPECT_EQ(dialog->log, (std::vector<Activation>{{DialogEvent::Click, kThree},
                                                    {DialogEvent::Click, kOne},
                                                    {DialogEvent::Click, kFive}}));
}

TEST(DialogGeometry, ControlsMeasureThemselvesInTheDialogFont) {
    kt::StartHeadless();
    struct Plain : Dialog {
        Plain() : Dialog(100, 100, 500, 300) {}
        void HandleEvent() override {}
    };
    int16_t number = 0;
    Plain d;
    d.AddLabel(20, 10, "Label");
    d.AddButton(20, 40, "OK");
    d.AddIntegerField(20, 70, "Count", number, 4);
    kit::SelectFont(d.DialogFont());
    const int w = kit::TextWidth("w");
    const int h = kit::FontHeight();
    struct Expected {
        int n;  // caption length
        kit::Rect focus;
    } expected[] = {
        {5, {int16_t(20 - w / 2), 8, int16_t(20 + 6 * w + 2 + w / 2), int16_t(10 + h + 2)}},
        {2, {16, 38, int16_t(20 + 3 * w + 2 + 4), int16_t(40 + h + 1)}},
        {5,
         {int16_t(20 - w / 2), 68, int16_t(20 + 6 * w + 2 + w / 2 - 2 * w), int16_t(70 + h + 2)}},
    };
    for (int i = 1; i <= 3; ++i) {
        const DialogControl* c = d.ControlNumber(i);
        const Expected& e = expected[i - 1];
        EXPECT_EQ(c->charWidth, w);
        EXPECT_EQ(c->lineHeight, h);
        EXPECT_EQ(c->right, c->x + (e.n + 1) * w + 2) << i;
        EXPECT_EQ(c->bottom, c->y + h) << i;
        EXPECT_EQ(c->focusRect.x1, e.focus.x1) << i;
        EXPECT_EQ(c->focusRect.y1, e.focus.y1) << i;
        EXPECT_EQ(c->focusRect.x2, e.focus.x2) << i;
        EXPECT_EQ(c->focusRect.y2, e.focus.y2) << i;
    }
    // The field's edit buffer holds the number right-aligned until it is drawn.
    EXPECT_EQ(static_cast<const InputField*>(d.ControlNumber(3))->editBuffer, "   0");
}

// A kind of control of a test's own: Dialog::add makes it like the six.
struct Probe : DialogControl {
    Probe(Dialog& owner, const ControlStyle& style, int x, int y, int id, std::vector<int>& log)
        : DialogControl(owner, style, ControlKind::Control, x, y, "", nullptr), id(id), log(log) {}
    ~Probe() override { log.push_back(id); }
    int id;
    std::vector<int>& log;
};

TEST(DialogControls, AreKeptInOrderOfAdditionAndDestroyedHeadFirstAtClose) {
    kt::StartHeadless();
    struct Plain : Dialog {
        Plain() : Dialog(100, 100, 400, 300) {}
        void HandleEvent() override {}
    };
    std::vector<int> destroyed;
    auto* d = new Plain;
    EXPECT_EQ(d->Current(), nullptr);
    Probe& first = d->add<Probe>(10, 10, 1, destroyed);
    EXPECT_EQ(d->Current(), &first);  // the newest is current while adding
    d->AddButton(10, 40, "OK");
    Probe& third = d->add<Probe>(10, 70, 3, destroyed);
    EXPECT_EQ(d->Current(), &third);
    std::vector<int16_t> numbers;
    for (const auto& c : d->Controls()) numbers.push_back(c->number);
    EXPECT_EQ(numbers, (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(d->ControlNumber(3), &third);
    EXPECT_EQ(d->ControlCount(), 3);
    d->Show();
    // Tab goes round the focusable controls of any kind.
    EXPECT_EQ(d->Current(), &first);
    ASSERT_TRUE(kt::QueueKey("Shift+Tab"));
    kt::RunQueued();
    EXPECT_EQ(d->Current(), &third);
    d->Close();
    EXPECT_EQ(destroyed, (std::vector<int>{1, 3}));
}

TEST(DialogGroups, TwoRunsOnOneVariableSeparatedByAnotherControlAreTwoGroups) {
    kt::StartHeadless();
    struct Plain : Dialog {
        Plain() : Dialog(100, 100, 400, 300) {}
        void HandleEvent() override {}
    };
    int16_t choice = 0;
    bool flag = false;
    Plain d;
    d.AddRadioButton(10, 10, "A", choice);
    d.AddRadioButton(10, 30, "B", choice);
    d.AddCheckBox(10, 50, "C", flag);
    d.AddRadioButton(10, 70, "D", choice);
    d.AddRadioButton(10, 90, "E", choice);
    d.AddRadioButton(10, 110, "F", choice);
    const int expectedIndex[] = {1, 2, 1, 1, 2, 3};
    const int expectedGroup[] = {1, 1, 2, 3, 3, 3};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(d.ControlNumber(n)->groupIndex, expectedIndex[n - 1]) << n;
        EXPECT_EQ(d.ControlNumber(n)->groupNumber, expectedGroup[n - 1]) << n;
    }
}

TEST_F(DialogTest, EscOnARadioButtonOrCheckBoxActsBeforeHandleEventSeesEscape) {
    key("Tab");
    key("Tab");
    key("Tab");
    key("Tab");  // "Three"
    ASSERT_EQ(currentNumber(), kThree);
    EXPECT_EQ(values.choice, 2);
    dialog->log.clear();
    key("Esc");
    EXPECT_EQ(values.choice, 3);
    key("Tab");  // "Enabled"
    key("Esc");
    EXPECT_FALSE(values.enabled);
    EXPECT_EQ(dialog->log, (std::vector<Activation>{{DialogEvent::Escape, kThree},
                                                    {DialogEvent::Focus, kEnabled},
                                                    {DialogEvent::Escape, kEnabled}}));
    // The status line that HandleEvent wrote already showed the new value.
    EXPECT_EQ(dumpLinesStarting("text ").back().find("Escape 7 | Cessna | 5 | 3 1 | off") !=
                  std::string::npos,
              true);
}

TEST_F(DialogTest, EnterPressesTheFocusedButtonWhereverThePointerIs) {
    key("Shift+Tab");
    key("Shift+Tab");  // OK
    ASSERT_EQ(currentNumber(), kOk);
    kt::QueueMove(5, 5);  // far outside the dialog
    key("Enter");
    EXPECT_TRUE(TestDialog::closed);
    // The dialog is gone with its frames; the values stay with the caller.
    EXPECT_EQ(dumpLinesStarting("frame ").size(), 1u);
    EXPECT_EQ(values.name.str(), "Cessna");
}

// What the OK button looks like while Enter is held.
kit::ClickArea* okArea = nullptr;
bool okShownPressed = false;
size_t activationsWhileHeld = 0;
TestDialog* heldDialog = nullptr;

TEST_F(DialogTest, AButtonPressedByEnterShowsPressedUntilEnterIsReleased) {
    key("Shift+Tab");
    key("Shift+Tab");  // OK
    ASSERT_EQ(currentNumber(), kOk);
    okArea = dialog->ControlNumber(kOk)->clickArea;
    heldDialog = dialog;
    const size_t before = dialog->log.size();
    ASSERT_TRUE(kt::QueueKeyDown("Enter"));
    kt::QueueKeyDown("Enter");  // the keyboard repeats it
    kt::OnInputRanOut([] {
        okShownPressed = kit::ButtonShownPressed(okArea);
        activationsWhileHeld = heldDialog->log.size();
        kt::QueueKeyUp("Enter");
        kt::OnInputRanOut(nullptr);
    });
    kt::RunQueued();
    EXPECT_TRUE(okShownPressed);
    EXPECT_EQ(activationsWhileHeld, before);  // no HandleEvent yet
    // Released: the press completes, once.
    EXPECT_TRUE(TestDialog::closed);
    EXPECT_FALSE(kit::testing::InputQueued());
}

TEST_F(DialogTest, APressReleasedOutsideAButtonGivesNoHandleEvent) {
    kt::QueueMove(dialog->screenX(kOk), dialog->screenY(kOk));
    kt::QueueDown();
    kt::QueueMove(dialog->screenX(kOk), dialog->screenY(kOk) + 60);
    kt::QueueUp();
    kt::RunQueued();
    EXPECT_FALSE(TestDialog::closed);
    EXPECT_TRUE(dialog->log.empty());
    // The press still moved the focus to the button; pressing properly acts.
    EXPECT_EQ(currentNumber(), kOk);
    click(kCancel);
    EXPECT_TRUE(TestDialog::closed);
}

TEST_F(DialogTest, ADialogClosedWhileItsButtonIsHeldIsLeftAlone) {
    // Esc while OK is held: the nested Escape closes the dialog under the
    // press that is being tracked.
    kt::QueueMove(dialog->screenX(kOk), dialog->screenY(kOk));
    kt::QueueDown();
    ASSERT_TRUE(kt::QueueKey("Esc"));
    kt::QueueUp();
    kt::RunQueued();
    EXPECT_TRUE(TestDialog::closed);
    EXPECT_EQ(dumpLinesStarting("frame ").size(), 1u);
}

TEST_F(DialogTest, MovingFromFieldToFieldStoresTheFieldLeft) {
    key("Tab");  // "Count", the cursor behind "5"
    type("0");
    const InputField* name = static_cast<const InputField*>(dialog->ControlNumber(kName));
    kt::QueueClick(dialog->ClientToScreenX(name->x + name->charWidth * 8 + 20),
                   dialog->screenY(kName));  // into the box of "Name"
    kt::RunQueued();
    EXPECT_EQ(values.count, 50);
    EXPECT_EQ(currentNumber(), kName);
    EXPECT_EQ(dialog->log.back(), (Activation{DialogEvent::Click, kName}));
    type("!");
    key("Tab");
    // Typed where the click put the cursor.
    EXPECT_EQ(values.name.str().size(), 7u);
    EXPECT_NE(values.name.str().find('!'), std::string::npos);
    EXPECT_EQ(values.count, 50);
}

TEST_F(DialogTest, IntegerFieldLoadsFiltersAndStores) {
    // Loaded right-aligned, shown without blanks.
    const auto* count = static_cast<const InputField*>(dialog->ControlNumber(kCount));
    EXPECT_EQ(count->maxLength, 6);
    EXPECT_NE(fields().at(1).find("\"5\""), std::string::npos) << fields().at(1);

    struct Case {
        const char* typed;
        const char* shown;
        int16_t stored;
    } cases[] = {
        {"12", "12", 12},
        {"4a-b", "4-", 0},  // letters never reach the field; "4-" is no number
        {"-", "-", 0},      // a minus sign alone
        {"-273", "-273", -273},
        {"70000", "70000", 4464},      // the low 16 bits
        {"1234567", "123456", -7616},  // at most six characters: 123456 - 2 x 65536
    };
    for (const Case& c : cases) {
        key("Tab");  // into "Count"
        ASSERT_EQ(currentNumber(), kCount);
        key("Ctrl+Del");
        type(c.typed);
        EXPECT_NE(fields().at(1).find(std::string("\"") + c.shown + "\""), std::string::npos)
            << c.typed << ": " << fields().at(1);
        key("Shift+Tab");  // leaving the field stores it
        EXPECT_EQ(values.count, c.stored) << c.typed;
    }
}

TEST_F(DialogTest, AnIntegerFieldHoldingZeroIsReplacedByWhatIsTyped) {
    values.count = 0;
    key("Tab");  // into "Count"
    key("Ctrl+Del");
    key("Shift+Tab");  // stored 0, and shown as 0 again
    EXPECT_EQ(values.count, 0);
    EXPECT_NE(fields().at(1).find("\"0\""), std::string::npos) << fields().at(1);

    // Coming back by the keyboard, the 0 gives way to the typed number
    // instead of standing in front of it, where a short field cuts it.
    key("Tab");
    EXPECT_NE(fields().at(1).find("\"\""), std::string::npos) << fields().at(1);
    type("170");
    key("Shift+Tab");
    EXPECT_EQ(values.count, 170);

    // Left untouched, a zero field stays 0.
    key("Tab");
    key("Ctrl+Del");
    key("Shift+Tab");
    key("Tab");
    key("Shift+Tab");
    EXPECT_EQ(values.count, 0);
    EXPECT_NE(fields().at(1).find("\"0\""), std::string::npos) << fields().at(1);
}

TEST_F(DialogTest, CtrlDelEmptiesTheFocusedFieldAndNothingElse) {
    key("Tab");  // "Count"
    key("Ctrl+Del");
    EXPECT_EQ(values.count, 0);  // the integer field clears its variable at once
    EXPECT_NE(fields().at(1).find("\"\""), std::string::npos);
    EXPECT_EQ(kit::EditCursorPosition(), 0);  // position 1 of no text: at its start
    type("42");
    key("Shift+Tab");  // "Name"
    key("Ctrl+Del");
    EXPECT_NE(fields().at(0).find("\"\""), std::string::npos);
    EXPECT_EQ(values.name.str(), "Cessna");  // a text field stores when it is left
    type("Piper");
    key("Tab");
    EXPECT_EQ(values.name.str(), "Piper");
    EXPECT_EQ(values.count, 42);

    // On a push button Ctrl+Del does nothing, and no event is reported.
    key("Shift+Tab");
    key("Shift+Tab");
    key("Shift+Tab");  // OK
    ASSERT_EQ(currentNumber(), kOk);
    const size_t events = dialog->log.size();
    const std::vector<std::string> before = dumpLines();
    key("Ctrl+Del");
    EXPECT_EQ(dialog->log.size(), events);
    EXPECT_EQ(dumpLines(), before);
}

TEST_F(DialogTest, EnterInAFieldStoresItAndReportsEnterThere) {
    key("Tab");  // "Count", behind the "5"
    type("7");
    key("Enter");
    EXPECT_EQ(values.count, 57);
    EXPECT_EQ(dialog->log.back(), (Activation{DialogEvent::Enter, kCount}));
    // Editing goes on in the same field.
    type("1");
    key("Tab");
    EXPECT_EQ(values.count, 571);
}

TEST_F(DialogTest, TextFieldTakesPrintableCharactersUpToItsLength) {
    // "Name" is focused with the cursor behind "Cessna".
    type(" 172 Skyhawk");
    key("Tab");
    EXPECT_EQ(values.name.str(), "Cessna 172 S");  // 12 characters at most
}

TEST_F(DialogTest, AClickOutsideBeepsAndLeavesTheDialogAlone) {
    std::vector<std::string> before = dumpLines();
    kt::QueueClick(5, 5);
    kt::RunQueued();
    std::vector<std::string> after = dumpLines();
    EXPECT_EQ(after.back(), "beep 2000 50");
    after.pop_back();
    // All but the pointer is as it was.
    after.erase(after.begin() + 1);
    before.erase(before.begin() + 1);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(dialog->log.empty());
}

TEST(DialogActive, EditorTypeDialogsShowTheNoticeInsteadOfBeeping) {
    kt::StartHeadless();
    TestValues values;
    TestDialog* dialog = OpenTestDialog(values, true);
    kt::QueueClick(5, 5);
    kt::RunQueued();
    EXPECT_TRUE(dumpLinesStarting("beep ").empty());
    std::vector<std::string> texts = topFrameTexts();
    EXPECT_EQ(texts, (std::vector<std::string>{"ERROR", "Dialog Active, please finish.", "OK"}));
    // The notice is modal in its turn: outside it, a beep.
    kt::QueueClick(5, 5);
    kt::RunQueued();
    EXPECT_EQ(dumpLinesStarting("beep "), (std::vector<std::string>{"beep 2000 50"}));
    // OK closes the notice; the dialog is as it was, and still modal.
    const auto ok = dumpLinesStarting("button ").back();
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(ok.c_str(), "button %d %d %d %d", &x1, &y1, &x2, &y2), 4);
    kt::QueueClick((x1 + x2) / 2, (y1 + y2) / 2);
    kt::RunQueued();
    EXPECT_EQ(topFrameTexts().front(), "TEST DIALOG");
    EXPECT_TRUE(dialog->log.empty());
    EXPECT_FALSE(TestDialog::closed);
    dialog->Close();
}

TEST(DialogColours, LaterSettingsReachOnlyLaterControls) {
    kt::StartHeadless();
    struct Plain : Dialog {
        Plain() : Dialog(100, 100, 500, 300) {}
        void HandleEvent() override {}
    };
    std::string first = "abc", second = "abc";
    auto* d = new Plain;
    d->AddTextField(10, 10, "First", first, 5);
    d->SetLabelTextColour(kit::kRed);
    d->SetInputTextColour(kit::kBlue);
    d->AddTextField(10, 40, "Second", second, 5);
    d->AddButton(10, 80, "OK");
    // Read when drawing: they reach every control.
    d->SetLineColour(kit::kLightRed);
    d->SetFocusColour(kit::kYellow);
    d->Show();
    auto* a = static_cast<const InputField*>(d->ControlNumber(1));
    auto* b = static_cast<const InputField*>(d->ControlNumber(2));
    EXPECT_EQ(a->labelTextColour, kit::kBlack);
    EXPECT_EQ(a->inputTextColour, kit::kBlack);
    EXPECT_EQ(b->labelTextColour, kit::kRed);
    EXPECT_EQ(b->inputTextColour, kit::kBlue);
    const std::vector<std::string> texts = dumpLinesStarting("text ");
    auto colourOf = [&](const std::string& caption) {
        for (const std::string& t : texts) {
            if (t.find("\"" + caption + "\"") != std::string::npos) {
                int x, y, colour;
                std::sscanf(t.c_str(), "text %d %d %d", &x, &y, &colour);
                return colour;
            }
        }
        return -1;
    };
    EXPECT_EQ(colourOf("First"), kit::kBlack);
    EXPECT_EQ(colourOf("Second"), kit::kRed);
    // Both field boxes are outlined in the line colour of drawing time.
    for (const InputField* f : {a, b}) {
        const int boxLeft = f->x + f->charWidth * static_cast<int>(f->caption.size()) + 5;
        EXPECT_EQ(pixelAt(d->ClientToScreenX(boxLeft), d->ClientToScreenY(f->y + 2)),
                  kit::kLightRed);
    }
    d->Close();
}

}  // namespace
