#pragma once
// An input field for the caller's text: any printable character. It is
// loaded from the variable when made.

#include "widgets/InputField.h"
#include "widgets/TextVariable.h"

namespace widgets {

class TextField : public InputField {
  public:
    TextField(Dialog& owner, const ControlStyle& style, int x, int y, std::string_view label,
              TextVariable variable, uint8_t maxLength);
    bool AcceptsChar(char c) override;
    void Transfer(TransferCode code) override;

  private:
    TextVariable variable_;
};

}  // namespace widgets
