// Frames give back exactly the pixels beneath them, in any order of
// dropping, and their user data dies with them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

std::vector<uint8_t> screen() {
    const uint8_t* p = kit::ScreenPixels();
    return {p, p + kit::ScreenWidth() * kit::ScreenHeight()};
}

// A background that shows any misplaced pixel.
void paintPattern() {
    for (int y = 0; y <= kit::ScreenMaxY(); ++y)
        for (int x = 0; x <= kit::ScreenMaxX(); ++x) kit::PutPixel(x, y, (x * 7 + y * 3) % 16);
}

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::StartHeadless(320, 200); }
};

TEST_F(FrameTest, OverlappingFramesDroppedInAnyOrderGiveBackTheScreen) {
    const std::array<kit::Rect, 3> rects = {kit::Rect{10, 10, 120, 90}, kit::Rect{60, 40, 200, 150},
                                            kit::Rect{100, 5, 310, 60}};
    std::array<int, 3> order = {0, 1, 2};
    do {
        kit::testing::StartHeadless(320, 200);
        paintPattern();
        auto before = screen();
        std::array<kit::Frame*, 3> frames;
        std::vector<std::vector<uint8_t>> stages;  // the screen before each open
        for (int i = 0; i < 3; ++i) {
            stages.push_back(screen());
            const kit::Rect& r = rects[i];
            frames[i] = kit::OpenFrame(r.x1, r.y1, r.x2, r.y2);
            kit::FillSolidRect(r.x1, r.y1, r.x2, r.y2, 1 + i);
            kit::SetColour(12 + i);
            kit::DrawLine(r.x1, r.y1, r.x2, r.y2);
        }
        // Dropping the top frame first gives the screen of before it.
        for (int i : order) kit::DropFrame(frames[i]);
        EXPECT_EQ(screen(), before) << "drop order " << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(FrameTest, DroppingTheTopFrameGivesBackTheScreenOfJustBefore) {
    paintPattern();
    kit::Frame* a = kit::OpenFrame(0, 0, 100, 100);
    kit::FillSolidRect(0, 0, 100, 100, 4);
    auto withA = screen();
    kit::Frame* b = kit::OpenDialogBox(50, 50, 100, 60);
    kit::DropFrame(b);
    EXPECT_EQ(screen(), withA);
    kit::DropFrame(a);
}

int terminations = 0;
void countTermination(kit::Frame*, void* data) {
    ++terminations;
    ++*static_cast<int*>(data);
}

TEST_F(FrameTest, UserDataIsFoundThroughTheParentAndEndsWithTheFrame) {
    int payload = 0;
    kit::Frame* dialog = kit::OpenFrame(10, 10, 100, 100);
    kit::Frame* cover = kit::OpenCoverFrame(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY());
    kit::AttachFrameData(dialog, 0xA005, &payload, countTermination);
    EXPECT_EQ(kit::FindFrameData(cover, 0xA005), nullptr);
    kit::SetFrameParent(cover, dialog);
    EXPECT_EQ(kit::FindFrameData(cover, 0xA005), &payload);
    EXPECT_EQ(kit::FindFrameData(dialog, 0xA006), nullptr);
    terminations = 0;
    kit::DropFrame(dialog);
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(payload, 1);
    EXPECT_FALSE(kit::FrameIsOpen(dialog));
    EXPECT_EQ(kit::FindFrameData(cover, 0xA005), nullptr);
    kit::DropFrame(cover);
}

kit::LifeWatch watched;
bool aliveWhenTerminated = true;
void noteWatch(kit::Frame*, void*) {
    aliveWhenTerminated = watched.Alive();
}

TEST_F(FrameTest, AWatchSaysAFrameIsGoneFromTheStartOfItsDrop) {
    kit::Frame* f = kit::OpenFrame(10, 10, 50, 50);
    watched = kit::WatchFrame(f);
    EXPECT_TRUE(watched.Alive());
    kit::AttachFrameData(f, 7, nullptr, noteWatch);
    kit::DropFrame(f);
    EXPECT_FALSE(aliveWhenTerminated);  // its termination procedures see it gone
    EXPECT_FALSE(watched.Alive());
    EXPECT_FALSE(kit::LifeWatch().Alive());  // a watch of nothing
}

TEST_F(FrameTest, RemovedDataDoesNotRunItsTermination) {
    int payload = 0;
    kit::Frame* f = kit::OpenFrame(10, 10, 50, 50);
    kit::AttachFrameData(f, 7, &payload, countTermination);
    EXPECT_TRUE(kit::RemoveFrameData(f, 7));
    EXPECT_FALSE(kit::RemoveFrameData(f, 7));
    terminations = 0;
    kit::DropFrame(f);
    EXPECT_EQ(terminations, 0);
}

TEST_F(FrameTest, DialogBoxesAreKeptOnTheScreen) {
    kit::Frame* f = kit::OpenDialogBox(300, 190, 60, 40);
    EXPECT_EQ(kit::FrameRect(f), (kit::Rect{259, 159, 319, 199}));
    kit::DropFrame(f);
}

using FrameDeathTest = FrameTest;

TEST_F(FrameDeathTest, AFrameOffTheScreenOrAClickAreaOnADroppedFrameIsFatal) {
    EXPECT_EXIT(kit::OpenFrame(-5, 0, 10, 10), ::testing::ExitedWithCode(201),
                "Program aborted. Frame outside the screen\n  Return Error code \\[00C9-201\\]");
    kit::Frame* f = kit::OpenFrame(0, 0, 10, 10);
    kit::DropFrame(f);
    EXPECT_EXIT(kit::DefineMouseClickArea(f, 0, 0, 5, 5, kit::kLeftButton, kit::NullAction),
                ::testing::ExitedWithCode(200), "Program aborted. .*frame not open");
}

TEST(KitFatalErrorDeathTest, ReportsTheCodeInHexadecimalAndDecimal) {
    EXPECT_EXIT(kit::KitFatalError(540, "Pick Item not found"),
                ::testing::ExitedWithCode(540 & 0xFF),
                "^Program aborted. Pick Item not found\n  Return Error code \\[021C-540\\]\n$");
}

}  // namespace
