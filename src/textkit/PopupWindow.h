#pragma once
// A pop-up window over the screen: a box with a title and a close mark
// ("[■]" on the top border, two cells in from the left corner), with a shadow
// to the right and below. Showing it saves what it covers; closing it puts
// that back. Writing inside uses the window's own coordinates, (1, 1) being
// the first cell inside the border, and is clipped to the inside.

#include <cstdint>
#include <string>
#include <string_view>

#include "textkit/Kit.h"

namespace textkit {

struct WindowColours {
    uint8_t border;
    uint8_t title;
    uint8_t body;
    uint8_t closeMark;
};

class PopupWindow {
  public:
    PopupWindow(Kit& kit, Rect rect, int borderStyle, WindowColours colours, std::string title);
    ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    void show();
    void close();
    bool isShown() const { return shown_; }

    void writeAt(int column, int row, uint8_t attr, std::string_view text);
    void verticalLine(int column, int fromRow, int toRow, uint8_t attr, int style);
    void horizontalLine(int row, int fromColumn, int toColumn, uint8_t attr, int style);

    // The close mark's cells on the screen.
    Rect closeMark() const { return {rect_.x1 + 2, rect_.y1, rect_.x1 + 4, rect_.y1}; }

  private:
    Rect inside() const { return {rect_.x1 + 1, rect_.y1 + 1, rect_.x2 - 1, rect_.y2 - 1}; }

    Kit& kit_;
    Rect rect_;
    int style_;
    WindowColours colours_;
    std::string title_;
    SavedArea saved_;
    bool shown_ = false;
};

}  // namespace textkit
