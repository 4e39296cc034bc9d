#include "textkit/Screen.h"

#include <algorithm>

namespace textkit {
namespace {

// Directions in which a line character reaches the edge of its cell.
enum : unsigned { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// Line characters by the directions they connect, for single and double lines.
struct LineSet {
    uint8_t byDirections[16];
};

// Index: up | down | left | right. Unused combinations keep a straight line.
constexpr LineSet kSingle = {{196, 179, 179, 179, 196, 217, 191, 180,  //
                              196, 192, 218, 195, 196, 193, 194, 197}};
constexpr LineSet kDouble = {{205, 186, 186, 186, 205, 188, 187, 185,  //
                              205, 200, 201, 204, 205, 202, 203, 206}};

const LineSet* lineSetOf(int style) {
    if (style == kSingleLine) return &kSingle;
    if (style == kDoubleLine) return &kDouble;
    return nullptr;
}

// The directions of a line character of the set, or 0 if it is none of them.
unsigned directionsOf(const LineSet& set, uint8_t character) {
    // The straight lines stand for more than one index; give their own.
    if (character == set.byDirections[kLeft | kRight]) return kLeft | kRight;
    if (character == set.byDirections[kUp | kDown]) return kUp | kDown;
    for (unsigned d = 0; d < 16; ++d)
        if (set.byDirections[d] == character && __builtin_popcount(d) >= 2) return d;
    return 0;
}

}  // namespace

Cell Screen::cell(int col, int row) const {
    if (!onScreen(col, row)) return {};
    return cells_[static_cast<size_t>((row - 1) * kColumns + col - 1)];
}

void Screen::put(int col, int row, uint8_t character, uint8_t attr) {
    if (!onScreen(col, row)) return;
    at(col, row) = {character, attr};
    ++revision_;
}

void Screen::writeAt(int col, int row, uint8_t attr, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        put(col + static_cast<int>(i), row, static_cast<uint8_t>(text[i]), attr);
}

int Screen::centredColumn(std::string_view text) {
    return (kColumns - static_cast<int>(text.size())) / 2 + 1;
}

void Screen::writeCentred(int row, uint8_t attr, std::string_view text) {
    writeAt(centredColumn(text), row, attr, text);
}

void Screen::fill(uint8_t character, uint8_t attr) {
    cells_.fill({character, attr});
    buttons_.clear();
    ++revision_;
}

void Screen::clear(uint8_t attr) {
    fill(' ', attr);
}

void Screen::fillRect(const Rect& rect, uint8_t character, uint8_t attr) {
    for (int row = rect.y1; row <= rect.y2; ++row)
        for (int col = rect.x1; col <= rect.x2; ++col) put(col, row, character, attr);
}

void Screen::box(const Rect& r, uint8_t borderAttr, uint8_t titleAttr, uint8_t bodyAttr, int style,
                 std::string_view title) {
    fillRect(r, ' ', bodyAttr);
    if (const LineSet* set = lineSetOf(style)) {
        const uint8_t* c = set->byDirections;
        for (int col = r.x1 + 1; col < r.x2; ++col) {
            put(col, r.y1, c[kLeft | kRight], borderAttr);
            put(col, r.y2, c[kLeft | kRight], borderAttr);
        }
        for (int row = r.y1 + 1; row < r.y2; ++row) {
            put(r.x1, row, c[kUp | kDown], borderAttr);
            put(r.x2, row, c[kUp | kDown], borderAttr);
        }
        put(r.x1, r.y1, c[kDown | kRight], borderAttr);
        put(r.x2, r.y1, c[kDown | kLeft], borderAttr);
        put(r.x1, r.y2, c[kUp | kRight], borderAttr);
        put(r.x2, r.y2, c[kUp | kLeft], borderAttr);
    } else {
        fillRect({r.x1, r.y1, r.x2, r.y1}, ' ', borderAttr);
        fillRect({r.x1, r.y2, r.x2, r.y2}, ' ', borderAttr);
        fillRect({r.x1, r.y1, r.x1, r.y2}, ' ', borderAttr);
        fillRect({r.x2, r.y1, r.x2, r.y2}, ' ', borderAttr);
    }
    if (!title.empty()) {
        int col = r.x1 + (r.width() - static_cast<int>(title.size())) / 2;
        writeAt(std::max(col, r.x1), r.y1, titleAttr, title);
    }
}

void Screen::drawLineCell(int col, int row, unsigned lineDirections, uint8_t attr, int style) {
    const LineSet* set = lineSetOf(style);
    if (!set || !onScreen(col, row)) return;
    unsigned joined = lineDirections;
    if (unsigned existing = directionsOf(*set, cell(col, row).character)) {
        // Keep the arms of the character drawn over that meet a neighbour
        // reaching back, so that a crossing becomes a tee where one side ends.
        auto reachesBack = [&](int c, int r, unsigned back) {
            return (directionsOf(*set, cell(c, r).character) & back) != 0;
        };
        if ((existing & kUp) && reachesBack(col, row - 1, kDown)) joined |= kUp;
        if ((existing & kDown) && reachesBack(col, row + 1, kUp)) joined |= kDown;
        if ((existing & kLeft) && reachesBack(col - 1, row, kRight)) joined |= kLeft;
        if ((existing & kRight) && reachesBack(col + 1, row, kLeft)) joined |= kRight;
    }
    put(col, row, set->byDirections[joined], attr);
}

void Screen::joinEnd(int col, int row, unsigned arm, int style) {
    const LineSet* set = lineSetOf(style);
    if (!set || !onScreen(col, row)) return;
    Cell c = cell(col, row);
    unsigned existing = directionsOf(*set, c.character);
    // Only a line running across the end gets a tee; a parallel one is left.
    bool across =
        (arm & (kUp | kDown)) ? (existing & (kLeft | kRight)) : (existing & (kUp | kDown));
    if (across) put(col, row, set->byDirections[existing | arm], c.attribute);
}

void Screen::verticalLine(int col, int fromRow, int toRow, uint8_t attr, int style) {
    if (fromRow > toRow) return;
    joinEnd(col, fromRow - 1, kDown, style);
    joinEnd(col, toRow + 1, kUp, style);
    for (int row = fromRow; row <= toRow; ++row) {
        bool joining =
            directionsOf(style == kSingleLine ? kSingle : kDouble, cell(col, row).character) != 0;
        unsigned d =
            joining ? (row > fromRow ? kUp : 0u) | (row < toRow ? kDown : 0u) : kUp | kDown;
        drawLineCell(col, row, d ? d : kUp | kDown, attr, style);
    }
}

void Screen::horizontalLine(int row, int fromCol, int toCol, uint8_t attr, int style) {
    if (fromCol > toCol) return;
    joinEnd(fromCol - 1, row, kRight, style);
    joinEnd(toCol + 1, row, kLeft, style);
    for (int col = fromCol; col <= toCol; ++col) {
        bool joining =
            directionsOf(style == kSingleLine ? kSingle : kDouble, cell(col, row).character) != 0;
        unsigned d =
            joining ? (col > fromCol ? kLeft : 0u) | (col < toCol ? kRight : 0u) : kLeft | kRight;
        drawLineCell(col, row, d ? d : kLeft | kRight, attr, style);
    }
}

SavedArea Screen::save(const Rect& rect) const {
    SavedArea area{rect, {}};
    area.cells.reserve(static_cast<size_t>(rect.width() * rect.height()));
    for (int row = rect.y1; row <= rect.y2; ++row)
        for (int col = rect.x1; col <= rect.x2; ++col) area.cells.push_back(cell(col, row));
    return area;
}

void Screen::restore(const SavedArea& area) {
    if (area.rect.x1 == 1 && area.rect.y1 == 1 && area.rect.x2 == kColumns &&
        area.rect.y2 == kRows && area.cells.size() == cells_.size()) {
        std::copy(area.cells.begin(), area.cells.end(), cells_.begin());  // the whole screen
        ++revision_;
        return;
    }
    size_t i = 0;
    for (int row = area.rect.y1; row <= area.rect.y2; ++row)
        for (int col = area.rect.x1; col <= area.rect.x2; ++col, ++i)
            put(col, row, area.cells[i].character, area.cells[i].attribute);
}

void Screen::addButtonSpot(ButtonSpot spot) {
    std::erase_if(buttons_, [&](const ButtonSpot& b) {
        return b.row == spot.row && b.column == spot.column;
    });
    buttons_.push_back(std::move(spot));
}

}  // namespace textkit
