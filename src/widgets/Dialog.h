#pragma once
// A data-entry window: a toolkit text window that owns an ordered list of
// controls bound to the caller's variables, moves a focus marker between
// them by mouse and keyboard, and reports every activation to the concrete
// dialog through HandleEvent. A dialog is modal unless told otherwise: a
// cover frame under it answers every click outside it (OutsideClick).
//
// A dialog is made with new and ends itself with Close (from HandleEvent,
// typically), which destroys its controls and drops its frames; nothing may
// touch it after that. The bound variables belong to the caller and must
// outlive the dialog.

#include <cstdint>
#include <memory>
#include <string_view>

#include "kit/KitWindow.h"
#include "widgets/DialogControl.h"
#include "widgets/DialogTypes.h"
#include "widgets/ItemList.h"
#include "widgets/TextVariable.h"

namespace kit {
struct BitmapFont;
struct Frame;
}  // namespace kit

namespace widgets {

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
    // Called after each activation of a control; reads event,
    // activatedNumber and the numbers the dialog kept of its controls.
    virtual void HandleEvent() = 0;
    // A click outside a modal dialog: a short beep.
    virtual void OutsideClick();
    using kit::KitWindow::HandleEvent;

    // The dialog font (the window's own font is KitWindow::SetFont).
    void SetFont(const kit::BitmapFont* f) { font = f; }
    void SetFocusColour(uint8_t colour) { focusColour = colour; }
    void SetLabelTextColour(uint8_t colour) { labelTextColour = colour; }
    void SetInputTextColour(uint8_t colour) { inputTextColour = colour; }
    void SetLineColour(uint8_t colour) { lineColour = colour; }
    void SetModal(bool on) { modal = on; }
    int16_t ControlCount() const { return controlCount; }

    void AddLabel(int x, int y, std::string_view text);
    void AddCentredLabel(int y, std::string_view text);
    void AddButton(int x, int y, std::string_view caption);
    void AddCentredButton(int y, std::string_view caption);
    void AddRadioButton(int x, int y, std::string_view caption, int16_t& variable);
    void AddCheckBox(int x, int y, std::string_view caption, bool& variable);
    void AddTextField(int x, int y, std::string_view label, TextVariable variable,
                      uint8_t maxLength);
    void AddIntegerField(int x, int y, std::string_view label, int16_t& variable,
                         uint8_t maxLength);

    // The control with that number (from 1), or null.
    DialogControl* ControlNumber(int number) const;
    DialogControl* Current() const { return current; }
    DialogEvent Event() const { return event; }
    int16_t ActivatedNumber() const { return activatedNumber; }

    // The dotted marker around the current control, in exclusive-or: drawn
    // twice it is gone.
    void DrawFocusMarker();
    // False once the dialog is closed. A callback that runs dispatch steps
    // holds one, since a nested callback may close the dialog meanwhile.
    std::shared_ptr<const bool> LiveToken() const { return live_; }

    ItemList controls;
    DialogControl* current = nullptr;
    int16_t controlCount = 0;
    int16_t activatedNumber = 0;
    const kit::BitmapFont* font = nullptr;
    uint8_t focusColour = 7;
    uint8_t labelTextColour = 0;
    uint8_t inputTextColour = 0;
    uint8_t lineColour = 0;
    int16_t hitClickNumber = 0;
    DialogEvent event = DialogEvent::Focus;
    bool modal = true;
    kit::Frame* coverFrame = nullptr;

    // The toolkit's callbacks of the layer.
    static void ControlClick(kit::Frame* frame, kit::ClickArea* area);
    static void LabelClick(kit::Frame* frame, kit::ClickArea* area);
    static bool FieldAccepts(kit::Frame* frame, kit::ClickArea* area, char c);
    static bool FieldBeginEdit(kit::Frame* frame, kit::ClickArea* area);
    static bool FieldEndEdit(kit::Frame* frame, kit::ClickArea* area);

    // The dialog of a frame (its own, or a cover frame's), or null.
    static Dialog* OfFrame(const kit::Frame* frame);

  protected:
    // Runs the activation of the control whose click number is
    // hitClickNumber, as the mouse and key sources set it up.
    void Dispatch();

  private:
    ControlStyle currentStyle();
    void add(std::unique_ptr<DialogControl> control);
    // The input field that edits with this text input area, when it is the
    // dialog's and the dialog is still live.
    DialogControl* fieldOfArea(const kit::ClickArea* area) const;
    void defineKeyBindings();
    void destroyParts();

    static void CoverClick(kit::Frame* frame, kit::ClickArea* area);
    static void KeyTab(kit::Frame* frame, kit::ClickArea* area);
    static void KeyShiftTab(kit::Frame* frame, kit::ClickArea* area);
    static void KeyEnter(kit::Frame* frame, kit::ClickArea* area);
    static void KeyEscape(kit::Frame* frame, kit::ClickArea* area);
    static void KeyCtrlDel(kit::Frame* frame, kit::ClickArea* area);

    // False from the moment the dialog closes; a dispatch in progress holds
    // a copy to know whether HandleEvent closed it.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

}  // namespace widgets
