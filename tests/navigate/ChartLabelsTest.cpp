// Where the chart's labels go: the first free place of six around the
// point, the chart's edge and what is taken before, the labels that must
// be shown and the places near the route that are left out.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "navigate/screens/ChartLabels.h"

using navigate::screens::LabelWish;
using navigate::screens::placeLabels;
using Box = std::optional<kit::Rect>;

namespace {

const kit::Rect kChart{0, 0, 200, 100};

// A label of 20 x 8 pixels beside (x, y).
LabelWish label(int x, int y, bool must = false) {
    return {x, y, 20, 8, must, std::nullopt};
}
// A place near the route: its 7-pixel symbol must be free too.
LabelWish nearby(int x, int y) {
    return {x, y, 20, 8, false, kit::Rect{x - 3, y - 3, x + 3, y + 3}};
}

// The six places of a 20 x 8 label beside (100, 50), in the order tried.
const kit::Rect kRightAbove{106, 39, 126, 47};
const kit::Rect kRightBelow{106, 54, 126, 62};
const kit::Rect kLeftAbove{74, 39, 94, 47};
const kit::Rect kLeftBelow{74, 54, 94, 62};
const kit::Rect kCentredAbove{90, 35, 110, 43};
const kit::Rect kCentredBelow{90, 58, 110, 66};
// Covers all six of them.
const kit::Rect kAround{70, 30, 130, 70};

struct Case {
    const char* what;
    std::vector<kit::Rect> taken;
    std::vector<LabelWish> wishes;
    std::vector<Box> placed;
};

const Case kCases[] = {
    {"free: right above", {}, {label(100, 50)}, {kRightAbove}},
    {"right above taken: right below", {{120, 40, 121, 41}}, {label(100, 50)}, {kRightBelow}},
    {"a taken box touching by one pixel counts",
     {{126, 47, 130, 50}},
     {label(100, 50)},
     {kRightBelow}},
    {"the right side taken: left above", {{104, 30, 140, 70}}, {label(100, 50)}, {kLeftAbove}},
    {"all but the left below taken",
     {{104, 30, 140, 70}, {70, 30, 96, 48}},
     {label(100, 50)},
     {kLeftBelow}},
    {"both sides taken: centred above",
     {{111, 30, 140, 70}, {60, 30, 89, 70}},
     {label(100, 50)},
     {kCentredAbove}},
    {"both sides and above taken: centred below",
     {{111, 30, 140, 70}, {60, 30, 89, 70}, {90, 30, 110, 45}},
     {label(100, 50)},
     {kCentredBelow}},
    {"nowhere free: left out", {kAround}, {label(100, 50)}, {std::nullopt}},
    {"nowhere free but must be shown: right above, whatever it covers",
     {kAround},
     {label(100, 50, true)},
     {kRightAbove}},
    // The chart's edge.
    {"near the right edge: left above", {}, {label(190, 50)}, {kit::Rect{164, 39, 184, 47}}},
    {"near the top: right below", {}, {label(100, 5)}, {kit::Rect{106, 9, 126, 17}}},
    {"a label reaching the very edge fits", {}, {label(174, 50)}, {kit::Rect{180, 39, 200, 47}}},
    {"one pixel over the edge does not", {}, {label(175, 50)}, {kit::Rect{149, 39, 169, 47}}},
    {"a point outside the chart: left out", {}, {label(250, 50)}, {std::nullopt}},
    {"must be shown at a corner: moved into the chart",
     {kChart},
     {label(198, 2, true), label(-30, 120, true)},
     {kit::Rect{179, 0, 199, 8}, kit::Rect{0, 91, 20, 99}}},
    // One after the other.
    {"a label placed is taken for the next",
     {},
     {label(100, 50), label(100, 50)},
     {kRightAbove, kRightBelow}},
    {"a place near the route whose symbol is covered is left out and takes nothing",
     {{100, 50, 100, 50}},
     {nearby(100, 50), label(100, 50)},
     {std::nullopt, kRightAbove}},
    {"a place near the route without room for its label takes nothing",
     {},
     {LabelWish{5, 5, 250, 8, false, kit::Rect{2, 2, 8, 8}}, label(0, 19)},
     {std::nullopt, kit::Rect{6, 8, 26, 16}}},
    {"a place near the route takes its symbol with its label",
     {},
     {nearby(100, 50), label(75, 60)},
     {kRightAbove, kit::Rect{81, 64, 101, 72}}},
};

TEST(ChartLabels, EachLabelTakesTheFirstFreePlaceOrIsLeftOut) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeLabels(c.wishes, c.taken, kChart), c.placed);
    }
}

}  // namespace
