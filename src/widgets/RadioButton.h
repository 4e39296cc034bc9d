#pragma once
// One choice of a group: consecutive radio buttons on one variable. The
// variable holds the place in the group (from 1) of the selected button.

#include <cstdint>

#include "widgets/DialogControl.h"

namespace widgets {

class RadioButton : public DialogControl {
  public:
    RadioButton(Dialog& owner, const ControlStyle& style, int x, int y, std::string_view caption,
                int16_t& variable);
    void Activate() override;
    void Draw() override;
    // The dot, drawn when this button is the group's choice, else erased.
    void DrawDot();
    bool isChosen() const { return variable_ == groupIndex; }

  private:
    int16_t& variable_;
};

}  // namespace widgets
