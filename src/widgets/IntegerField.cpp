#include "widgets/IntegerField.h"

#include "widgets/IntegerText.h"

namespace widgets {

IntegerField::IntegerField(Dialog& owner, const ControlStyle& style, int x0, int y0,
                           std::string_view label, int16_t& variable, uint8_t length)
    : InputField(owner, style, ControlKind::IntegerField, x0, y0, label, &variable, length),
      variable_(variable) {
    Transfer(TransferCode::Load);
}

bool IntegerField::AcceptsChar(char c) {
    return c == '-' || (c >= '0' && c <= '9');
}

void IntegerField::Transfer(TransferCode code) {
    switch (code) {
        case TransferCode::Load:
            editBuffer = integerLoadText(variable_, maxLength);
            break;
        case TransferCode::BeginEdit:
            // A field that holds 0 starts its edit empty: typed digits then
            // replace the 0 instead of following it ("0" and "170" would be
            // cut to "017" in a field of three, and store 17).
            editBuffer = variable_ == 0 ? std::string() : integerEditText(variable_, maxLength);
            break;
        case TransferCode::Clear:
            editBuffer.clear();
            variable_ = 0;
            break;
        case TransferCode::Store:
            variable_ = integerStoreValue(editBuffer);
            // A field left empty shows the 0 it stored.
            if (editBuffer.empty()) editBuffer.push_back('0');
            break;
    }
}

}  // namespace widgets
