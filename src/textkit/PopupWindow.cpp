#include "textkit/PopupWindow.h"

#include <algorithm>

namespace textkit {
namespace {

constexpr uint8_t kShadowAttribute = attribute(8, 0);
constexpr uint8_t kCloseMarkCharacter = 254;

}  // namespace

PopupWindow::PopupWindow(Kit& kit, Rect rect, int borderStyle, WindowColours colours,
                         std::string title)
    : kit_(kit), rect_(rect), style_(borderStyle), colours_(colours), title_(std::move(title)) {
    if (rect.x1 < 1 || rect.y1 < 1 || rect.x2 > kColumns || rect.y2 > kRows || rect.width() < 7 ||
        rect.height() < 3)
        kitFatalError(kKitWindowState, "window outside the screen");
}

PopupWindow::~PopupWindow() {
    if (shown_) close();
}

void PopupWindow::show() {
    if (shown_) kitFatalError(kKitWindowState, "window shown twice");
    Screen& screen = kit_.screen();
    Rect covered{rect_.x1, rect_.y1, std::min(rect_.x2 + 2, kColumns),
                 std::min(rect_.y2 + 1, kRows)};
    saved_ = screen.save(covered);
    // The shadow darkens what lies beside and below the window.
    auto shade = [&](int col, int row) {
        if (col > kColumns || row > kRows) return;
        Cell c = screen.cell(col, row);
        screen.put(col, row, c.character, kShadowAttribute);
    };
    for (int row = rect_.y1 + 1; row <= rect_.y2 + 1; ++row) {
        shade(rect_.x2 + 1, row);
        shade(rect_.x2 + 2, row);
    }
    for (int col = rect_.x1 + 2; col <= rect_.x2; ++col) shade(col, rect_.y2 + 1);
    screen.box(rect_, colours_.border, colours_.title, colours_.body, style_, title_);
    screen.writeAt(rect_.x1 + 2, rect_.y1, colours_.border, "[");
    screen.put(rect_.x1 + 3, rect_.y1, kCloseMarkCharacter, colours_.closeMark);
    screen.writeAt(rect_.x1 + 4, rect_.y1, colours_.border, "]");
    kit_.pushCloseMark(closeMark());
    shown_ = true;
}

void PopupWindow::close() {
    if (!shown_) kitFatalError(kKitWindowState, "window closed twice");
    kit_.screen().restore(saved_);
    kit_.popCloseMark();
    shown_ = false;
}

void PopupWindow::writeAt(int column, int row, uint8_t attr, std::string_view text) {
    Rect in = inside();
    int y = in.y1 + row - 1;
    if (y < in.y1 || y > in.y2) return;
    for (size_t i = 0; i < text.size(); ++i) {
        int x = in.x1 + column - 1 + static_cast<int>(i);
        if (x >= in.x1 && x <= in.x2) kit_.screen().put(x, y, static_cast<uint8_t>(text[i]), attr);
    }
}

void PopupWindow::verticalLine(int column, int fromRow, int toRow, uint8_t attr, int style) {
    Rect in = inside();
    int x = in.x1 + column - 1;
    if (x < in.x1 || x > in.x2) return;
    kit_.screen().verticalLine(x, std::max(in.y1, in.y1 + fromRow - 1),
                               std::min(in.y2, in.y1 + toRow - 1), attr, style);
}

void PopupWindow::horizontalLine(int row, int fromColumn, int toColumn, uint8_t attr, int style) {
    Rect in = inside();
    int y = in.y1 + row - 1;
    if (y < in.y1 || y > in.y2) return;
    kit_.screen().horizontalLine(y, std::max(in.x1, in.x1 + fromColumn - 1),
                                 std::min(in.x2, in.x1 + toColumn - 1), attr, style);
}

}  // namespace textkit
