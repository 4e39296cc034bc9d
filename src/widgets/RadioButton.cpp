#include "widgets/RadioButton.h"

#include <algorithm>

#include "kit/ClickArea.h"
#include "kit/Screen.h"
#include "widgets/Dialog.h"

namespace widgets {

RadioButton::RadioButton(Dialog& owner, const ControlStyle& style, int x0, int y0,
                         std::string_view text, int16_t& variable)
    : DialogControl(owner, style, ControlKind::RadioButton, x0, y0, text, &variable),
      variable_(variable) {}

void RadioButton::Draw() {
    const int w = charWidth;
    const int h = lineHeight;
    kit::SetColour(owner.LineColour());
    kit::DrawEllipseArc(x + w / 2, y + h / 2, 0, 360, w / 2 + 1, h / 2);
    drawCaptionAt(x + 2 * w, y + 2);
    clickArea = kit::DefineMouseClickArea(owner.GetFrame(), frameX(x), frameY(y), frameX(right),
                                          frameY(bottom), kit::kLeftButton, Dialog::ControlClick);
    clickNumber = static_cast<int16_t>(kit::ClickAreaNumber(clickArea));
    DrawDot();
}

void RadioButton::DrawDot() {
    const int w = charWidth;
    const int h = lineHeight;
    const int colour = isChosen() ? owner.LineColour() : owner.BackgroundColour();
    kit::SetColour(colour);
    kit::SetFillStyle(kit::kSolidFill, colour);
    kit::FillEllipse(x + w / 2, y + h / 2, std::max(w / 2 - 2, 0), std::max(h / 2 - 3, 0));
}

void RadioButton::Activate() {
    if (event() == DialogEvent::Focus) return;
    variable_ = groupIndex;
    owner.BeginClientDrawing();
    for (const auto& c : owner.Controls()) {
        if (c->groupNumber == groupNumber && c->kind == ControlKind::RadioButton) {
            static_cast<RadioButton&>(*c).DrawDot();
        }
    }
    owner.EndClientDrawing();
}

}  // namespace widgets
