#pragma once
// Which entries a pick list shows: the first row, how many rows, and how the
// paging, line and slider actions move the first row. Entries and rows are
// counted from 1; `selected` 0 means no entry is selected.

#include <cstdint>

namespace widgets {

struct PickScroll {
    uint16_t entryCount = 0;
    uint16_t visibleRows = 0;
    uint16_t topRow = 0;
    uint16_t selected = 0;

    // Rows for `rows` asked for: at least a box of 34 pixels high (three
    // arrows and the thumb), at most `largest` rows.
    static uint16_t fitRows(uint16_t rows, uint16_t rowPitch, uint16_t largest);

    bool hasScrollBar() const { return entryCount > visibleRows; }

    // The first row when the box is drawn: the selected entry when there is
    // one and the list scrolls, else the first entry.
    void placeTopRow();

    // Entries drawn from `topRow`: the rest of the list, at most a box full.
    uint16_t rowsShown() const;
    bool isShown(uint16_t entry) const;

    // Each returns false and changes nothing when the list cannot move.
    bool pageDown();
    bool pageUp();
    bool lineUp();
    bool lineDown();
    // The slider's position (0 = first entry on top), cut to the range.
    bool moveToSlider(int position);

    // The slider's range and position for `topRow`.
    uint16_t sliderRange() const { return hasScrollBar() ? entryCount - visibleRows : 0; }
    uint16_t sliderPosition() const { return topRow > 0 ? topRow - 1 : 0; }
};

}  // namespace widgets
