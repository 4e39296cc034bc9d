#pragma once
// The timed boxes of the shell.

#include <array>
#include <cstdint>
#include <string>

namespace shell {

// "Airport Database Not Found" / "Please Check Your Setup" for 5000 ms; the
// screen beneath comes back.
void showDatabaseMissing();

// The result box: up to 9 lines of at most 75 characters, the first empty
// line ending the list, shown for displayMs; the wait blocks all input.
struct ResultBox {
    static constexpr int kMaxLines = 9;
    static constexpr size_t kMaxLength = 75;
    std::array<std::string, kMaxLines> lines;
    uint32_t displayMs = 0;
};
void showResultBox(const ResultBox& box);

}  // namespace shell
