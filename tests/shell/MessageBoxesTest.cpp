// The result box, which the lookups and the aircraft chooser fill.

#include <gtest/gtest.h>

#include <string>

#include "kit/Font.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellState.h"

namespace {

std::string during;
uint32_t waited = 0;
void seen(uint32_t ms) {
    during = kit::testing::Dump();
    waited = ms;
}

TEST(ResultBox, ShowsItsLinesCentredOnRedForItsTimeAndGivesTheScreenBack) {
    kit::testing::StartHeadless(640, 480);
    kit::testing::OnDelay(seen);
    kit::FillSolidRect(0, 0, 639, 479, 3);
    std::string before = kit::testing::Dump();
    const kit::DrawingState style = kit::CurrentDrawingState();
    shell::ResultBox box;
    box.lines = {"The aircraft data was not found!",
                 "Please select ADD AN AIRCRAFT to set up an aircraft.", "", "never shown"};
    box.displayMs = 4000;
    uint64_t start = kit::testing::VirtualNow();
    shell::showResultBox(box);
    EXPECT_EQ(waited, 4000u);
    EXPECT_EQ(kit::testing::VirtualNow() - start, 4000u);
    EXPECT_NE(during.find("\"The aircraft data was not found!\""), std::string::npos) << during;
    EXPECT_NE(during.find(" 15 \"Please select ADD AN AIRCRAFT to set up an aircraft.\""),
              std::string::npos);
    EXPECT_EQ(during.find("never shown"), std::string::npos);
    // Centred: the window is a third wider than the wider line.
    int w =
        kit::TextWidthIn(kit::LargeFont(), "Please select ADD AN AIRCRAFT to set up an aircraft.");
    int x1, y1, x2, y2;
    size_t frame = during.rfind("frame ");
    ASSERT_EQ(std::sscanf(during.c_str() + frame, "frame %d %d %d %d", &x1, &y1, &x2, &y2), 4);
    EXPECT_EQ(x2 - x1 + 1, w + w / 3 + 8);
    EXPECT_NEAR((x1 + x2) / 2, 320, 1);
    EXPECT_EQ(kit::testing::Dump(), before);
    EXPECT_TRUE(kit::CurrentDrawingState() == style);  // the box drew in its own
    kit::testing::OnDelay(nullptr);
}

TEST(ShellFonts, TheFontFollowsTheScreenHeight) {
    struct Case {
        int height;
        const kit::BitmapFont* font;
    };
    for (auto c : {Case{250, kit::SmallFont()}, Case{251, kit::MiddleFont()},
                   Case{400, kit::MiddleFont()}, Case{401, kit::LargeFont()}}) {
        kit::testing::StartHeadless(640, c.height);
        EXPECT_EQ(kit::FontForScreen(), c.font) << "MaxY " << c.height - 1;
    }
}

}  // namespace
