#include "widgets/TextField.h"

namespace widgets {

TextField::TextField(Dialog& owner, const ControlStyle& style, int x0, int y0,
                     std::string_view label, TextVariable variable, uint8_t length)
    : InputField(owner, style, ControlKind::TextField, x0, y0, label, variable.address(), length),
      variable_(variable) {
    Transfer(TransferCode::Load);
}

bool TextField::AcceptsChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 127;
}

void TextField::Transfer(TransferCode code) {
    switch (code) {
        case TransferCode::Load:
            setBuffer(variable_.get());
            break;
        case TransferCode::BeginEdit:
            break;
        case TransferCode::Clear:
            editBuffer.clear();
            break;
        case TransferCode::Store:
            variable_.set(editBuffer);
            break;
    }
}

}  // namespace widgets
