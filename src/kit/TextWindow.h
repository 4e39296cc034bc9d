#pragma once
// Text windows: a window that takes text by cell rows and columns.

#include <string_view>

#include "kit/KitWindow.h"

namespace kit {

// A window that takes text output by cell rows and columns (from 1): a cell
// is the width of "8" by the height of the window font.
class TextWindow : public KitWindow {
  public:
    using KitWindow::KitWindow;

    void PrepareClient() override;
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    void SetTextColours(int foreground, int background);
    // Writes text into the cells from (column, row), each character centred
    // in its cell on the text background.
    void WriteAt(int column, int row, std::string_view text);
    void GotoXY(int column, int row);
    // Writes at the cursor and moves it on; WriteLine also goes to the next
    // row's start.
    void Write(std::string_view text);
    void WriteLine(std::string_view text);
    int CursorColumn() const { return column_; }
    int CursorRow() const { return row_; }
    // Fills the client area with the text background and homes the cursor.
    void ClearText();

  protected:
    int cellWidth_ = 8;
    int cellHeight_ = 8;
    int columns_ = 0;
    int rows_ = 0;
    int column_ = 1;
    int row_ = 1;
    int textForeground_ = 0;
    int textBackground_ = -1;  // -1: the window background
};

}  // namespace kit
