#include "widgets/DialogControl.h"

#include <utility>

#include "kit/Font.h"
#include "kit/Screen.h"
#include "widgets/Dialog.h"

namespace widgets {

DialogControl::DialogControl(Dialog& dialog, const ControlStyle& style, ControlKind k, int x0,
                             int y0, std::string_view text, const void* variable)
    : owner(dialog), variable_(variable) {
    x = static_cast<int16_t>(x0);
    y = static_cast<int16_t>(y0);
    kind = k;
    caption = std::string(text);
    inputTextColour = style.inputTextColour;
    labelTextColour = style.labelTextColour;
    charWidth = style.charWidth;
    lineHeight = style.lineHeight;
    const int w = charWidth;
    const int n = static_cast<int>(caption.size());
    right = static_cast<int16_t>(x + (n + 1) * w + 2);
    bottom = static_cast<int16_t>(y + lineHeight);
    focusRect = {static_cast<int16_t>(x - w / 2), static_cast<int16_t>(y - 2),
                 static_cast<int16_t>(right + w / 2), static_cast<int16_t>(bottom + 2)};
}

int DialogControl::frameX(int clientX) const {
    return owner.ClientToFrameX(clientX);
}
int DialogControl::frameY(int clientY) const {
    return owner.ClientToFrameY(clientY);
}

void DialogControl::drawCaptionAt(int atX, int atY) const {
    kit::SetColour(labelTextColour);
    kit::WriteStyledText(atX, atY, caption);
}

DialogEvent DialogControl::event() const {
    return owner.Event();
}

void DialogControl::cancelPress() {
    owner.event_ = DialogEvent::PressCancelled;
}

bool DialogControl::hasFocus() const {
    return owner.Current() == this;
}

DialogControl& DialogControl::onActivate(Action action) {
    activateAction_ = std::move(action);
    return *this;
}

DialogControl& DialogControl::onFocus(Action action) {
    focusAction_ = std::move(action);
    return *this;
}

bool DialogControl::pressedBy(DialogEvent e) const {
    if (kind == ControlKind::TextField || kind == ControlKind::IntegerField)
        return e == DialogEvent::Enter;
    return e == DialogEvent::Click || e == DialogEvent::Enter;
}

Action DialogControl::actionFor(DialogEvent e) const {
    if (e == DialogEvent::Focus) return focusAction_;
    return pressedBy(e) ? activateAction_ : Action{};
}

kit::LifeWatch DialogControl::watchDialog() const {
    return owner.Watch();
}

}  // namespace widgets
