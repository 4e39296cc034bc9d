#pragma once
// Where the chart's labels go, worked out apart from the drawing: each
// label wanted beside its point takes the first of six places around it
// (right above, right below, left above, left below, centred above,
// centred below) that lies within the chart and covers nothing taken
// before it. A label that finds no such place is left out, unless it must
// be shown (the route's ends): it then stands right above its point, moved
// into the chart, whatever it covers.

#include <optional>
#include <vector>

#include "kit/Geometry.h"

namespace navigate::screens {

struct LabelWish {
    int x = 0, y = 0;           // the point labelled
    int width = 0, height = 0;  // the text's size in pixels
    bool must = false;
    // The point's symbol, when it is shown only if its box is free too (a
    // place near the route); it is taken with the label.
    std::optional<kit::Rect> symbol;
};

// The boxes of the labels in the order of the wishes, nothing for one left
// out. `taken` holds what no label may cover (the route's symbols); every
// label placed, and its symbol, is taken for the wishes after it.
std::vector<std::optional<kit::Rect>> placeLabels(const std::vector<LabelWish>& wishes,
                                                  std::vector<kit::Rect> taken,
                                                  const kit::Rect& chart);

}  // namespace navigate::screens
