#pragma once
// The layout of the built-in fonts, as the font generator writes them.

#include <cstdint>

namespace kit {

struct Glyph {
    uint8_t advance;    // proportional advance in pixels
    int8_t left;        // where row bit 31 stands, from the pen position
    uint16_t firstRow;  // index into BitmapFont::rows of the cell's first row
};

struct BitmapFont {
    const char* name;
    uint8_t height;        // cell height: what layouts call h
    uint8_t rowGap;        // extra pixels between lines of text
    uint8_t fixedAdvance;  // advance of every character in fixed spacing
    uint8_t firstChar;
    uint8_t lastChar;
    const Glyph* glyphs;   // lastChar - firstChar + 1 of them
    const uint32_t* rows;  // `height` rows a glyph, bit 31 the leftmost pixel
};

// A stroked character: a run of points in font units (y grows downwards,
// the baseline at 9), where a point with x == kPenUp lifts the pen.
struct StrokedGlyph {
    int8_t left;
    int8_t right;
    uint16_t firstPoint;
    uint16_t pointCount;
};

struct StrokedFont {
    const char* name;
    int8_t top;     // highest point of any glyph
    int8_t bottom;  // lowest
    int8_t capTop;  // top of the capitals
    int8_t baseline;
    uint8_t firstChar;
    uint8_t lastChar;
    const StrokedGlyph* glyphs;
    const int8_t* points;  // x, y pairs
    static constexpr int8_t kPenUp = -128;
};

extern const BitmapFont kSmallFontData;
extern const BitmapFont kMiddleFontData;
extern const BitmapFont kLargeFontData;
extern const BitmapFont kTitleFontData;
extern const StrokedFont kStrokedFontData;

}  // namespace kit
