// Drawing, fonts and what the dump says of texts.

#include <gtest/gtest.h>

#include <string>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::StartHeadless(); }
    int pixel(int x, int y) { return kit::ScreenPixels()[y * kit::ScreenWidth() + x]; }
};

// A drawing state unlike the one the toolkit starts with.
void setUnusualDrawingState() {
    kit::SetViewPort(30, 40, 600, 400, false);
    kit::SetColour(kit::kMagenta);
    kit::SetFillStyle(kit::kEmptyFill, kit::kGreen);
    kit::SetLineStyle(kit::kDottedLine, 3);
    kit::SetWriteMode(kit::kXorMode);
    kit::SetBoxFaceColour(kit::kCyan);
    kit::SelectFont(kit::SmallFont());
    kit::SetProportional(false);
    kit::SetTextJustify(kit::kJustifyRight, kit::kJustifyBottom);
    kit::SetMarkedControls(false);
    kit::SetOtherFont(kit::MiddleFont());
    kit::SetMarkedTabWidth(20);
}

void closeWindow(kit::KitWindow* w) {
    w->Close();
}

TEST_F(DrawingTest, HelpersThatDrawInTheirOwnStyleLeaveTheDrawingStateAsTheyFoundIt) {
    struct Case {
        const char* name;
        void (*draw)();
    } cases[] = {
        {"button",
         [] {
             kit::Frame* f = kit::OpenFrame(10, 10, 200, 100);
             kit::ClickArea* b = kit::DrawLabelledButton(f, 5, 5, 90, 30, 8, 6, "OK", nullptr);
             kit::DrawButtonDown(f, b);
             kit::HighlightClickAreas(f);
             kit::DropFrame(f);
         }},
        {"dialog box", [] { kit::DropFrame(kit::OpenDialogBox(50, 50, 200, 100)); }},
        {"window",
         [] {
             auto* w = new kit::TextWindow(80, 80, 400, 300);
             w->SetTitle("CONVERSION");
             w->SetPaintProc(kit::StandardPaint);
             w->Show();
             w->SetTextColours(kit::kYellow, kit::kBlue);
             w->WriteAt(2, 2, "NM 12");
             closeWindow(w);
         }},
        {"outline", [] { kit::DrawDottedXorRectangle(5, 5, 50, 50, kit::kWhite); }},
        {"stroked text", [] { kit::WriteStrokedText(100, 100, "CHART", 4, kit::kVertical); }},
        {"option menu",
         [] {
             kit::OptionMenu* m = kit::CreateOptionMenu(kit::LargeFont());
             kit::AddOptionEntry(m, "KJFK", false, kit::NullAction);
             kit::DropOptionMenu(m);
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        setUnusualDrawingState();
        const kit::DrawingState before = kit::CurrentDrawingState();
        c.draw();
        EXPECT_TRUE(kit::CurrentDrawingState() == before) << c.name;
    }
}

TEST_F(DrawingTest, TheFontsHaveTheHeightsThatLayoutsUse) {
    EXPECT_EQ(kit::FontHeightOf(kit::SmallFont()), 6);
    EXPECT_EQ(kit::FontHeightOf(kit::MiddleFont()), 8);
    EXPECT_EQ(kit::FontHeightOf(kit::LargeFont()), 12);
    EXPECT_EQ(kit::FontHeightOf(kit::TitleFont()), 19);
    kit::SelectFont(kit::LargeFont());
    EXPECT_LT(kit::CharWidth('i'), kit::CharWidth('W'));
    kit::SetProportional(false);
    EXPECT_EQ(kit::CharWidth('i'), kit::CharWidth('W'));
    EXPECT_EQ(kit::TextWidth("iiii"), 4 * kit::CharWidth('W'));
    kit::SetProportional(true);
}

TEST_F(DrawingTest, ExclusiveOrDottedRectangleDrawnTwiceGivesThePixelsBack) {
    kit::FillSolidRect(0, 0, 100, 100, 9);
    kit::SetViewPort(10, 10, 200, 200, true);
    kit::SetColour(7);
    kit::SetWriteMode(kit::kXorMode);
    kit::SetLineStyle(kit::kDottedLine);
    kit::DrawRectangle(5, 5, 50, 40);
    EXPECT_EQ(pixel(15, 15), 9 ^ 7);
    EXPECT_EQ(pixel(16, 15), 9);  // dotted
    kit::DrawRectangle(5, 5, 50, 40);
    EXPECT_EQ(pixel(15, 15), 9);
    for (int x = 15; x <= 60; ++x) EXPECT_EQ(pixel(x, 50), 9) << x;
    kit::SetWriteMode(kit::kCopyMode);
    kit::SetLineStyle(kit::kSolidLine);
}

TEST_F(DrawingTest, TheViewPortMovesTheOriginAndClips) {
    kit::SetViewPort(100, 100, 109, 109, true);
    kit::FillSolidRect(-50, -50, 50, 50, 4);
    EXPECT_EQ(pixel(100, 100), 4);
    EXPECT_EQ(pixel(109, 109), 4);
    EXPECT_EQ(pixel(110, 105), 0);
    EXPECT_EQ(pixel(99, 105), 0);
}

TEST_F(DrawingTest, FloodFillStopsAtTheBorderColour) {
    kit::SetColour(1);
    kit::DrawRectangle(10, 10, 60, 40);
    kit::SetFillStyle(kit::kSolidFill, 14);
    kit::FloodFill(30, 30, 1);
    EXPECT_EQ(pixel(11, 11), 14);
    EXPECT_EQ(pixel(59, 39), 14);
    EXPECT_EQ(pixel(10, 20), 1);
    EXPECT_EQ(pixel(9, 20), 0);
    EXPECT_EQ(pixel(61, 20), 0);
}

TEST_F(DrawingTest, AFilledEllipseIsOutlinedInTheDrawingColour) {
    kit::SetColour(0);
    kit::FillSolidRect(0, 0, 50, 50, 4);
    kit::SetFillStyle(kit::kSolidFill, 15);
    kit::FillEllipse(25, 25, 3, 3);
    EXPECT_EQ(pixel(25, 25), 15);
    EXPECT_EQ(pixel(28, 25), 0);
    EXPECT_EQ(pixel(25, 22), 0);
    EXPECT_EQ(pixel(29, 25), 4);
}

TEST_F(DrawingTest, ScrollingMovesTheRectangleAndItsTexts) {
    kit::Frame* f = kit::OpenFrame(0, 0, 200, 100);
    kit::SelectFont(kit::LargeFont());
    kit::SetColour(15);
    kit::WriteText(10, 30, "ROW");
    kit::ScrollRectUp(0, 0, 200, 100, 15);
    std::string d = kit::testing::Dump();
    EXPECT_NE(d.find("text 10 15 15 \"ROW\""), std::string::npos) << d;
    kit::ScrollRectUp(0, 0, 200, 100, 20);  // scrolled out: gone
    EXPECT_EQ(kit::testing::Dump().find("\"ROW\""), std::string::npos);
    kit::DropFrame(f);
}

TEST_F(DrawingTest, TheDumpListsTextsUntilAFillCoversThemOrTheirFrameGoes) {
    kit::SelectFont(kit::LargeFont());
    kit::Frame* f = kit::OpenFrame(100, 100, 300, 200);
    kit::SetColour(14);
    kit::WriteText(110, 110, "PROMPT");
    kit::SetColour(8);
    kit::WriteText(110, 110, "PROMPT");  // erased by writing it again: listed twice
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    kit::SetColour(15);
    kit::WriteText(200, 150, "CENTRED");
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    int w = kit::TextWidth("CENTRED");
    std::string d = kit::testing::Dump();
    EXPECT_NE(d.find("frame 100 100 300 200\n  text 110 110 14 \"PROMPT\"\n  text 110 110 8 "
                     "\"PROMPT\"\n  text " +
                     std::to_string(200 - w / 2) + " 150 15 \"CENTRED\"\n"),
              std::string::npos)
        << d;
    kit::FillSolidRect(105, 105, 290, 130, 8);
    d = kit::testing::Dump();
    EXPECT_EQ(d.find("PROMPT"), std::string::npos);
    EXPECT_NE(d.find("CENTRED"), std::string::npos);
    kit::DropFrame(f);
    EXPECT_EQ(kit::testing::Dump().find("CENTRED"), std::string::npos);
}

TEST_F(DrawingTest, MarkedTextHidesItsControlsAndKeepsToItsWidth) {
    kit::SelectFont(kit::LargeFont());
    kit::SetColour(15);
    int w = kit::TextWidth("AB");
    kit::WriteMarkedText(10, 10, "~A~B|C", w + kit::TextWidth("C") / 2);
    std::string d = kit::testing::Dump();
    EXPECT_NE(d.find("text 10 10 15 \"AB\""), std::string::npos) << d;
    EXPECT_EQ(kit::MarkedTextWidth("A|B"), 64 + kit::TextWidth("B"));
    kit::SetMarkedControls(false);
    kit::FillSolidRect(0, 0, 300, 100, 0);
    kit::WriteMarkedText(10, 10, "{X}");
    EXPECT_NE(kit::testing::Dump().find("\"{X}\""), std::string::npos);
    kit::SetMarkedControls(true);
}

TEST_F(DrawingTest, StrokedTextRunsUpwardsWhenVertical) {
    // Whole and fractional sizes; a width scale condenses along the writing
    // only.
    const struct { double size, widthScale; } cases[] = {{5, 1.0}, {4.5, 0.6}};
    for (const auto& c : cases) {
        kit::FillSolidRect(0, 0, 639, 479, 0);
        kit::SetColour(15);
        kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyCentre);
        kit::WriteStrokedText(100, 240, "WEIGHT", c.size, kit::kVertical, c.widthScale);
        kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
        int length = kit::StrokedTextWidth("WEIGHT", c.size, c.widthScale);
        int top = 480, bottom = 0, left = 640, right = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixel(x, y) == 15) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        EXPECT_NEAR(bottom - top, length, 4) << c.size;
        EXPECT_NEAR((top + bottom) / 2, 240, 3) << c.size;
        EXPECT_GE(left, 100);
        EXPECT_LE(right - left, kit::StrokedTextHeight(c.size) + 1) << c.size;
    }
    EXPECT_NEAR(kit::StrokedTextWidth("WEIGHT", 4.5, 0.6),
                0.6 * kit::StrokedTextWidth("WEIGHT", 4.5), 1);
    EXPECT_LT(kit::StrokedTextHeight(4), kit::StrokedTextHeight(4.5));
    EXPECT_LT(kit::StrokedTextHeight(4.5), kit::StrokedTextHeight(5));
}

}  // namespace
