#include "widgets/Dialog.h"

#include "kit/ClickArea.h"
#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "kit/TextInput.h"
#include "widgets/CheckBox.h"
#include "widgets/ControlOrder.h"
#include "widgets/InputField.h"
#include "widgets/IntegerField.h"
#include "widgets/Label.h"
#include "widgets/PushButton.h"
#include "widgets/RadioButton.h"
#include "widgets/TextField.h"

namespace widgets {

namespace {
constexpr int kOutsideBeepHz = 2000;
constexpr uint32_t kOutsideBeepMs = 50;
}  // namespace

Dialog::Dialog(int x1, int y1, int x2, int y2) : kit::TextWindow(x1, y1, x2, y2) {
    EnableMinimise(false);
    EnableMaximise(false);
    // The close box would end a dialog behind its HandleEvent's back (the
    // pointer stays confined, nothing is saved): dialogs end by their buttons.
    EnableCloseBox(false);
    SetResizable(false);
    SetMovable(false);
    font = kit::DefaultWindowFont();
    kit::SelectFont(font);
}

Dialog::~Dialog() {
    destroyParts();
}

void Dialog::destroyParts() {
    *live_ = false;
    // Editing must not outlive the buffers it edits.
    kit::ClickArea* edited = kit::EditedTextArea();
    if (edited != nullptr && GetFrame() != nullptr && kit::ClickAreaFrame(edited) == GetFrame()) {
        kit::EndTextEditing();
    }
    if (coverFrame != nullptr) {
        if (kit::FrameIsOpen(coverFrame)) kit::DropFrame(coverFrame);
        coverFrame = nullptr;
    }
    if (GetFrame() != nullptr) kit::KitWindow::Done();
    current = nullptr;
    controls.Done();
}

void Dialog::Done() {
    destroyParts();
}

Dialog* Dialog::OfFrame(const kit::Frame* frame) {
    return dynamic_cast<Dialog*>(kit::WindowOfFrame(frame));
}

ControlStyle Dialog::currentStyle() {
    ControlStyle style;
    style.charWidth = static_cast<uint8_t>(kit::TextWidth("w"));
    style.lineHeight = static_cast<uint8_t>(kit::FontHeight());
    style.labelTextColour = labelTextColour;
    style.inputTextColour = inputTextColour;
    return style;
}

void Dialog::add(std::unique_ptr<DialogControl> control) {
    DialogControl* c = control.get();
    const DialogControl* previous = static_cast<const DialogControl*>(controls.Last());
    controls.Append(std::move(control));
    current = c;
    ++controlCount;
    numberAndGroup(*c, previous, controlCount);
}

void Dialog::AddLabel(int x, int y, std::string_view text) {
    kit::SelectFont(font);
    auto label = std::make_unique<Label>(*this, currentStyle(), x, y, text);
    label->focusable = false;
    add(std::move(label));
}

void Dialog::AddCentredLabel(int y, std::string_view text) {
    kit::SelectFont(font);
    AddLabel((WindowWidth() - BorderWidth()) / 2 - kit::TextWidth(text) / 2, y, text);
}

void Dialog::AddButton(int x, int y, std::string_view caption) {
    kit::SelectFont(font);
    add(std::make_unique<PushButton>(*this, currentStyle(), x, y, caption));
}

void Dialog::AddCentredButton(int y, std::string_view caption) {
    kit::SelectFont(font);
    AddButton((WindowWidth() - BorderWidth()) / 2 - kit::TextWidth(caption) / 2 - 8, y, caption);
}

void Dialog::AddRadioButton(int x, int y, std::string_view caption, int16_t& variable) {
    kit::SelectFont(font);
    add(std::make_unique<RadioButton>(*this, currentStyle(), x, y, caption, variable));
}

void Dialog::AddCheckBox(int x, int y, std::string_view caption, bool& variable) {
    kit::SelectFont(font);
    add(std::make_unique<CheckBox>(*this, currentStyle(), x, y, caption, variable));
}

void Dialog::AddTextField(int x, int y, std::string_view label, TextVariable variable,
                          uint8_t maxLength) {
    kit::SelectFont(font);
    auto field =
        std::make_unique<TextField>(*this, currentStyle(), x, y, label, variable, maxLength);
    TextField* f = field.get();
    add(std::move(field));
    f->Transfer(TransferCode::Load);
}

void Dialog::AddIntegerField(int x, int y, std::string_view label, int16_t& variable,
                             uint8_t maxLength) {
    kit::SelectFont(font);
    auto field =
        std::make_unique<IntegerField>(*this, currentStyle(), x, y, label, variable, maxLength);
    IntegerField* f = field.get();
    add(std::move(field));
    f->Transfer(TransferCode::Load);
}

DialogControl* Dialog::ControlNumber(int n) const {
    for (ListItem* i = controls.First(); i != nullptr; i = i->next) {
        auto* c = static_cast<DialogControl*>(i);
        if (c->number == n) return c;
    }
    return nullptr;
}

void Dialog::DrawFocusMarker() {
    if (current == nullptr || GetFrame() == nullptr) return;
    BeginClientDrawing();
    kit::SetColour(focusColour);
    kit::SetWriteMode(kit::kXorMode);
    kit::SetLineStyle(kit::kDottedLine, 1);
    const Rect16& r = current->focusRect;
    kit::DrawRectangle(r.left, r.top, r.right, r.bottom);
    kit::SetWriteMode(kit::kCopyMode);
    kit::SetLineStyle(kit::kSolidLine, 1);
    EndClientDrawing();
}

void Dialog::Show() {
    if (modal && !IsMinimised()) {
        coverFrame = kit::OpenCoverFrame(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY());
        kit::SetFrameMovable(coverFrame, false);
        kit::DefineMouseClickArea(coverFrame, 0, 0, kit::ScreenMaxX(), kit::ScreenMaxY(),
                                  kit::kAnyButton, CoverClick);
    }
    ShowWindow();
    if (IsMinimised()) return;

    PrepareClient();
    kit::SelectFont(font);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    BeginClientDrawing();
    for (ListItem* i = controls.First(); i != nullptr; i = i->next) {
        current = static_cast<DialogControl*>(i);
        current->Draw();
    }
    EndClientDrawing();
    if (coverFrame != nullptr) kit::SetFrameParent(coverFrame, GetFrame());

    current = firstFocusable(controls);
    if (current != nullptr) {
        DrawFocusMarker();
        event = DialogEvent::Focus;
        current->Activate();
    }
    defineKeyBindings();
}

void Dialog::defineKeyBindings() {
    kit::Frame* frame = GetFrame();
    kit::DefineKeyClickArea(frame, this, kit::MakeKeyCode(0, kit::kScanTab), 1, KeyTab);
    kit::DefineKeyClickArea(frame, this, kit::MakeKeyCode(kit::kLeftShift, kit::kScanTab), 1,
                            KeyShiftTab);
    kit::DefineKeyClickArea(frame, this, kit::MakeKeyCode(kit::kRightShift, kit::kScanTab), 1,
                            KeyShiftTab);
    kit::DefineKeyClickArea(frame, this, kit::MakeKeyCode(0, kit::kScanEnter), 0, KeyEnter);
    kit::DefineKeyClickArea(frame, this, kit::MakeKeyCode(0, kit::kScanEsc), 0, KeyEscape);
    kit::DefineKeyClickArea(frame, this, kit::MakeKeyCode(kit::kCtrl, kit::kScanDel), 0,
                            KeyCtrlDel);
}

void Dialog::OutsideClick() {
    kit::Beep(kOutsideBeepHz, kOutsideBeepMs);
    kit::WaitForRelease();
}

void Dialog::Dispatch() {
    PrepareClient();
    DialogControl* target = nullptr;
    for (ListItem* i = controls.First(); i != nullptr; i = i->next) {
        auto* c = static_cast<DialogControl*>(i);
        if (c->clickNumber == hitClickNumber) {
            target = c;
            break;
        }
    }
    if (target == nullptr) return;

    DrawFocusMarker();
    current = target;
    DrawFocusMarker();
    std::shared_ptr<bool> live = live_;
    kit::Frame* frame = GetFrame();
    const int targetNumber = target->clickNumber;
    target->Activate();  // a push button runs dispatch steps while it is held
    if (*live) {
        activatedNumber = target->number;
        if (event != DialogEvent::PressCancelled) HandleEvent();
    }
    // From here the dialog may be gone: only the copies above are used.
    if (!*live) {
        kit::WaitForRelease();
        return;
    }
    // One press activates a control once: let the press end while it stays
    // on the control.
    auto overTarget = [&] {
        if (!kit::FrameIsOpen(frame)) return false;
        kit::ClickArea* under = kit::ClickAreaAt(frame, kit::MouseX(), kit::MouseY());
        return under != nullptr && kit::ClickAreaNumber(under) == targetNumber;
    };
    bool idle = kit::MouseButtons() == 0;
    while (!idle && *live && overTarget()) idle = kit::DispatchStep();
}

DialogControl* Dialog::fieldOfArea(const kit::ClickArea* area) const {
    if (!*live_) return nullptr;
    for (ListItem* i = controls.First(); i != nullptr; i = i->next) {
        auto* c = static_cast<DialogControl*>(i);
        if (c->isInputField() && static_cast<InputField*>(c)->editArea == area) return c;
    }
    // While its area is being defined, the field being drawn is current.
    if (current != nullptr && current->isInputField() &&
        static_cast<InputField*>(current)->editArea == nullptr) {
        return current;
    }
    return nullptr;
}

void Dialog::ControlClick(kit::Frame* frame, kit::ClickArea* area) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr) return;
    d->hitClickNumber = static_cast<int16_t>(kit::ClickAreaNumber(area));
    d->event = DialogEvent::Click;
    d->Dispatch();
}

void Dialog::LabelClick(kit::Frame* frame, kit::ClickArea* area) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr) return;
    d->hitClickNumber = static_cast<int16_t>(kit::ClickAreaNumber(area));
    d->event = DialogEvent::Focus;
    d->Dispatch();
}

// The text input notices act on the field that owns the area. While the
// user moves from one field to another that field is not yet `current`, and
// acting on `current` would reload the field just left.
bool Dialog::FieldAccepts(kit::Frame* frame, kit::ClickArea* area, char c) {
    Dialog* d = OfFrame(frame);
    DialogControl* field = d != nullptr ? d->fieldOfArea(area) : nullptr;
    return field != nullptr && field->AcceptsChar(c);
}

bool Dialog::FieldBeginEdit(kit::Frame* frame, kit::ClickArea* area) {
    Dialog* d = OfFrame(frame);
    DialogControl* field = d != nullptr ? d->fieldOfArea(area) : nullptr;
    if (field == nullptr) return false;
    field->Transfer(TransferCode::BeginEdit);
    return true;
}

bool Dialog::FieldEndEdit(kit::Frame* frame, kit::ClickArea* area) {
    Dialog* d = OfFrame(frame);
    DialogControl* field = d != nullptr ? d->fieldOfArea(area) : nullptr;
    if (field == nullptr) return false;
    field->Transfer(TransferCode::Store);
    return true;
}

void Dialog::CoverClick(kit::Frame* frame, kit::ClickArea*) {
    if (Dialog* d = OfFrame(frame)) d->OutsideClick();
}

void Dialog::KeyTab(kit::Frame* frame, kit::ClickArea*) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr) return;
    if (DialogControl* next = nextFocusable(d->controls, d->current)) {
        d->hitClickNumber = next->clickNumber;
    }
    d->event = DialogEvent::Focus;
    d->Dispatch();
}

void Dialog::KeyShiftTab(kit::Frame* frame, kit::ClickArea*) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr) return;
    if (DialogControl* previous = previousFocusable(d->controls, d->current)) {
        d->hitClickNumber = previous->clickNumber;
    }
    d->event = DialogEvent::Focus;
    d->Dispatch();
}

void Dialog::KeyEnter(kit::Frame* frame, kit::ClickArea*) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr || d->current == nullptr) return;
    d->hitClickNumber = d->current->clickNumber;
    d->event = DialogEvent::Enter;
    d->Dispatch();
}

void Dialog::KeyEscape(kit::Frame* frame, kit::ClickArea*) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr || d->current == nullptr) return;
    d->hitClickNumber = d->current->clickNumber;
    d->event = DialogEvent::Escape;
    d->Dispatch();
}

void Dialog::KeyCtrlDel(kit::Frame* frame, kit::ClickArea*) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr || d->current == nullptr || !d->current->isInputField()) return;
    auto* field = static_cast<InputField*>(d->current);
    // Editing starts first, so that its begin-edit does not refill the
    // buffer that is being emptied.
    kit::PlaceEditCursor(field->editArea, 1);
    field->Transfer(TransferCode::Clear);
    d->BeginClientDrawing();
    kit::RedrawTextInput(field->editArea);
    d->EndClientDrawing();
    kit::PlaceEditCursor(field->editArea, 1);
}

}  // namespace widgets
