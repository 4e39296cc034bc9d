/*
 * Places labels greedily, in a single pass: each wish sees only what was taken before it, so
 * earlier wishes win. The result has one entry for each wish, at the same index.
 */
#include "navigate/screens/ChartLabels.h"

#include <algorithm>

namespace navigate::screens {
namespace {

bool free(const kit::Rect& r, const std::vector<kit::Rect>& taken, const kit::Rect& chart) {
    if (!chart.contains(r)) return false;
    return std::none_of(taken.begin(), taken.end(),
                        [&](const kit::Rect& t) { return t.intersects(r); });
}

std::optional<kit::Rect> place(const LabelWish& w, const std::vector<kit::Rect>& taken,
                               const kit::Rect& chart) {
    const int tw = w.width, th = w.height;
    // The two arrays pair up by index. For a 30 by 8 text at (100,100) the first box runs from
    // (106,89) to (136,97).
    const int dx[] = {6, 6, -6 - tw, -6 - tw, -tw / 2, -tw / 2};
    const int dy[] = {-th - 3, 4, -th - 3, 4, -th - 7, 8};
    for (int k = 0; k < 6; ++k) {
        const kit::Rect r{w.x + dx[k], w.y + dy[k], w.x + dx[k] + tw, w.y + dy[k] + th};
        if (free(r, taken, chart)) return r;
    }
    if (!w.must) return std::nullopt;
    // The inner max keeps the upper bound from falling below the lower, which clamp requires; a
    // text wider than the chart starts at its left edge.
    const int tx = std::clamp(w.x + 6, chart.x1, std::max(chart.x1, chart.x2 - tw - 1));
    const int ty = std::clamp(w.y - th - 3, chart.y1, std::max(chart.y1, chart.y2 - th - 1));
    return kit::Rect{tx, ty, tx + tw, ty + th};
}

}  // namespace

std::vector<std::optional<kit::Rect>> placeLabels(const std::vector<LabelWish>& wishes,
                                                  std::vector<kit::Rect> taken,
                                                  const kit::Rect& chart) {
    std::vector<std::optional<kit::Rect>> placed;
    placed.reserve(wishes.size());
    for (const LabelWish& w : wishes) {
        std::optional<kit::Rect> r;
        if (!w.symbol || free(*w.symbol, taken, chart)) r = place(w, taken, chart);
        if (r) {
            // A symbol reserves its box only together with a label, so a rejected place blocks
            // nobody.
            if (w.symbol) taken.push_back(*w.symbol);
            taken.push_back(*r);
        }
        placed.push_back(r);
    }
    return placed;
}

}  // namespace navigate::screens
