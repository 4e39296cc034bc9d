#include "editors/AltitudeField.h"

#include <algorithm>
#include <string>

#include "widgets/IntegerText.h"

namespace editors {

AltitudeField::AltitudeField(widgets::Dialog& owner, const widgets::ControlStyle& style, int x,
                             int y, std::string_view label, int16_t& feet, uint8_t length)
    : InputField(owner, style, widgets::ControlKind::IntegerField, x, y, label, &feet, length),
      feet_(feet) {
    // A breakpoint's altitude is typed anew, not added to.
    startsChosen = true;
    Transfer(widgets::TransferCode::Load);
}

bool AltitudeField::AcceptsChar(char c) {
    return c >= '0' && c <= '9';
}

void AltitudeField::Transfer(widgets::TransferCode code) {
    using widgets::TransferCode;
    std::string digits = std::to_string(static_cast<uint16_t>(feet_));
    digits.resize(std::min<size_t>(digits.size(), maxLength));
    switch (code) {
        case TransferCode::Load:
            // Right-aligned, as an integer field shows its number.
            editBuffer = std::string(maxLength - digits.size(), ' ') + digits;
            break;
        case TransferCode::BeginEdit:
            editBuffer = digits;
            break;
        case TransferCode::Clear:
            editBuffer.clear();
            feet_ = 0;
            break;
        case TransferCode::Store:
            feet_ = widgets::integerStoreValue(editBuffer);
            break;
    }
}

}  // namespace editors
