// Dispatch goes to the topmost frame and survives callbacks that drop their
// own frame or run nested dispatch steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

std::vector<std::string> calls;

void recordLower(kit::Frame*, kit::ClickArea* a) {
    calls.push_back("lower " + std::to_string(kit::ClickAreaNumber(a)));
}
void recordUpper(kit::Frame*, kit::ClickArea* a) {
    calls.push_back("upper " + std::to_string(kit::ClickAreaNumber(a)));
}
void dropOwnFrame(kit::Frame* f, kit::ClickArea*) {
    calls.push_back("drop");
    kit::DropFrame(f);
}
void trackedButton(kit::Frame* f, kit::ClickArea* a) {
    calls.push_back(kit::TrackButtonPress(f, a) ? "released over" : "released outside");
}
// Waits for the release and then drops its frame from inside the nested step.
void nestedThenDrop(kit::Frame* f, kit::ClickArea*) {
    kit::WaitForRelease();
    calls.push_back("nested done");
    kit::DropFrame(f);
    kit::Frame* fresh = kit::OpenFrame(0, 0, 20, 20);  // may reuse the memory
    kit::DropFrame(fresh);
}

class DispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::StartHeadless();
        calls.clear();
    }
};

TEST_F(DispatchTest, APressGoesToTheTopmostFrameUnderThePointer) {
    kit::Frame* lower = kit::OpenFrame(0, 0, 200, 200);
    kit::DefineMouseClickArea(lower, 0, 0, 200, 200, kit::kLeftButton, recordLower);
    kit::Frame* upper = kit::OpenFrame(100, 100, 300, 300);
    kit::DefineMouseClickArea(upper, 0, 0, 10, 10, kit::kLeftButton, recordUpper);
    kit::DefineMouseClickArea(upper, 5, 5, 50, 50, kit::kLeftButton, recordUpper);
    kit::testing::QueueClick(50, 50);    // lower only
    kit::testing::QueueClick(107, 107);  // both upper areas: the newer wins
    kit::testing::QueueClick(150, 180);  // on the upper frame, no area: nothing
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"lower 1", "upper 2"}));
    kit::DropFrame(upper);
    kit::DropFrame(lower);
}

TEST_F(DispatchTest, RightButtonAreasAnswerOnlyTheirButton) {
    kit::Frame* f = kit::OpenFrame(0, 0, 100, 100);
    kit::DefineMouseClickArea(f, 0, 0, 100, 100, kit::kRightButton, recordLower);
    kit::testing::QueueClick(10, 10);
    kit::testing::QueueDown(kit::kRightButton);
    kit::testing::QueueUp(kit::kRightButton);
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"lower 1"}));
    kit::DropFrame(f);
}

TEST_F(DispatchTest, ACallbackMayDropItsOwnFrame) {
    kit::Frame* f = kit::OpenFrame(0, 0, 100, 100);
    kit::DefineMouseClickArea(f, 0, 0, 100, 100, kit::kLeftButton, dropOwnFrame);
    kit::testing::QueueClick(10, 10);
    kit::testing::QueueClick(10, 10);  // now on the desktop
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"drop"}));
    EXPECT_FALSE(kit::FrameIsOpen(f));
}

TEST_F(DispatchTest, NestedStepsRunCallbacksAndTheOuterOneSurvivesTheDrop) {
    kit::Frame* f = kit::OpenFrame(0, 0, 100, 100);
    kit::DefineMouseClickArea(f, 0, 0, 100, 100, kit::kLeftButton, nestedThenDrop);
    kit::DefineKeyClickArea(f, nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 0, recordUpper);
    kit::testing::QueueMove(10, 10);
    kit::testing::QueueDown();
    kit::testing::QueueKey("Esc");  // runs inside the release wait
    kit::testing::QueueUp();
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"upper 2", "nested done"}));
    EXPECT_EQ(kit::DispatchDepth(), 0);
}

TEST_F(DispatchTest, TrackButtonPressIsTrueOnlyWhenReleasedOverTheButton) {
    kit::Frame* f = kit::OpenFrame(0, 0, 200, 100);
    kit::DrawLabelledButton(f, 10, 10, 90, 40, 10, 10, "OK", trackedButton);
    kit::testing::QueueClick(50, 20);
    kit::testing::QueueMove(50, 20);
    kit::testing::QueueDown();
    kit::testing::QueueMove(150, 80);  // away
    kit::testing::QueueMove(60, 25);   // back
    kit::testing::QueueMove(150, 80);  // away again
    kit::testing::QueueUp();
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"released over", "released outside"}));
    kit::DropFrame(f);
}

TEST_F(DispatchTest, KeysGoToTheTopFrameOnly) {
    kit::Frame* lower = kit::OpenFrame(0, 0, 100, 100);
    kit::DefineKeyClickArea(lower, nullptr, kit::MakeKeyCode(0, kit::kScanEnter), 0, recordLower);
    kit::testing::QueueKey("Enter");
    kit::testing::RunQueued();
    kit::Frame* upper = kit::OpenFrame(50, 50, 150, 150);
    kit::DefineKeyClickArea(upper, nullptr, kit::MakeKeyCode(kit::kLeftShift, kit::kScanTab), 1,
                            recordUpper);
    kit::testing::QueueKey("Enter");      // not bound on the top frame
    kit::testing::QueueKey("Shift+Tab");  // bound with the left shift
    kit::testing::QueueKey("Tab");        // no shift: a different code
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"lower 1", "upper 1"}));
    kit::DropFrame(upper);
    kit::DropFrame(lower);
}

bool dropOnOutsideClick(kit::Frame*, kit::ClickArea* area) {
    return area == nullptr;
}

TEST_F(DispatchTest, AnIdleProcedureHearsOfClicksElsewhereAndMayDropItsFrame) {
    kit::Frame* base = kit::OpenFrame(0, 0, 300, 300);
    kit::DefineMouseClickArea(base, 0, 0, 300, 300, kit::kLeftButton, recordLower);
    kit::Frame* popup = kit::OpenFrame(10, 10, 60, 60);
    kit::DefineMouseClickArea(popup, 0, 0, 20, 20, kit::kLeftButton, recordUpper);
    kit::SetIdleProc(popup, dropOnOutsideClick);
    kit::testing::QueueClick(15, 15);  // its own area: stays
    kit::testing::RunQueued();
    EXPECT_TRUE(kit::FrameIsOpen(popup));
    kit::testing::QueueClick(200, 200);  // elsewhere: dropped, the click goes on
    kit::testing::RunQueued();
    EXPECT_FALSE(kit::FrameIsOpen(popup));
    EXPECT_EQ(calls, (std::vector<std::string>{"upper 1", "lower 1"}));
    kit::DropFrame(base);
}

TEST_F(DispatchTest, ThePointerStaysInsideItsLimits) {
    kit::SetMouseLimits(100, 100, 200, 150);
    kit::testing::QueueMove(10, 500);
    kit::testing::RunQueued();
    EXPECT_EQ(kit::MouseX(), 100);
    EXPECT_EQ(kit::MouseY(), 150);
    kit::FreeMouse();
}

}  // namespace

namespace {

void lookWithoutAStep(kit::Frame*, kit::ClickArea*) {
    calls.push_back(kit::KitIdle() ? "idle" : "busy");
}
void recordKey(kit::Frame*, kit::ClickArea* a) {
    calls.push_back("key " + std::to_string(kit::ClickAreaKeyCode(a) & 0xFF));
}
// Acts once per press of Enter, however long it is held.
void enterHeld(kit::Frame*, kit::ClickArea*) {
    calls.push_back(kit::KeyHeld(kit::kScanEnter) ? "enter down" : "enter up");
    kit::WaitForKeyRelease(kit::kScanEnter);
    calls.push_back(kit::KeyHeld(kit::kScanEnter) ? "still down" : "released");
}

TEST_F(DispatchTest, TheIdleQuestionSeesHeldButtonsAndPendingBoundKeysWithoutAStep) {
    kit::Frame* f = kit::OpenFrame(0, 0, 200, 200);
    kit::DefineMouseClickArea(f, 0, 0, 200, 200, kit::kLeftButton, lookWithoutAStep);
    kit::DefineKeyClickArea(f, nullptr, kit::MakeKeyCode(0, kit::kScanTab), 0, recordKey);
    // In the press the button is held; a bound key behind it waits; an
    // unbound one does not count.
    kit::testing::QueueClick(50, 50);
    kit::testing::RunQueued();
    kit::testing::QueueMove(50, 50);
    kit::testing::QueueDown();
    kit::testing::RunQueued();
    kit::testing::QueueKey("x");
    EXPECT_FALSE(kit::KitIdle());  // the button
    kit::testing::QueueUp();
    kit::testing::RunQueued();
    EXPECT_TRUE(kit::KitIdle());
    kit::testing::QueueKey("Tab");
    EXPECT_FALSE(kit::KitIdle());
    EXPECT_TRUE(kit::testing::InputQueued());  // only looked at
    kit::testing::RunQueued();
    EXPECT_TRUE(kit::KitIdle());
    EXPECT_EQ(calls, (std::vector<std::string>{"busy", "busy", "key 15"}));
    kit::DropFrame(f);
}

TEST_F(DispatchTest, AKeyIsHeldFromItsPressToItsReleaseAndItsRepeatsWaitedOnAreSwallowed) {
    kit::Frame* f = kit::OpenFrame(0, 0, 200, 200);
    kit::DefineKeyClickArea(f, nullptr, kit::MakeKeyCode(0, kit::kScanEnter), 0, enterHeld);
    // Held with two repeats, then released: one action.
    kit::testing::QueueKeyDown("Enter");
    kit::testing::QueueKeyDown("Enter");
    kit::testing::QueueKeyDown("Enter");
    kit::testing::QueueKeyUp("Enter");
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter down", "released"}));
    EXPECT_FALSE(kit::KeyHeld(kit::kScanEnter));
    // A stroke (press and release) as a script's key gives.
    calls.clear();
    kit::testing::QueueKey("Enter");
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter down", "released"}));
    // Repeats of a key that nobody waits on are keys of their own.
    calls.clear();
    kit::DefineKeyClickArea(f, nullptr, kit::MakeKeyCode(0, kit::kScanTab), 0, recordKey);
    kit::testing::QueueKeyDown("Tab");
    kit::testing::QueueKeyDown("Tab");
    kit::testing::QueueKeyUp("Tab");
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"key 15", "key 15"}));
    kit::DropFrame(f);
}

TEST_F(DispatchTest, AStepThatWaitsOnTimeEndsAtItsDeadlineOrWithInput) {
    uint32_t start = kit::ClockMs();
    // No input: the deadline passes (at once in tests), with the clock on it.
    EXPECT_TRUE(kit::DispatchStepUntil(start + 40));
    EXPECT_EQ(kit::ClockMs(), start + 40);
    // A deadline gone by is now.
    EXPECT_TRUE(kit::DispatchStepUntil(start));
    EXPECT_EQ(kit::ClockMs(), start + 40);
    // Input comes first when there is some.
    kit::Frame* f = kit::OpenFrame(0, 0, 200, 200);
    kit::DefineMouseClickArea(f, 0, 0, 200, 200, kit::kLeftButton, recordLower);
    kit::testing::QueueClick(10, 10);
    while (kit::testing::InputQueued()) kit::DispatchStepUntil(start + 1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"lower 1"}));
    EXPECT_EQ(kit::ClockMs(), start + 40);
    kit::DropFrame(f);
}

}  // namespace
