#include "widgets/FieldLayout.h"

#include "kit/Font.h"

namespace widgets {

bool FieldExtents::fitIn(int w) const {
    constexpr int kGap = 4;
    for (const Extent& e : extents) {
        int limit = w - kGap;
        for (const Extent& other : extents)
            if (other.y == e.y && other.x1 > e.x1) limit = std::min(limit, other.x1 - kGap);
        if (e.x2 > limit) return false;
    }
    return true;
}

int fittingClientWidth(int width, int widest,
                       const std::function<void(int w, FieldExtents& extents)>& describeAt) {
    const int cell = kit::TextWidth("w");
    for (int w = width; w < widest; ++w) {
        FieldExtents extents(cell);
        describeAt(w, extents);
        if (extents.fitIn(w)) return w;
    }
    return widest;
}

}  // namespace widgets
