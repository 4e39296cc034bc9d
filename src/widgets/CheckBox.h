#pragma once
// A square with a cross when the caller's switch is on.

#include "widgets/DialogControl.h"

namespace widgets {

class CheckBox : public DialogControl {
  public:
    CheckBox(Dialog& owner, const ControlStyle& style, int x, int y, std::string_view caption,
             bool& variable);
    void Activate() override;
    void Draw() override;
    void DrawMark();

  private:
    bool& variable_;
};

}  // namespace widgets
