#include "widgets/CheckBox.h"

#include "kit/ClickArea.h"
#include "kit/Screen.h"
#include "widgets/Dialog.h"

namespace widgets {

CheckBox::CheckBox(Dialog& owner, const ControlStyle& style, int x0, int y0, std::string_view text,
                   bool& variable)
    : DialogControl(owner, style, ControlKind::CheckBox, x0, y0, text, &variable),
      variable_(variable) {}

void CheckBox::Draw() {
    const int w = charWidth;
    const int h = lineHeight;
    kit::SetColour(owner.LineColour());
    kit::DrawRectangle(x, y, x + w, y + h);
    drawCaptionAt(x + 2 * w, y + 2);
    clickArea = kit::DefineMouseClickArea(owner.GetFrame(), frameX(x), frameY(y), frameX(right),
                                          frameY(bottom), kit::kLeftButton, Dialog::ControlClick);
    clickNumber = static_cast<int16_t>(kit::ClickAreaNumber(clickArea));
    DrawMark();
}

void CheckBox::DrawMark() {
    const int w = charWidth;
    const int h = lineHeight;
    if (variable_) {
        kit::SetColour(owner.LineColour());
        kit::DrawLine(x, y, x + w, y + h);
        kit::DrawLine(x, y + h, x + w, y);
    } else {
        kit::FillSolidRect(x + 1, y + 1, x + w - 1, y + h - 1, owner.BackgroundColour());
    }
}

void CheckBox::Activate() {
    if (event() == DialogEvent::Focus) return;
    variable_ = !variable_;
    owner.BeginClientDrawing();
    DrawMark();
    owner.EndClientDrawing();
}

}  // namespace widgets
