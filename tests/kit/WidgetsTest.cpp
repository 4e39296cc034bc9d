// Sliders, the YES/NO question, and windows.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

std::vector<std::string> calls;
void pageUp(kit::Frame*, kit::ClickArea*) {
    calls.push_back("page up");
}
void pageDown(kit::Frame*, kit::ClickArea*) {
    calls.push_back("page down");
}
void moved(kit::Frame*, kit::ClickArea* a) {
    calls.push_back("moved " + std::to_string(kit::SliderPosition(a)));
}

class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::StartHeadless();
        calls.clear();
    }
};

TEST_F(WidgetsTest, SliderTrackPagesAndTheThumbDragsToAPosition) {
    kit::Frame* f = kit::OpenFrame(100, 100, 200, 300);
    // Track 0..100 below an arrow; thumb 10 high: 91 pixels of travel.
    kit::ClickArea* thumb = kit::DefineSlider(f, {0, 11, 12, 20}, {0, 11, 12, 111}, moved);
    kit::SetSliderPageActions(thumb, pageUp, pageDown);
    kit::SetSliderPosition(thumb, 3, 6);
    EXPECT_EQ(kit::ClickAreaRect(thumb).y1, 11 + 91 * 3 / 6);
    int thumbTop = 100 + kit::ClickAreaRect(thumb).y1;
    kit::testing::QueueClick(105, 115);            // above the thumb
    kit::testing::QueueClick(105, thumbTop + 30);  // below it
    kit::testing::QueueMove(105, thumbTop + 2);    // drag the thumb to the bottom
    kit::testing::QueueDown();
    kit::testing::QueueMove(105, 290);
    kit::testing::QueueUp();
    kit::testing::RunQueued();
    EXPECT_EQ(calls, (std::vector<std::string>{"page up", "page down", "moved 6"}));
    EXPECT_EQ(kit::ClickAreaRect(thumb).y2, 111);
    EXPECT_EQ(kit::SliderOf(kit::SliderTrackArea(thumb)), thumb);
    kit::DropFrame(f);
}

bool answer = false;
std::string reply;  // what the question gets: a button caption or a key
void ask(kit::Frame*, kit::ClickArea*) {
    answer = kit::AskYesNo(200, 240, "Delete N12345  C172");
}

// Answers the waiting question from the dump, as a person reads the screen.
void replyToQuestion() {
    std::string d = kit::testing::Dump();
    if (d.find("\"Delete N12345  C172?\"") == std::string::npos) return;
    if (reply != "YES" && reply != "NO") {
        kit::testing::QueueKey(reply);
        return;
    }
    std::istringstream lines(d);
    std::string line;
    while (std::getline(lines, line)) {
        int x1, y1, x2, y2;
        char caption[16];
        if (std::sscanf(line.c_str(), "  button %d %d %d %d \"%15[^\"]\"", &x1, &y1, &x2, &y2,
                        caption) == 5 &&
            reply == caption)
            kit::testing::QueueClick((x1 + x2) / 2, (y1 + y2) / 2);
    }
}

TEST_F(WidgetsTest, AskYesNoAddsTheQuestionMarkAndAnswersByButtonOrKey) {
    kit::SelectFont(kit::LargeFont());
    kit::Frame* f = kit::OpenFrame(0, 0, 50, 50);
    kit::DefineMouseClickArea(f, 0, 0, 50, 50, kit::kLeftButton, ask);
    kit::testing::OnInputRanOut(replyToQuestion);
    for (auto [key, yes] :
         {std::pair{"YES", true}, {"NO", false}, {"n", false}, {"Y", true}, {"Esc", false}}) {
        reply = key;
        answer = !yes;
        kit::testing::QueueClick(10, 10);
        kit::testing::RunQueued();
        EXPECT_EQ(answer, yes) << key;
        // The box is gone and the pointer free again.
        EXPECT_EQ(kit::TopFrame(), f);
        EXPECT_EQ(kit::MouseLimits(), kit::ScreenRect());
    }
    kit::testing::OnInputRanOut(nullptr);
    kit::DropFrame(f);
}

TEST_F(WidgetsTest, WindowAreasStartAtFiveAndTheClientIsInsideTheBorder) {
    auto* w = new kit::TextWindow(80, 80, 400, 300);
    w->SetTitle("CONVERSION");
    w->SetBackgroundColour(1);
    w->Show();
    kit::Frame* f = w->GetFrame();
    ASSERT_TRUE(kit::FrameIsOpen(f));
    EXPECT_EQ(kit::WindowOfFrame(f), w);
    EXPECT_EQ(kit::NextClickAreaNumber(f), 5);
    kit::Rect c = w->ClientRect();
    EXPECT_GT(c.y1, 80 + w->BorderWidth());
    EXPECT_EQ(c.x1, 80 + w->BorderWidth());
    EXPECT_EQ(w->ClientToFrameX(0), c.x1 - 80);
    EXPECT_EQ(kit::ScreenPixels()[c.y1 * 640 + c.x1], 1);
    w->SetTextColours(0, 15);
    w->WriteAt(3, 2, "12.5");
    EXPECT_NE(kit::testing::Dump().find("\"12.5\""), std::string::npos);
    w->Close();
    EXPECT_FALSE(kit::FrameIsOpen(f));
}

}  // namespace

namespace {

class ResizeCounter : public kit::KitWindow {
  public:
    using KitWindow::KitWindow;
    void Resized() override { ++resized; }
    int resized = 0;
};

TEST_F(WidgetsTest, TheResizeGripKeepsToTheLimitsAndTheUsersAreasGo) {
    kit::FillSolidRect(0, 0, 639, 479, 3);
    auto* w = new ResizeCounter(100, 100, 300, 250);
    w->SetTitle("CONVERSION");
    w->SetSizeLimits(160, 120, 320, 240);
    w->Show();
    kit::Frame* f = w->GetFrame();
    kit::DefineMouseClickArea(f, 20, 40, 60, 60, kit::kLeftButton, kit::NullAction);
    ASSERT_NE(kit::FindClickArea(f, 5), nullptr);
    kit::testing::QueueMove(299, 249);  // the grip in the bottom right corner
    kit::testing::QueueDown();
    kit::testing::QueueMove(630, 470);  // beyond the largest size
    kit::testing::QueueUp();
    kit::testing::RunQueued();
    EXPECT_EQ(w->WindowRect(), (kit::Rect{100, 100, 419, 339}));
    EXPECT_EQ(w->resized, 1);
    EXPECT_EQ(kit::FindClickArea(f, 5), nullptr);
    EXPECT_EQ(kit::NextClickAreaNumber(f), 5);
    // Where the window no longer stands, the desktop is back.
    w->CentreWindow(160, 120);
    EXPECT_EQ(kit::ScreenPixels()[400 * 640 + 410], 3);
    w->Close();
    EXPECT_EQ(kit::ScreenPixels()[200 * 640 + 200], 3);
}

TEST_F(WidgetsTest, AMovableFrameIsDraggedAndTheScreenBeneathComesBack) {
    kit::FillSolidRect(0, 0, 639, 479, 3);
    kit::Frame* f = kit::OpenFrame(100, 100, 199, 149);
    kit::FillSolidRect(100, 100, 199, 149, 12);
    kit::testing::QueueMove(150, 120);
    kit::testing::QueueDown();
    kit::testing::QueueMove(250, 170);
    kit::testing::QueueUp();
    kit::testing::RunQueued();
    EXPECT_EQ(kit::FrameRect(f), (kit::Rect{200, 150, 299, 199}));
    const uint8_t* p = kit::ScreenPixels();
    EXPECT_EQ(p[110 * 640 + 110], 3);
    EXPECT_EQ(p[160 * 640 + 210], 12);
    kit::SetFrameMovable(f, false);
    kit::testing::QueueMove(250, 170);
    kit::testing::QueueDown();
    kit::testing::QueueMove(50, 50);
    kit::testing::QueueUp();
    kit::testing::RunQueued();
    EXPECT_EQ(kit::FrameRect(f), (kit::Rect{200, 150, 299, 199}));
    kit::DropFrame(f);
    EXPECT_EQ(p[160 * 640 + 210], 3);
}

TEST_F(WidgetsTest, TheCloseBoxClosesAndTheMaximiseBoxTogglesTheSize) {
    auto* w = new kit::KitWindow(100, 100, 300, 250);
    w->SetTitle("ROUTES");
    w->SetSizeLimits(50, 50, 400, 300);
    w->Show();
    kit::Frame* f = w->GetFrame();
    kit::Rect maxBox = kit::ClickAreaScreenRect(kit::FindClickArea(f, 3));
    kit::testing::QueueClick((maxBox.x1 + maxBox.x2) / 2, (maxBox.y1 + maxBox.y2) / 2);
    kit::testing::RunQueued();
    EXPECT_TRUE(w->IsMaximised());
    EXPECT_EQ(w->WindowWidth(), 400);
    EXPECT_EQ(w->WindowHeight(), 300);
    maxBox = kit::ClickAreaScreenRect(kit::FindClickArea(f, 3));
    kit::testing::QueueClick((maxBox.x1 + maxBox.x2) / 2, (maxBox.y1 + maxBox.y2) / 2);
    kit::testing::RunQueued();
    EXPECT_EQ(w->WindowRect(), (kit::Rect{100, 100, 300, 250}));
    kit::Rect closeBox = kit::ClickAreaScreenRect(kit::FindClickArea(f, 1));
    kit::testing::QueueClick((closeBox.x1 + closeBox.x2) / 2, (closeBox.y1 + closeBox.y2) / 2);
    kit::testing::RunQueued();
    EXPECT_FALSE(kit::FrameIsOpen(f));  // and the window is gone with it
}

}  // namespace

namespace {

TEST_F(WidgetsTest, SoundsAreListedOnceInTheNextDump) {
    kit::Beep(2000, 50);
    kit::Sound(440);
    kit::Delay(120);
    kit::NoSound();
    std::string d = kit::testing::Dump();
    EXPECT_NE(d.find("beep 2000 50\nbeep 440 120\n"), std::string::npos) << d;
    EXPECT_EQ(kit::testing::Dump().find("beep"), std::string::npos);
}

}  // namespace
