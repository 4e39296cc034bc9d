#pragma once
// The character font of the screenshot: the PC character set in cells of
// 9 x 18 pixels, taken from the misc-fixed 9x18 bitmap font of X11 when the
// toolkit is built. Bit (kGlyphWidth - 1 - x) of a row is pixel x.

#include <cstdint>

namespace textkit {

constexpr int kGlyphWidth = 9;
constexpr int kGlyphHeight = 18;

extern const uint16_t kTextFontGlyphs[256][kGlyphHeight];

}  // namespace textkit
