#pragma once
// Start and end of the toolkit, its memory and its fatal error report.
//
// StartGraphics reads the toolkit's settings from the environment:
//   VELTARIS_DISPLAY  window (default) or headless
//   VELTARIS_MODE     vga (default, 640 x 480), ega (640 x 350), cga
//                     (320 x 200), hercules (720 x 348) or WIDTHxHEIGHT
//   VELTARIS_SCRIPT   input from this script, in virtual time (headless
//                     without one: as an empty script, ending at the first wait)
// and looks through the arguments, in upper case, for "/NOMOUSE".

#include <cstddef>
#include <string_view>

namespace kit {

void StartGraphics(int argc, char** argv);
bool GraphicsStarted();
// Closes the window and gives the terminal back; idempotent.
void EndGraphics();
// Ends the program with the status after EndGraphics (EXIT, and closing the
// window, end through it with 0).
[[noreturn]] void KitExit(int status);

void* KitAlloc(size_t bytes);
void KitFree(void* block);

// Ends the program: after EndGraphics prints on standard error
//   Program aborted. MESSAGE
//     Return Error code [HHHH-DDDD]
// with the code in four hexadecimal digits and in decimal, and exits with
// the code as status (the host keeps its low eight bits).
[[noreturn]] void KitFatalError(int code, std::string_view message);

// The toolkit's own error codes.
enum KitErrorCode : int {
    kErrorFrameNotOpen = 200,
    kErrorFrameOffScreen = 201,
    kErrorTooManyFrames = 202,
    kErrorBadArea = 210,
    kErrorOptionMenu = 240,
    kErrorWindow = 250,
    kErrorOutOfMemory = 300,
    kErrorGraphicsMode = 310,
};

}  // namespace kit
