// The one-line prompts of the selection list's "ID", "NAME" and "STATE".

#include <string>
#include <string_view>

#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/SelectionState.h"
#include "shell/ShellState.h"
#include "widgets/Dialog.h"
#include "widgets/PushButton.h"
#include "widgets/TextField.h"

namespace shell {

namespace {

using widgets::DialogEvent;

// Between the field's box and "CANCEL" (whose face reaches 5 pixels above
// its caption).
constexpr int kCancelGap = 7;

class PromptDialog : public widgets::Dialog {
  public:
    PromptDialog(SearchKind searchKind, std::string_view prompt, int maxLength)
        : Dialog(0, 0, 100, 100), kind_(searchKind) {
        selectScreenFont();
        const int h = kit::FontHeight();
        // A field gives each character of its label and box the width of a
        // "w": the dialog is measured in that width so that the field fits
        // it in a proportional font too (a capital S is narrower).
        const int cell = kit::TextWidth("w");
        const int width = cell * (maxLength + 3) + cell * (static_cast<int>(prompt.size()) + 3);
        CentreWindow(width, 5 * h);
        // "CANCEL" stands 20 pixels above the bottom: in the small font 5h
        // leaves it no room under the field, and the box grows to make some.
        const int needed = 5 + h + 2 + kCancelGap + 20;
        if (ClientHeight() < needed) CentreWindow(width, 5 * h + needed - ClientHeight());
        KitWindow::SetFont(kit::FontForScreen());
        SetFont(kit::FontForScreen());
        SetFocusColour(0);
        SetLabelTextColour(0);
        SetInputTextColour(1);
        SetLineColour(0);
        field_ = &AddTextField(1, 5, prompt, answer_, static_cast<uint8_t>(maxLength));
        field_->onActivate([this] { search(); });
        AddCentredButton(ClientHeight() - 20, "CANCEL").onActivate([this] {
            pointerToSelectionList(true);
            Close();
        });
        onEscape([this] {
            pointerToSelectionList(false);
            Close();
        });
    }

    void Show() override {
        Dialog::Show();
        const kit::Rect r = WindowRect();
        kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    }

    // A click on the field searches as Enter in it does.
    void HandleEvent() override {
        if (Event() == DialogEvent::Click && Current() == field_) search();
    }

  private:
    // The search of the prompt's kind with what was typed. The field's
    // editing ends first, so that nothing redraws it over the windows that
    // the search opens.
    void search() {
        if (kit::EditedTextArea() != nullptr) kit::EndTextEditing();
        BeginClientDrawing();
        kit::FillSolidRect(0, 0, ClientWidth() - 1, ClientHeight() - 1, BackgroundColour());
        EndClientDrawing();
        const SearchKind searchKind = kind_;
        const std::string typed = answer_;
        const SelectionLookups& lookups = selectionLookups();
        int found = 0;
        switch (searchKind) {
            case SearchKind::Identifier:
                if (lookups.findById != nullptr) found = lookups.findById(typed);
                break;
            case SearchKind::Name:
                if (lookups.findByName != nullptr) found = lookups.findByName(typed);
                break;
            case SearchKind::State:
                if (lookups.listState != nullptr) lookups.listState(typed);
                break;
        }
        Close();
        // From here on the dialog is gone: only the copies above are used.
        // Where the search opened "Which one?", the pilot's pick decides.
        if (searchKind != SearchKind::State && !placeListOpen()) {
            pointerToSelectionList(false);
            if (lookups.reportResult != nullptr) lookups.reportResult(found);
        }
    }

    SearchKind kind_;
    // The prompt's answer, bound to its text field.
    std::string answer_;
    widgets::TextField* field_ = nullptr;
};

}  // namespace

void openSearchPrompt(SelectionListState& state, SearchKind kind, std::string_view prompt,
                      int maxLength) {
    state.kind = kind;
    auto* dialog = new PromptDialog(kind, prompt, maxLength);
    dialog->Show();
}

}  // namespace shell
