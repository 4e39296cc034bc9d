#pragma once
// The screen as a PNG image: every cell drawn with the toolkit's character
// font in the 16 colours of the VGA text palette, 720 x 450 pixels. The
// mouse pointer, when shown, inverts its cell as on the PC; the text cursor
// is an underline.

#include <cstdint>
#include <string>
#include <vector>

#include "textkit/Display.h"
#include "textkit/Screen.h"

namespace textkit {

constexpr int kScreenshotWidth = kColumns * 9;
constexpr int kScreenshotHeight = kRows * 18;

struct Rgb {
    uint8_t r, g, b;
};
extern const Rgb kTextPalette[16];

// The pixels, row by row, as RGB triples.
std::vector<uint8_t> renderScreen(const Screen& screen, const Pointer& pointer,
                                  const TextCursor& cursor);

// False, with the reason in `error`, when the file cannot be written.
bool writeScreenshot(const std::string& path, const Screen& screen, const Pointer& pointer,
                     const TextCursor& cursor, std::string& error);

}  // namespace textkit
