#pragma once
// A screenshot read back as the screen's palette indices: the programs write
// RGB PNGs of the sixteen EGA colours; a pixel of any other colour is 255.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace scenario {

// Empty when the file cannot be read; `width` and `height` when asked for.
inline std::vector<uint8_t> screenshotPixels(const std::string& path, int* width = nullptr,
                                             int* height = nullptr) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return out;
    if (width) *width = static_cast<int>(image.width);
    if (height) *height = static_cast<int>(image.height);
    static const uint32_t kPalette[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        uint32_t c = uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
        uint8_t index = 255;
        for (int k = 0; k < 16; ++k)
            if (kPalette[k] == c) index = static_cast<uint8_t>(k);
        out.push_back(index);
    }
    return out;
}

}  // namespace scenario
