#include "widgets/PickScroll.h"

#include <algorithm>

namespace widgets {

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

uint32_t PickScroll::rowsShown() const {
    if (!hasScrollBar()) return entryCount;
    if (topRow == 0 || topRow > entryCount) return 0;
    return static_cast<uint32_t>(std::min<int>(visibleRows, entryCount - topRow + 1));
}

bool PickScroll::isShown(uint32_t entry) const {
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
    if (static_cast<uint32_t>(p) + 1 == topRow) return false;
    topRow = static_cast<uint32_t>(p + 1);
    return true;
}

}  // namespace widgets
