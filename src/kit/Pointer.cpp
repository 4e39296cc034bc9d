// The mouse pointer shapes that the toolkit draws itself.

#include "kit/KitState.h"

namespace kit {

namespace {

// '#' outline (black), '.' inside (white), ' ' the screen.
constexpr const char* kArrow[16] = {
    "#           ", "##          ", "#.#         ", "#..#        ", "#...#       ",  "#....#      ",
    "#.....#     ", "#......#    ", "#.......#   ", "#........#  ", "#.....#####  ", "#..#..#     ",
    "#.# #..#    ", "##  #..#    ", "#    #..#   ", "     ####   ",
};

constexpr const char* kHourglass[16] = {
    "############", "#..........#", " #........# ", " #.#....#.# ", "  #.#..#.#  ", "   #.##.#   ",
    "    #..#    ", "    #..#    ", "   #....#   ", "  #..#...#  ", " #...#....# ", " #..###...# ",
    "#..#####...#", "#.#######..#", "############", "            ",
};

struct Shape {
    uint8_t pixels[16 * 12];
    Image image;
};

Shape build(const char* const rows[16]) {
    Shape s{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x) {
            char c = rows[y][x];
            s.pixels[y * 12 + x] = c == '#' ? 0 : c == '.' ? 15 : Image::kTransparent;
        }
    s.image = {12, 16, s.pixels};
    return s;
}

}  // namespace

const Image& pointerImage(int shape, int& hotX, int& hotY) {
    static const Shape arrow = build(kArrow);
    static const Shape hourglass = build(kHourglass);
    if (shape == 1) {
        hotX = 6;
        hotY = 7;
        static Image image;
        image = hourglass.image;
        image.pixels = hourglass.pixels;
        return image;
    }
    hotX = 0;
    hotY = 0;
    static Image image;
    image = arrow.image;
    image.pixels = arrow.pixels;
    return image;
}

}  // namespace kit
