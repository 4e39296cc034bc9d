#pragma once
// Key codes of the text toolkit: characters are their PC character code;
// extended keys are 256 + the BIOS scan code (F10 is 324, ALT-X 301).

#include <optional>
#include <string_view>

namespace textkit {

namespace key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kShiftTab = 271;
constexpr int kF1 = 315;  // F1 to F10 are 315 to 324
constexpr int kF10 = 324;
constexpr int kHome = 327;
constexpr int kUp = 328;
constexpr int kPgUp = 329;
constexpr int kLeft = 331;
constexpr int kRight = 333;
constexpr int kEnd = 335;
constexpr int kDown = 336;
constexpr int kPgDn = 337;
constexpr int kIns = 338;
constexpr int kDel = 339;
constexpr int kCtrlDel = 403;
// What a key wait reports for a click on a window's close mark.
constexpr int kCloseMark = 600;
}  // namespace key

// ALT and a letter A to Z (either case): 256 + the letter key's scan code.
int altKey(char letter);
// The letter of an ALT key code, or nothing.
std::optional<char> letterOfAltKey(int code);

// Key names of the automation script: one printable character, or Enter,
// Esc, Tab, Shift+Tab, Backspace, Del, Ctrl+Del, Left, Right, Up, Down, Home,
// End, PgUp, PgDn, F1 to F10, Alt+A to Alt+Z.
std::optional<int> keyCodeOfName(std::string_view name);

}  // namespace textkit
