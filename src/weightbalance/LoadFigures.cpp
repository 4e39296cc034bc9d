#include "weightbalance/LoadFigures.h"

#include <algorithm>

#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/ShellState.h"

namespace weightbalance {

namespace {

// The box from the dialog's left edge to the chart's right one, in the
// strip under both: two lines of text.
struct Box {
    int x, y, width, height;
    const kit::BitmapFont* font;
};

Box box() {
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    const kit::BitmapFont* font = kit::FontForScreen();
    const int h = kit::FontHeightOf(font);
    const int left = maxX / 16;
    const int right = maxX / 3 + (maxX / 3) * 2 - maxX / 16;
    const int top = maxY - maxY / 8 + std::max(3, h / 2);
    const int height = std::min(2 * h + h / 2 + kit::ShadowWidth(), maxY - top);
    return {left, top, right - left, height, font};
}

}  // namespace

LoadFigures::~LoadFigures() {
    if (kit::FrameIsOpen(frame_)) kit::DropFrame(frame_);
}

void LoadFigures::open() {
    const Box b = box();
    kit::SetBoxFaceColour(kit::kLightGrey);
    frame_ = kit::OpenDialogBox(b.x, b.y, b.width, b.height);
    kit::SetFrameMovable(frame_, false);
    kit::SetBoxFaceColour(kit::kDarkGrey);
    write("CALC: THE WEIGHT, THE CENTRE OF GRAVITY AND THE MOMENT OF THE LOAD", "", kit::kBlack);
}

void LoadFigures::show(const loadsheet::AircraftFigures& figures, const loadsheet::Totals& totals,
                       bool kilograms) {
    const bool within = totals.centreOfGravity && loadsheet::limitsPassed(figures, totals) == 0;
    write(loadsheet::figuresText(figures, totals, kilograms),
          loadsheet::verdictText(figures, totals), within ? kit::kBlue : kit::kRed);
}

void LoadFigures::write(const std::string& figures, const std::string& verdict, int verdictColour) {
    const Box b = box();
    kit::BeginFrameDrawing(frame_);
    const int face = b.width - kit::ShadowWidth() - 1;
    // The shell's font, or a smaller one where the figures would not fit.
    const kit::BitmapFont* font = b.font;
    for (const kit::BitmapFont* smaller : {kit::MiddleFont(), kit::SmallFont()})
        if (kit::TextWidthIn(font, figures) > face - 8 &&
            kit::FontHeightOf(smaller) < kit::FontHeightOf(font))
            font = smaller;
    kit::SelectFont(font);
    const int h = kit::FontHeightOf(font);
    kit::FillSolidRect(2, 2, face - 2, b.height - kit::ShadowWidth() - 2, kit::kLightGrey);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    const int lines = verdict.empty() ? 1 : 2;
    const int y = (b.height - kit::ShadowWidth() - lines * h) / 2;
    kit::SetColour(kit::kBlack);
    kit::WriteText(4, y, figures);
    if (!verdict.empty()) {
        kit::SetColour(verdictColour);
        kit::WriteText(4, y + h, verdict);
    }
    kit::EndFrameDrawing();
}

}  // namespace weightbalance
