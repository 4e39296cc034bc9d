#include "widgets/IntegerText.h"

namespace widgets {

std::string integerLoadText(int16_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    digits.resize(std::min(digits.size(), width));
    return digits;
}

std::string integerEditText(int16_t value, size_t width) {
    std::string digits = std::to_string(value);
    digits.resize(std::min(digits.size(), width));
    return digits;
}

int16_t integerStoreValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == text.size()) return 0;
    // Arithmetic modulo 2^16 gives the low 16 bits of any length of number.
    uint16_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return 0;
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
    }
    if (negative) value = static_cast<uint16_t>(0u - value);
    return static_cast<int16_t>(value);
}

}  // namespace widgets
