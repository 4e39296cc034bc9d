#pragma once
// A caption on the dialog: never focused, never activated, no click area.

#include "widgets/DialogControl.h"

namespace widgets {

class Label : public DialogControl {
  public:
    Label(Dialog& owner, const ControlStyle& style, int x, int y, std::string_view caption)
        : Label(owner, style, ControlKind::Label, x, y, caption, nullptr) {
        focusable = false;
    }
    void Activate() override {}
    void Draw() override;

  protected:
    Label(Dialog& owner, const ControlStyle& style, ControlKind kind, int x, int y,
          std::string_view caption, const void* variable)
        : DialogControl(owner, style, kind, x, y, caption, variable) {}
};

}  // namespace widgets
