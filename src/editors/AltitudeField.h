#pragma once
// The altitude field of the "CRUISE IAS" dialog: an integer field whose 16
// bits are feet from 0 to 65535, since the cruise table reaches 50,000 ft
// and a signed reading would turn 33,000 ft and above negative. Digits
// only; what is typed is stored by the integer field's rules.

#include <cstdint>

#include "widgets/InputField.h"

namespace editors {

class AltitudeField : public widgets::InputField {
  public:
    AltitudeField(widgets::Dialog& owner, const widgets::ControlStyle& style, int x, int y,
                  std::string_view label, int16_t& feet, uint8_t maxLength);
    bool AcceptsChar(char c) override;
    void Transfer(widgets::TransferCode code) override;

  private:
    int16_t& feet_;
};

}  // namespace editors
