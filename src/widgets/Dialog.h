#pragma once
// A data-entry window: a toolkit text window that owns an ordered list of
// controls bound to the caller's variables, moves a focus marker between
// them by mouse and keyboard, and runs what the screen gave each control to
// do when it is used (onActivate, onFocus) and what Esc does (onEscape).
// A dialog is modal unless told otherwise: a cover frame under it answers
// every click outside it (OutsideClick).
//
// A dialog is made with new and ends itself with Close (from an action,
// typically), which destroys its controls and drops its frames; nothing may
// touch it after that. The bound variables belong to the caller and must
// outlive the dialog.
//
//   class FuelDialog : public widgets::Dialog {
//     public:
//       FuelDialog(Values& v) : Dialog(0, 0, 100, 100) {
//           CentreWindow(300, 120);
//           add<widgets::IntegerField>(10, 10, "Litres : ", v.litres, 4);
//           AddCentredButton(60, "OK").onActivate([this] { Close(); });
//           onEscape([this] { Close(); });
//       }
//   };
//   (new FuelDialog(values))->Show();

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/Lifetime.h"
#include "kit/TextWindow.h"
#include "widgets/DialogControl.h"
#include "widgets/DialogTypes.h"
#include "widgets/TextVariable.h"

namespace kit {
struct BitmapFont;
struct Frame;
}  // namespace kit

namespace widgets {

class CheckBox;
class IntegerField;
class Label;
class PushButton;
class RadioButton;
class TextField;

class Dialog : public kit::TextWindow {
  public:
    // Init: the window on that screen rectangle, fixed in place, no
    // minimise, maximise or resizing, with the defaults below.
    Dialog(int x1, int y1, int x2, int y2);
    ~Dialog() override;

    // Drops the cover frame and the window, and destroys every control.
    void Done() override;
    // Draws the dialog and makes it live: cover frame, window, controls,
    // focus on the first focusable control, key bindings.
    void Show() override;
    // What Esc does, wherever the focus is; the focused control's own
    // action does not run then.
    void onEscape(Action action) { escapeAction_ = std::move(action); }
    // Called after each activation of a control, after its action: the old
    // way of acting, by Event() and ActivatedNumber(), for the screens that
    // still tell their controls apart by number.
    virtual void HandleEvent() {}
    // A click outside a modal dialog: a short beep.
    virtual void OutsideClick();
    using kit::KitWindow::HandleEvent;

    // Adds a control: T(*this, style, args...) with the style measured in
    // the dialog font, appended, numbered and grouped, and made current.
    // Every kind is added so, a new kind too:
    //   auto& name = add<TextField>(10, 20, "Name : ", record.name, 20);
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<DialogControl, T>, "a dialog holds controls");
        const ControlStyle style = newControlStyle();
        auto control = std::make_unique<T>(*this, style, std::forward<Args>(args)...);
        T& added = *control;
        append(std::move(control));
        return added;
    }
    // The adds of the six kinds by their old names; the centred ones place
    // the control in the middle of the window.
    Label& AddLabel(int x, int y, std::string_view text);
    Label& AddCentredLabel(int y, std::string_view text);
    PushButton& AddButton(int x, int y, std::string_view caption);
    PushButton& AddCentredButton(int y, std::string_view caption);
    RadioButton& AddRadioButton(int x, int y, std::string_view caption, int16_t& variable);
    CheckBox& AddCheckBox(int x, int y, std::string_view caption, bool& variable);
    TextField& AddTextField(int x, int y, std::string_view label, TextVariable variable,
                            uint8_t maxLength);
    IntegerField& AddIntegerField(int x, int y, std::string_view label, int16_t& variable,
                                  uint8_t maxLength);

    // The dialog font (the window's own font is KitWindow::SetFont).
    void SetFont(const kit::BitmapFont* f) { font_ = f; }
    const kit::BitmapFont* DialogFont() const { return font_; }
    void SetFocusColour(uint8_t colour) { focusColour_ = colour; }
    void SetLabelTextColour(uint8_t colour) { labelTextColour_ = colour; }
    void SetInputTextColour(uint8_t colour) { inputTextColour_ = colour; }
    void SetLineColour(uint8_t colour) { lineColour_ = colour; }
    uint8_t LineColour() const { return lineColour_; }
    void SetModal(bool on) { modal_ = on; }

    // The controls in order of addition; their count is the number of the
    // newest.
    const ControlList& Controls() const { return controls_; }
    int16_t ControlCount() const { return static_cast<int16_t>(controls_.size()); }
    // The control with that number (from 1), or null.
    DialogControl* ControlNumber(int number) const;
    DialogControl* Current() const { return current_; }
    DialogEvent Event() const { return event_; }
    // The number of the control last activated: the old way of telling
    // controls apart in HandleEvent; a control's own action needs none.
    int16_t ActivatedNumber() const { return activatedNumber_; }

    // Runs an activation of the control as a click or key on it does: the
    // focus moves there, the control acts, its action and HandleEvent run. For kinds
    // whose own areas the dialog does not know (a pick list's rows).
    void ActivateControl(DialogControl& control, DialogEvent event);
    // The dotted marker around the current control, in exclusive-or: drawn
    // twice it is gone.
    void DrawFocusMarker();
    // Gone once the dialog is closed. A callback that runs dispatch steps
    // takes one first, since a nested callback may close the dialog.
    kit::LifeWatch Watch() const { return life_.Watch(); }

    // The toolkit's callbacks of the layer, for controls defining areas.
    static void ControlClick(kit::Frame* frame, kit::ClickArea* area);
    static void LabelClick(kit::Frame* frame, kit::ClickArea* area);
    static bool FieldAccepts(kit::Frame* frame, kit::ClickArea* area, char c);
    static bool FieldBeginEdit(kit::Frame* frame, kit::ClickArea* area);
    static bool FieldEndEdit(kit::Frame* frame, kit::ClickArea* area);

    // The dialog of a frame (its own, or a cover frame's), or null.
    static Dialog* OfFrame(const kit::Frame* frame);

  private:
    friend class DialogControl;  // cancelPress

    // Selects the dialog font and measures it with the colours of now.
    ControlStyle newControlStyle();
    void append(std::unique_ptr<DialogControl> control);
    // The activation of `target`: marker, Activate, the action of the
    // event (onEscape, or the control's), HandleEvent, and the press let
    // end while it stays on the target.
    void dispatch(DialogControl* target, DialogEvent event);
    // The control whose click areas carry that number, or null.
    DialogControl* controlOfClick(int clickNumber) const;
    // The input field that edits with this text input area, when the dialog
    // is still live.
    DialogControl* fieldOfArea(const kit::ClickArea* area) const;
    void defineKeyBindings();
    void destroyParts();

    static void CoverClick(kit::Frame* frame, kit::ClickArea* area);
    static void KeyTab(kit::Frame* frame, kit::ClickArea* area);
    static void KeyShiftTab(kit::Frame* frame, kit::ClickArea* area);
    static void KeyEnter(kit::Frame* frame, kit::ClickArea* area);
    static void KeyEscape(kit::Frame* frame, kit::ClickArea* area);
    static void KeyToCurrent(kit::Frame* frame, kit::ClickArea* area);

    ControlList controls_;
    DialogControl* current_ = nullptr;
    int16_t activatedNumber_ = 0;
    const kit::BitmapFont* font_ = nullptr;
    uint8_t focusColour_ = 7;
    uint8_t labelTextColour_ = 0;
    uint8_t inputTextColour_ = 0;
    uint8_t lineColour_ = 0;
    DialogEvent event_ = DialogEvent::Focus;
    Action escapeAction_;
    bool modal_ = true;
    kit::Frame* coverFrame_ = nullptr;
    // While Show draws the controls: a field's text input area calls its
    // notices before the field knows the area.
    bool drawingControls_ = false;
    // Ends when the dialog closes.
    kit::Lifetime life_;
};

}  // namespace widgets
