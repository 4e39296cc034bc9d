#include "widgets/PushButton.h"

#include "kit/ClickArea.h"
#include "kit/Events.h"
#include "kit/Frame.h"
#include "kit/Keys.h"
#include "widgets/Dialog.h"

namespace widgets {

namespace {
// The caption's place from the button's corner.
constexpr int kCaptionX = 12;
constexpr int kCaptionY = 6;
}  // namespace

PushButton::PushButton(Dialog& owner, const ControlStyle& style, int x0, int y0,
                       std::string_view text)
    : Label(owner, style, ControlKind::PushButton, x0, y0, text, nullptr) {
    focusRect = {static_cast<int16_t>(x - 4), static_cast<int16_t>(y - 2),
                 static_cast<int16_t>(right + 4), static_cast<int16_t>(bottom + 1)};
}

void PushButton::Draw() {
    kit::Frame* frame = owner.GetFrame();
    clickArea = kit::DrawLabelledButton(frame, frameX(x - 8), frameY(y - 5), frameX(right + 8),
                                        frameY(bottom + 5), kCaptionX, kCaptionY, caption,
                                        Dialog::ControlClick);
    clickNumber = static_cast<int16_t>(kit::ClickAreaNumber(clickArea));
}

void PushButton::Activate() {
    const DialogEvent e = event();
    if (e != DialogEvent::Click && e != DialogEvent::Enter) return;
    kit::Frame* frame = owner.GetFrame();
    // The button's face is drawn again while it is pressed, which would wipe
    // the exclusive-or marker: take it off first and put it back after.
    const bool marked = hasFocus();
    if (marked) owner.DrawFocusMarker();
    // Keys and clicks dispatched while the button is held may close the
    // dialog, and this button with it.
    const kit::LifeWatch live = watchDialog();
    if (e == DialogEvent::Click) {
        const bool released = kit::TrackButtonPress(frame, clickArea);
        if (!live.Alive()) return;
        if (released) {
            kit::DrawButtonUp(frame, clickArea);
        } else {
            cancelPress();
        }
    } else {
        // Enter presses the button wherever the pointer is, shows it pressed
        // while the key is held, and always completes.
        kit::DrawButtonDown(frame, clickArea);
        kit::WaitForKeyRelease(kit::kScanEnter);
        if (!live.Alive()) return;
        kit::WaitForRelease();
        if (!live.Alive()) return;
        kit::DrawButtonUp(frame, clickArea);
    }
    if (marked) owner.DrawFocusMarker();
}

}  // namespace widgets
