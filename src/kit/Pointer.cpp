// The mouse pointer shapes that the toolkit draws itself.

#include "kit/Events.h"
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
    int hotX, hotY;
};

const Shape* build(const char* const rows[16], int hotX, int hotY) {
    auto* shape = new Shape{};
    Shape& s = *shape;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x) {
            char c = rows[y][x];
            s.pixels[y * 12 + x] = c == '#' ? 0 : c == '.' ? 15 : Image::kTransparent;
        }
    s.image = {12, 16, s.pixels};
    s.hotX = hotX;
    s.hotY = hotY;
    return shape;
}

}  // namespace

const Image& pointerImage(int shape, int& hotX, int& hotY) {
    static const Shape* arrow = build(kArrow, 0, 0);
    static const Shape* hourglass = build(kHourglass, 6, 7);
    const Shape* s = shape == kHourglassPointer ? hourglass : arrow;
    hotX = s->hotX;
    hotY = s->hotY;
    return s->image;
}

}  // namespace kit
