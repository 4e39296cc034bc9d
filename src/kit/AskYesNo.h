#pragma once
// A question with the answers "YES" and "NO". The question, with "?" added,
// is written from (x, y) in the drawing colour on a shadowed box in the box
// face colour; the two buttons stand under it. The pointer is confined to
// the box until an answer is given (the keys Y, N and Esc answer too). The
// box is removed and the pointer limits of before come back.

#include <string_view>

namespace kit {

bool AskYesNo(int x, int y, std::string_view question);

}  // namespace kit
