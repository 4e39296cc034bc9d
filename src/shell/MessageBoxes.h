#pragma once
// The timed boxes of the shell.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {
struct Frame;
}

namespace shell {

// The shell's message box: a shadowed box of the message face colour, as
// wide as widthCaption in the font for the screen height and 4h high,
// centred, with line1 centred at MaxY div 2 - h and line2 (when not empty)
// at MaxY div 2, in the message text colour. The caller drops the frame;
// its own drawing state is back when the box is open.
kit::Frame* openMessageBox(std::string_view widthCaption, std::string_view line1,
                           std::string_view line2 = {});

// A question of the shell ("?" added) with YES and NO, centred across on the
// screen and standing on its middle line, on a box of the question face
// colour; the box face colour is the menu face colour afterwards.
bool askQuestion(const std::string& question);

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
