#pragma once
// A raised button with its caption. It acts when it is released over itself,
// or at once on Enter while it has the focus.

#include "widgets/Label.h"

namespace widgets {

class PushButton : public Label {
  public:
    PushButton(Dialog& owner, const ControlStyle& style, int x, int y, std::string_view caption);
    void Activate() override;
    void Draw() override;
};

}  // namespace widgets
