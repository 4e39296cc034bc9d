#pragma once
// Splitting a line of the X-Plane text formats into blank-separated fields,
// and reading numbers from them strictly: a field is a number only when all
// of it converts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dbimport {

class Fields {
  public:
    static constexpr size_t kMax = 40;

    explicit Fields(std::string_view line) : line_(line) { split(); }

    size_t size() const { return count_; }
    std::string_view operator[](size_t i) const {
        return i < count_ ? line_.substr(begin_[i], length_[i]) : std::string_view{};
    }
    // The text from field i to the end of the line, inner blanks kept
    // (names run to the end of a row).
    std::string_view rest(size_t i) const;

  private:
    void split();

    std::string_view line_;
    size_t count_ = 0;
    std::array<uint32_t, kMax> begin_{};
    std::array<uint32_t, kMax> length_{};
};

std::optional<double> toDouble(std::string_view text);
std::optional<long> toLong(std::string_view text);
std::string_view trim(std::string_view text);

// The row code that starts a line (0 when the line does not start with one).
inline int leadingCode(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    int code = 0;
    size_t digits = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 6) {
        code = code * 10 + (line[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0) return -1;
    if (i < line.size() && line[i] != ' ' && line[i] != '\t') return -1;
    return code;
}

}  // namespace dbimport
