#pragma once
// An input field for the caller's 16-bit number: a minus and digits only.
// It is loaded from the variable when made, shows the number without
// blanks, and stores whatever was typed by the rules of IntegerText.h.

#include <cstdint>

#include "widgets/InputField.h"

namespace widgets {

class IntegerField : public InputField {
  public:
    IntegerField(Dialog& owner, const ControlStyle& style, int x, int y, std::string_view label,
                 int16_t& variable, uint8_t maxLength);
    bool AcceptsChar(char c) override;
    void Transfer(TransferCode code) override;

  private:
    int16_t& variable_;
};

}  // namespace widgets
