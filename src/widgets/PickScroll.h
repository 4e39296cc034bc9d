#pragma once
// Which entries a pick list shows: the first row, how many rows, and how the
// paging, line and slider actions move the first row. Entries and rows are
// counted from 1; `selected` 0 means no entry is selected. Counts are 32-bit:
// a world database lists more than 65535 entries.

#include <cstdint>

namespace widgets {

struct PickScroll {
    uint32_t entryCount = 0;
    uint32_t visibleRows = 0;
    uint32_t topRow = 0;
    uint32_t selected = 0;

    bool hasScrollBar() const { return entryCount > visibleRows; }

    // The first row when the box is drawn: the selected entry when there is
    // one and the list scrolls, else the first entry.
    void placeTopRow();

    // Entries drawn from `topRow`: the rest of the list, at most a box full.
    uint32_t rowsShown() const;
    bool isShown(uint32_t entry) const;

    // Each returns false and changes nothing when the list cannot move.
    bool pageDown();
    bool pageUp();
    bool lineUp();
    bool lineDown();
    // The slider's position (0 = first entry on top), cut to the range.
    bool moveToSlider(int position);

    // The slider's range and position for `topRow`.
    uint32_t sliderRange() const { return hasScrollBar() ? entryCount - visibleRows : 0; }
    uint32_t sliderPosition() const { return topRow > 0 ? topRow - 1 : 0; }
};

}  // namespace widgets
