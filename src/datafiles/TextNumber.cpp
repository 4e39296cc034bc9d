#include "datafiles/TextNumber.h"

#include <cmath>
#include <limits>

namespace datafiles {

std::optional<int64_t> parseWholeNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    // Gather the magnitude as a negative number so that the most negative
    // value fits.
    int64_t value = 0;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        int digit = c - '0';
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == kMin) return std::nullopt;
        value = -value;
    }
    return value;
}

namespace {

template <typename T>
T textToRange(std::string_view text) {
    std::optional<int64_t> v = parseWholeNumber(text);
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return 0;
    return static_cast<T>(*v);
}

}  // namespace

int16_t textToInt16(std::string_view text) {
    return textToRange<int16_t>(text);
}
int32_t textToInt32(std::string_view text) {
    return textToRange<int32_t>(text);
}

std::string withoutFirstBlank(std::string_view text) {
    std::string out(text);
    if (size_t blank = out.find(' '); blank != std::string::npos) out.erase(blank, 1);
    return out;
}

int64_t roundHalfAway(double value) {
    return std::llround(value);
}

int64_t truncateToInteger(double value) {
    return static_cast<int64_t>(std::trunc(value));
}

}  // namespace datafiles
