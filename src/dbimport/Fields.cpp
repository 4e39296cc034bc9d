#include "dbimport/Fields.h"

#include <charconv>

namespace dbimport {

void Fields::split() {
    size_t i = 0, n = line_.size();
    while (count_ < kMax) {
        while (i < n && (line_[i] == ' ' || line_[i] == '\t')) ++i;
        if (i >= n) break;
        size_t start = i;
        while (i < n && line_[i] != ' ' && line_[i] != '\t') ++i;
        begin_[count_] = static_cast<uint32_t>(start);
        length_[count_] = static_cast<uint32_t>(i - start);
        ++count_;
    }
}

std::string_view Fields::rest(size_t i) const {
    if (i >= count_) return {};
    return trim(line_.substr(begin_[i]));
}

std::string_view trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

std::optional<double> toDouble(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    // from_chars takes no leading '+'.
    if (text[0] == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!(value == value) || value > 1e300 || value < -1e300) return std::nullopt;
    return value;
}

std::optional<long> toLong(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    if (text[0] == '+') text.remove_prefix(1);
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace dbimport
