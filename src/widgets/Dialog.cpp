#include "widgets/Dialog.h"

#include "kit/ClickArea.h"
#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/Keys.h"
#include "kit/ModalCover.h"
#include "kit/Screen.h"
#include "kit/TextInput.h"
#include "widgets/CheckBox.h"
#include "widgets/ControlOrder.h"
#include "widgets/IntegerField.h"
#include "widgets/Label.h"
#include "widgets/PushButton.h"
#include "widgets/RadioButton.h"
#include "widgets/TextField.h"

namespace widgets {

namespace {
// The keys that go to the control with the focus.
constexpr int kControlKeys[] = {kit::kScanUp,   kit::kScanDown, kit::kScanPgUp,
                                kit::kScanPgDn, kit::kScanHome, kit::kScanEnd};
}  // namespace

Dialog::Dialog(int x1, int y1, int x2, int y2) : kit::TextWindow(x1, y1, x2, y2) {
    // No close box either: it would end a dialog behind its actions' back
    // (the pointer stays confined, nothing is saved): dialogs end by their
    // buttons.
    SetFixed();
    font_ = kit::DefaultWindowFont();
    kit::SelectFont(font_);
}

Dialog::~Dialog() {
    destroyParts();
}

void Dialog::destroyParts() {
    life_.End();
    // Editing must not outlive the buffers it edits.
    kit::ClickArea* edited = kit::EditedTextArea();
    if (edited != nullptr && GetFrame() != nullptr && kit::ClickAreaFrame(edited) == GetFrame()) {
        kit::EndTextEditing();
    }
    if (coverFrame_ != nullptr) {
        if (kit::FrameIsOpen(coverFrame_)) kit::DropFrame(coverFrame_);
        coverFrame_ = nullptr;
    }
    if (GetFrame() != nullptr) kit::KitWindow::Done();
    current_ = nullptr;
    // Head first, in the order of addition.
    for (auto& control : controls_) control.reset();
    controls_.clear();
}

void Dialog::Done() {
    destroyParts();
}

Dialog* Dialog::OfFrame(const kit::Frame* frame) {
    return dynamic_cast<Dialog*>(kit::WindowOfFrame(frame));
}

ControlStyle Dialog::newControlStyle() {
    kit::SelectFont(font_);
    ControlStyle style;
    style.charWidth = static_cast<uint8_t>(kit::TextWidth("w"));
    style.lineHeight = static_cast<uint8_t>(kit::FontHeight());
    style.labelTextColour = labelTextColour_;
    style.inputTextColour = inputTextColour_;
    return style;
}

void Dialog::append(std::unique_ptr<DialogControl> control) {
    const DialogControl* previous = controls_.empty() ? nullptr : controls_.back().get();
    current_ = control.get();
    controls_.push_back(std::move(control));
    numberAndGroup(*current_, previous, ControlCount());
}

Label& Dialog::AddLabel(int x, int y, std::string_view text) {
    return add<Label>(x, y, text);
}

Label& Dialog::AddCentredLabel(int y, std::string_view text) {
    kit::SelectFont(font_);
    return AddLabel((WindowWidth() - BorderWidth()) / 2 - kit::TextWidth(text) / 2, y, text);
}

PushButton& Dialog::AddButton(int x, int y, std::string_view caption) {
    return add<PushButton>(x, y, caption);
}

PushButton& Dialog::AddCentredButton(int y, std::string_view caption) {
    kit::SelectFont(font_);
    return AddButton((WindowWidth() - BorderWidth()) / 2 - kit::TextWidth(caption) / 2 - 8, y,
                     caption);
}

RadioButton& Dialog::AddRadioButton(int x, int y, std::string_view caption, int16_t& variable) {
    return add<RadioButton>(x, y, caption, variable);
}

CheckBox& Dialog::AddCheckBox(int x, int y, std::string_view caption, bool& variable) {
    return add<CheckBox>(x, y, caption, variable);
}

TextField& Dialog::AddTextField(int x, int y, std::string_view label, TextVariable variable,
                                uint8_t maxLength) {
    return add<TextField>(x, y, label, variable, maxLength);
}

IntegerField& Dialog::AddIntegerField(int x, int y, std::string_view label, int16_t& variable,
                                      uint8_t maxLength) {
    return add<IntegerField>(x, y, label, variable, maxLength);
}

DialogControl* Dialog::ControlNumber(int n) const {
    for (const auto& c : controls_) {
        if (c->number == n) return c.get();
    }
    return nullptr;
}

DialogControl* Dialog::controlOfClick(int clickNumber) const {
    for (const auto& c : controls_) {
        if (c->clickNumber == clickNumber) return c.get();
    }
    return nullptr;
}

void Dialog::DrawFocusMarker() {
    if (current_ == nullptr || GetFrame() == nullptr) return;
    BeginClientDrawing();
    const kit::Rect& r = current_->focusRect;
    kit::DrawDottedXorRectangle(r.x1, r.y1, r.x2, r.y2, focusColour_);
    EndClientDrawing();
}

void Dialog::Show() {
    if (modal_ && !IsMinimised()) coverFrame_ = kit::OpenModalCover(CoverClick);
    ShowWindow();
    if (IsMinimised()) return;

    PrepareClient();
    kit::SelectFont(font_);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    BeginClientDrawing();
    drawingControls_ = true;
    for (const auto& control : controls_) {
        current_ = control.get();
        current_->Draw();
    }
    drawingControls_ = false;
    EndClientDrawing();
    if (coverFrame_ != nullptr) kit::SetFrameParent(coverFrame_, GetFrame());

    current_ = firstFocusable(controls_);
    if (current_ != nullptr) {
        DrawFocusMarker();
        event_ = DialogEvent::Focus;
        current_->Activate();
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
                            KeyToCurrent);
    for (int scan : kControlKeys) {
        kit::DefineKeyClickArea(frame, this, kit::MakeKeyCode(0, scan), 0, KeyToCurrent);
    }
}

void Dialog::OutsideClick() {
    kit::OutsideClickBeep();
}

void Dialog::ActivateControl(DialogControl& control, DialogEvent event) {
    dispatch(&control, event);
}

void Dialog::dispatch(DialogControl* target, DialogEvent event) {
    event_ = event;
    PrepareClient();
    if (target == nullptr) return;

    DrawFocusMarker();
    current_ = target;
    DrawFocusMarker();
    const kit::LifeWatch live = Watch();
    kit::Frame* frame = GetFrame();
    const kit::LifeWatch frameOpen = kit::WatchFrame(frame);
    const int targetNumber = target->clickNumber;
    target->Activate();  // a push button runs dispatch steps while it is held
    if (live.Alive()) {
        activatedNumber_ = target->number;
        const DialogEvent e = event_;
        if (e != DialogEvent::PressCancelled) {
            // Copied: the action may close the dialog, and its control with it.
            const Action action = e == DialogEvent::Escape ? escapeAction_ : target->actionFor(e);
            if (action) action();
            if (live.Alive()) HandleEvent();
        }
    }
    // From here the dialog may be gone: only the copies above are used.
    if (!live.Alive()) {
        kit::WaitForRelease();
        return;
    }
    // One press activates a control once: let the press end while it stays
    // on the control.
    auto overTarget = [&] {
        if (!frameOpen.Alive()) return false;
        kit::ClickArea* under = kit::ClickAreaAt(frame, kit::MouseX(), kit::MouseY());
        return under != nullptr && kit::ClickAreaNumber(under) == targetNumber;
    };
    bool idle = kit::KitIdle();
    while (!idle && live.Alive() && overTarget()) idle = kit::DispatchStep();
}

DialogControl* Dialog::fieldOfArea(const kit::ClickArea* area) const {
    if (!life_.Watch().Alive()) return nullptr;
    for (const auto& c : controls_) {
        if (c->TextArea() == area) return c.get();
    }
    // While its area is being defined, the field being drawn is current.
    return drawingControls_ ? current_ : nullptr;
}

void Dialog::ControlClick(kit::Frame* frame, kit::ClickArea* area) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr) return;
    d->dispatch(d->controlOfClick(kit::ClickAreaNumber(area)), DialogEvent::Click);
}

void Dialog::LabelClick(kit::Frame* frame, kit::ClickArea* area) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr) return;
    d->dispatch(d->controlOfClick(kit::ClickAreaNumber(area)), DialogEvent::Focus);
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

// Without a focusable control there is nothing to go to: no activation.
void Dialog::KeyTab(kit::Frame* frame, kit::ClickArea*) {
    if (Dialog* d = OfFrame(frame)) {
        d->dispatch(nextFocusable(d->controls_, d->current_), DialogEvent::Focus);
    }
}

void Dialog::KeyShiftTab(kit::Frame* frame, kit::ClickArea*) {
    if (Dialog* d = OfFrame(frame)) {
        d->dispatch(previousFocusable(d->controls_, d->current_), DialogEvent::Focus);
    }
}

void Dialog::KeyEnter(kit::Frame* frame, kit::ClickArea*) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr || d->current_ == nullptr) return;
    d->dispatch(d->current_, DialogEvent::Enter);
}

void Dialog::KeyEscape(kit::Frame* frame, kit::ClickArea*) {
    Dialog* d = OfFrame(frame);
    if (d == nullptr || d->current_ == nullptr) return;
    d->dispatch(d->current_, DialogEvent::Escape);
}

void Dialog::KeyToCurrent(kit::Frame* frame, kit::ClickArea* area) {
    Dialog* d = OfFrame(frame);
    if (d != nullptr && d->current_ != nullptr) d->current_->Key(kit::ClickAreaKeyCode(area));
}

}  // namespace widgets
