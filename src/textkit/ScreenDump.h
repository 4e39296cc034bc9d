#pragma once
// The text dump of the screen, as the automation scripts read it:
//   screen 80 25
//   mouse COL ROW visible|hidden
//   row N "EIGHTY CHARACTERS"      (25 lines, UTF-8, \" and \\ escaped)
//   attr N "160 HEX DIGITS"        (25 lines, two digits a cell)

#include <string>

#include "textkit/Display.h"
#include "textkit/Screen.h"

namespace textkit {

std::string textDump(const Screen& screen, const Pointer& pointer);

// The characters of one row in UTF-8, without quotes or escapes.
std::string rowText(const Screen& screen, int row);

}  // namespace textkit
