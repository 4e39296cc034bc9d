#pragma once
// The text screen's window (WindowDisplay, SDL2) as the programs reach it:
// from the text window module (textkit-window.so) in VELTARIS_MODULE_DIR,
// loaded only when the window is asked for, so that a terminal or headless
// run loads no SDL2. The module takes the toolkit's own functions from the
// program it is loaded into, which exports them (ENABLE_EXPORTS).

#include <memory>
#include <string>

#include "textkit/Display.h"

namespace textkit {

// The window and its input; nothing, with the reason in `error`, when the
// window cannot open or the module cannot be loaded.
std::unique_ptr<Display> openWindowDisplay(const std::string& title,
                                           std::unique_ptr<InputSource>& input, std::string& error);

}  // namespace textkit
