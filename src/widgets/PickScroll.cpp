#include "widgets/PickScroll.h"

#include <algorithm>

namespace widgets {

namespace {
constexpr int kSmallestBox = 34;  // three arrow heights and four pixels
}

uint16_t PickScroll::fitRows(uint16_t rows, uint16_t rowPitch, uint16_t largest) {
    int fitted = rows;
    while (fitted * rowPitch + 2 < kSmallestBox) ++fitted;
    return static_cast<uint16_t>(std::min<int>(fitted, largest));
}

void PickScroll::placeTopRow() {
    if (hasScrollBar()) {
        if (selected != 0 && selected <= entryCount) {
            topRow = selected;
        } else if (topRow == 0 || topRow > entryCount) {
            topRow = 1;
        }
    } else {
        topRow = 1;
    }
}

uint16_t PickScroll::rowsShown() const {
    if (!hasScrollBar()) return entryCount;
    if (topRow == 0 || topRow > entryCount) return 0;
    return static_cast<uint16_t>(std::min<int>(visibleRows, entryCount - topRow + 1));
}

bool PickScroll::isShown(uint16_t entry) const {
    return entry >= topRow && entry < topRow + rowsShown();
}

bool PickScroll::pageDown() {
    if (entryCount < topRow + visibleRows) return false;
    topRow += visibleRows;
    // The last page is a full one: it ends with the last entry.
    if (entryCount < topRow + visibleRows) topRow = entryCount - visibleRows + 1;
    return true;
}

bool PickScroll::pageUp() {
    if (topRow <= 1) return false;
    topRow = visibleRows < topRow ? topRow - visibleRows : 1;
    return true;
}

bool PickScroll::lineUp() {
    if (topRow <= 1) return false;
    --topRow;
    return true;
}

bool PickScroll::lineDown() {
    if (entryCount < topRow + visibleRows) return false;
    ++topRow;
    return true;
}

bool PickScroll::moveToSlider(int position) {
    int p = std::clamp<int>(position, 0, sliderRange());
    if (p + 1 == topRow) return false;
    topRow = static_cast<uint16_t>(p + 1);
    return true;
}

}  // namespace widgets
