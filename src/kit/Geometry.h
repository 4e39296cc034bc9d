#pragma once
// Rectangles of the toolkit. Every rectangle is inclusive at both ends, as
// the drawing operations take them: (0, 0, 9, 9) is 10 x 10 pixels.

#include <algorithm>

namespace kit {

struct Rect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;

    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
    bool empty() const { return x2 < x1 || y2 < y1; }
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool contains(const Rect& r) const {
        return r.x1 >= x1 && r.x2 <= x2 && r.y1 >= y1 && r.y2 <= y2;
    }
    bool intersects(const Rect& r) const {
        return r.x1 <= x2 && r.x2 >= x1 && r.y1 <= y2 && r.y2 >= y1;
    }
    Rect intersection(const Rect& r) const {
        return {std::max(x1, r.x1), std::max(y1, r.y1), std::min(x2, r.x2), std::min(y2, r.y2)};
    }
    Rect moved(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kit
