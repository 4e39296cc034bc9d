#pragma once
// The text screen: 80 x 25 cells, each a PC character and an attribute
// (foreground + 16 x background). Columns and rows count from 1; drawing
// outside the screen is clipped. The screen also remembers the buttons drawn
// on it, so that a script can click one by its caption; they are forgotten
// when the whole screen is filled or cleared, and stay listed while a window
// covers them (a click there lands on the window, as a person's would).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace textkit {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The attribute of a colour pair.
constexpr uint8_t attribute(int foreground, int background) {
    return static_cast<uint8_t>(foreground + 16 * background);
}
constexpr uint8_t kDefaultAttribute = attribute(7, 0);

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = kDefaultAttribute;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangle of cells, corners included.
struct Rect {
    int x1 = 1, y1 = 1, x2 = kColumns, y2 = kRows;
    bool contains(int col, int row) const {
        return col >= x1 && col <= x2 && row >= y1 && row <= y2;
    }
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};

// Border and line styles: none, single lines, double lines.
enum LineStyle : int { kNoLine = 0, kSingleLine = 1, kDoubleLine = 2 };

// A button as drawn: where its caption stands and the caption as a person
// reads it (without the ~ marks and the blanks around it).
struct ButtonSpot {
    int column = 0;
    int row = 0;
    int width = 0;
    std::string caption;
};

// The cells under a rectangle, to be put back later.
struct SavedArea {
    Rect rect;
    std::vector<Cell> cells;
};

class Screen {
  public:
    Screen() = default;

    Cell cell(int col, int row) const;
    void put(int col, int row, uint8_t character, uint8_t attr);

    // Text in PC characters at a position; clipped at the right edge.
    void writeAt(int col, int row, uint8_t attr, std::string_view text);
    // Text centred on the screen width.
    void writeCentred(int row, uint8_t attr, std::string_view text);
    static int centredColumn(std::string_view text);

    void fill(uint8_t character, uint8_t attr);
    void clear(uint8_t attr = kDefaultAttribute);
    void fillRect(const Rect& rect, uint8_t character, uint8_t attr);

    // A box: border in `borderAttr`, the title centred on the top border in
    // `titleAttr`, the inside cleared in `bodyAttr`.
    void box(const Rect& rect, uint8_t borderAttr, uint8_t titleAttr, uint8_t bodyAttr, int style,
             std::string_view title);
    // Lines join the lines of the same style that they cross or end
    // against, so a line across a box meets its border with a tee.
    void verticalLine(int col, int fromRow, int toRow, uint8_t attr, int style);
    void horizontalLine(int row, int fromCol, int toCol, uint8_t attr, int style);

    SavedArea save(const Rect& rect) const;
    void restore(const SavedArea& area);

    void addButtonSpot(ButtonSpot spot);
    const std::vector<ButtonSpot>& buttonSpots() const { return buttons_; }

    // Bumped by every change, so a display can tell that it must redraw.
    uint64_t revision() const { return revision_; }

  private:
    static bool onScreen(int col, int row) {
        return col >= 1 && col <= kColumns && row >= 1 && row <= kRows;
    }
    Cell& at(int col, int row) {
        return cells_[static_cast<size_t>((row - 1) * kColumns + col - 1)];
    }
    void drawLineCell(int col, int row, unsigned lineDirections, uint8_t attr, int style);
    void joinEnd(int col, int row, unsigned arm, int style);

    std::array<Cell, kColumns * kRows> cells_{};
    std::vector<ButtonSpot> buttons_;
    uint64_t revision_ = 0;
};

}  // namespace textkit
