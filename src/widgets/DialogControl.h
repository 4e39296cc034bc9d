#pragma once
// The base of every control of a dialog. A control knows its place in the
// dialog's client area, its caption and, for the kinds that have one, the
// caller's variable it is bound to. Its virtual operations, in order: Done
// (the destructor), Activate, Draw, AcceptsChar and Transfer (the last two
// mean something for input fields only), then Key and TextArea.
//
// A new kind of control derives from DialogControl (or one of its kinds)
// with a constructor that begins (Dialog&, const ControlStyle&, ...): the
// dialog makes it with Dialog::add<Kind>(...) and needs no change.
//
// A control carries what the screen wants done when it is used:
//   AddButton(10, 80, "OK").onActivate([this] { save(); });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Geometry.h"
#include "kit/Lifetime.h"
#include "widgets/DialogTypes.h"

namespace kit {
struct ClickArea;
}

namespace widgets {

class Dialog;

// What a screen does when a control is used, or Esc is pressed.
using Action = std::function<void()>;

// What a control takes from its dialog when it is made: the measures of the
// dialog font and the text colours of the moment.
struct ControlStyle {
    uint8_t charWidth = 8;   // width of "w"
    uint8_t lineHeight = 8;  // font height
    uint8_t labelTextColour = 0;
    uint8_t inputTextColour = 0;
};

class DialogControl {
  public:
    DialogControl(const DialogControl&) = delete;
    DialogControl& operator=(const DialogControl&) = delete;
    virtual ~DialogControl() = default;
    // Acts on the dialog's event (Click, Focus, Enter, Escape).
    virtual void Activate() {}
    virtual void Draw() {}
    virtual bool AcceptsChar(char) { return false; }
    virtual void Transfer(TransferCode) {}
    // A key that the dialog passes to the control with the focus: Ctrl+Del,
    // Up, Down, PgUp, PgDn, Home, End (kit::MakeKeyCode). No HandleEvent
    // follows.
    virtual void Key(uint16_t) {}
    // The text input area that edits the control (input fields), or null.
    virtual kit::ClickArea* TextArea() const { return nullptr; }

    // The bound variable's address, for grouping; null for labels and buttons.
    const void* variableAddress() const { return variable_; }

    // What the control does once it has acted on a press: a click released
    // over it or Enter on it, and for an input field Enter only (a click in
    // its box places the cursor). It runs before the dialog's HandleEvent,
    // and may close the dialog.
    DialogControl& onActivate(Action action);
    // What it does when the focus comes to it: Tab, Shift+Tab, a click on a
    // field's label.
    DialogControl& onFocus(Action action);
    // Whether the event presses the control, so that onActivate runs.
    bool pressedBy(DialogEvent event) const;
    // The action the event runs on this control, if any (a copy: running it
    // may destroy the control).
    Action actionFor(DialogEvent event) const;

    int16_t x = 0, y = 0;
    int16_t right = 0, bottom = 0;
    kit::Rect focusRect{0, 0, 0, 0};
    bool focusable = true;
    ControlKind kind = ControlKind::Control;
    std::string caption;
    uint8_t inputTextColour = 0;
    uint8_t labelTextColour = 0;
    uint8_t maxLength = 0;
    uint8_t charWidth = 8;
    uint8_t lineHeight = 8;
    int16_t clickNumber = kNoClickNumber;
    kit::ClickArea* clickArea = nullptr;
    int16_t number = 0;
    int16_t groupIndex = 0;
    int16_t groupNumber = 0;

  protected:
    DialogControl(Dialog& owner, const ControlStyle& style, ControlKind kind, int x, int y,
                  std::string_view caption, const void* variable);

    // Client coordinates to the dialog frame's, where click areas live.
    int frameX(int clientX) const;
    int frameY(int clientY) const;
    // The caption at a client position in the label colour.
    void drawCaptionAt(int atX, int atY) const;
    // The event being dispatched. cancelPress makes it PressCancelled: the
    // press ended outside the control, and HandleEvent is not called.
    DialogEvent event() const;
    void cancelPress();
    bool hasFocus() const;
    // Gone once the dialog closes (and its controls with it).
    kit::LifeWatch watchDialog() const;

    Dialog& owner;

  private:
    const void* variable_;
    Action activateAction_;
    Action focusAction_;
};

// A dialog's controls, in order of addition.
using ControlList = std::vector<std::unique_ptr<DialogControl>>;

}  // namespace widgets
