#include "widgets/InputField.h"

#include "kit/ClickArea.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/TextInput.h"
#include "widgets/Dialog.h"

namespace widgets {

InputField::InputField(Dialog& owner, const ControlStyle& style, ControlKind k, int x0, int y0,
                       std::string_view label, const void* variable, uint8_t length)
    : DialogControl(owner, style, k, x0, y0, label, variable) {
    focusRect.x2 = static_cast<int16_t>(focusRect.x2 - 2 * charWidth);
    maxLength = length;
    editBuffer.reserve(maxLength);
}

void InputField::setBuffer(std::string_view text) {
    editBuffer.assign(text.substr(0, maxLength));
}

int InputField::boxLeft() const {
    return x + charWidth * static_cast<int>(caption.size()) + 5;
}

void InputField::Draw() {
    const int w = charWidth;
    const int h = lineHeight;
    drawCaptionAt(x, y);
    const int left = boxLeft();
    const int boxRight = left + w * (maxLength + 1);
    kit::SetColour(owner.LineColour());
    kit::DrawRectangle(left, y - 2, boxRight, y + h + 2);

    kit::Frame* frame = owner.GetFrame();
    kit::TextInputOptions options;
    options.maxLength = maxLength;
    options.textColour = inputTextColour;
    options.background = owner.BackgroundColour();
    options.font = owner.DialogFont();
    options.proportional = true;
    options.text = &editBuffer;
    options.startsChosen = startsChosen;
    options.callbacks.accepts = Dialog::FieldAccepts;
    options.callbacks.beginEdit = Dialog::FieldBeginEdit;
    options.callbacks.endEdit = Dialog::FieldEndEdit;
    options.callbacks.clicked = Dialog::ControlClick;
    editArea = kit::DefineTextInputArea(frame, frameX(left + 2), frameY(y), frameX(boxRight - 2),
                                        frameY(y + h), options);
    // The label's area takes the same number as the box, so that both reach
    // this control.
    kit::StepBackClickAreaNumber(frame);
    clickArea = kit::DefineMouseClickArea(frame, frameX(x), frameY(y), frameX(right),
                                          frameY(bottom), kit::kLeftButton, Dialog::LabelClick);
    clickNumber = static_cast<int16_t>(kit::ClickAreaNumber(clickArea));
}

void InputField::Activate() {
    const DialogEvent e = event();
    if (e != DialogEvent::Focus && e != DialogEvent::Enter) return;
    kit::PlaceEditCursor(editArea, static_cast<int>(editBuffer.size()));
}

void InputField::Key(uint16_t keyCode) {
    if (keyCode != kit::MakeKeyCode(kit::kCtrl, kit::kScanDel)) return;
    // Editing starts first, so that its begin-edit does not refill the
    // buffer that is being emptied.
    kit::PlaceEditCursor(editArea, 1);
    Transfer(TransferCode::Clear);
    owner.BeginClientDrawing();
    kit::RedrawTextInput(editArea);
    owner.EndClientDrawing();
    kit::PlaceEditCursor(editArea, 1);
}

}  // namespace widgets
