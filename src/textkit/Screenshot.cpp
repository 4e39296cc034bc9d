#include "textkit/Screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "textkit/TextFont.h"

namespace textkit {

const Rgb kTextPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

static_assert(kScreenshotWidth == kColumns * kGlyphWidth);
static_assert(kScreenshotHeight == kRows * kGlyphHeight);

std::vector<uint8_t> renderScreen(const Screen& screen, const Pointer& pointer,
                                  const TextCursor& cursor) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kScreenshotWidth * kScreenshotHeight * 3));
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            Cell c = screen.cell(col, row);
            if (pointer.visible && pointer.column == col && pointer.row == row)
                c.attribute = static_cast<uint8_t>(c.attribute ^ 0x77);
            const Rgb& fg = kTextPalette[c.attribute & 15];
            const Rgb& bg = kTextPalette[c.attribute >> 4];
            bool underline = cursor.visible && cursor.column == col && cursor.row == row;
            for (int y = 0; y < kGlyphHeight; ++y) {
                uint16_t bits = kTextFontGlyphs[c.character][y];
                if (underline && y >= kGlyphHeight - 3 && y < kGlyphHeight - 1) bits = 0x1FF;
                size_t base =
                    (static_cast<size_t>((row - 1) * kGlyphHeight + y) * kScreenshotWidth +
                     static_cast<size_t>((col - 1) * kGlyphWidth)) *
                    3;
                for (int x = 0; x < kGlyphWidth; ++x) {
                    const Rgb& p = (bits >> (kGlyphWidth - 1 - x)) & 1 ? fg : bg;
                    pixels[base + static_cast<size_t>(x) * 3] = p.r;
                    pixels[base + static_cast<size_t>(x) * 3 + 1] = p.g;
                    pixels[base + static_cast<size_t>(x) * 3 + 2] = p.b;
                }
            }
        }
    }
    return pixels;
}

bool writeScreenshot(const std::string& path, const Screen& screen, const Pointer& pointer,
                     const TextCursor& cursor, std::string& error) {
    std::vector<uint8_t> pixels = renderScreen(screen, pointer, cursor);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        error = "PNG encoding failed";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kScreenshotWidth, kScreenshotHeight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kScreenshotHeight; ++y)
        png_write_row(png, pixels.data() + static_cast<size_t>(y) * kScreenshotWidth * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace textkit
