// Text windows: a window written by cell rows and columns.

#include "kit/TextWindow.h"

#include <algorithm>

#include "kit/Font.h"
#include "kit/KitState.h"
#include "kit/Screen.h"

namespace kit {

void TextWindow::PrepareClient() {
    KitWindow::PrepareClient();
    {
        SavedDrawingState keep;  // the view port of the client stays
        SetProportional(true);
        cellWidth_ = std::max(1, TextWidthIn(font_, "8"));
    }
    cellHeight_ = std::max(1, FontHeightOf(font_));
    columns_ = ClientWidth() / cellWidth_;
    rows_ = ClientHeight() / cellHeight_;
}

void TextWindow::SetTextColours(int foreground, int background) {
    textForeground_ = foreground & 0x0F;
    textBackground_ = background < 0 ? -1 : background & 0x0F;
}

void TextWindow::WriteAt(int column, int row, std::string_view text) {
    if (!frame_) return;
    int x0 = (column - 1) * cellWidth_, y0 = (row - 1) * cellHeight_;
    int bg = textBackground_ >= 0 ? textBackground_ : background_;
    SavedDrawingState keep;
    BeginClientDrawing();
    SelectFont(font_);
    SetProportional(true);
    SetColour(textForeground_);
    SetTextJustify(kJustifyLeft, kJustifyTop);
    int n = static_cast<int>(text.size());
    FillSolidRect(x0, y0, x0 + n * cellWidth_ - 1, y0 + cellHeight_ - 1, bg);
    auto savedTexts = frame_->texts;
    for (int i = 0; i < n; ++i) {
        char c[1] = {text[i]};
        int cw = CharWidth(text[i]);
        WriteText(x0 + i * cellWidth_ + (cellWidth_ - cw) / 2, y0, std::string_view(c, 1));
    }
    frame_->texts = std::move(savedTexts);
    // Listed once, as the whole run of cells.
    Rect vp = GetViewPort();
    Rect box{vp.x1 + x0, vp.y1 + y0, vp.x1 + x0 + n * cellWidth_ - 1, vp.y1 + y0 + cellHeight_ - 1};
    size_t first = text.find_first_not_of(' ');
    if (first != std::string_view::npos && ViewPortClips() && vp.contains(box.x1, box.y1))
        recordText(frame_, box.x1, box.y1, box, textForeground_, std::string(text));
    EndClientDrawing();
    column_ = column + n;
    row_ = row;
}

void TextWindow::GotoXY(int column, int row) {
    column_ = std::max(1, column);
    row_ = std::max(1, row);
}

void TextWindow::Write(std::string_view text) {
    WriteAt(column_, row_, text);
}

void TextWindow::WriteLine(std::string_view text) {
    WriteAt(column_, row_, text);
    column_ = 1;
    ++row_;
}

void TextWindow::ClearText() {
    int bg = textBackground_ >= 0 ? textBackground_ : background_;
    BeginClientDrawing();
    FillSolidRect(0, 0, ClientWidth() - 1, ClientHeight() - 1, bg);
    EndClientDrawing();
    column_ = 1;
    row_ = 1;
}

}  // namespace kit
