#pragma once
// A row of labelled buttons: where each one stands, from its width and the
// row's spacing, and the buttons drawn there with their actions, data and
// keys, on one frame or each on a fixed frame of its own. A button spans x
// to x + width and y to y + height (both ends, as DrawLabelledButton takes
// them); its caption is centred across it.
//
//   const kit::RowButton row[] = {{"SAVE", savePressed, kit::ScanCodeOfLetter('S')},
//                                 {"EXIT", exitPressed, kit::ScanCodeOfLetter('X')}};
//   kit::ButtonRowLayout layout;
//   layout.lead = layout.gap = (width - kit::RowButtonsWidth(row)) / 3;
//   layout.y = y;
//   layout.height = 2 * h;
//   layout.captionY = h / 2;
//   kit::DrawButtonRow(frame, row, layout);
//
// The widths are ButtonWidth's (a caption with an "S" each side) unless the
// caller gives its own; the spacing is the caller's.

#include <span>
#include <string_view>
#include <vector>

#include "kit/ClickArea.h"
#include "kit/Geometry.h"

namespace kit {

struct RowButton {
    std::string_view caption;
    ClickAction action = nullptr;
    // A scan code bound to the action without shift and with either shift
    // key (DefineKeyClickAreaAnyShift) on the button's frame, right after
    // its button; 0 for none.
    int key = 0;
    // Kept on the button's area and its key bindings (ClickAreaData).
    void* data = nullptr;
};

enum class RowAlign { Left, Centred };

struct ButtonRowLayout {
    RowAlign align = RowAlign::Left;
    // Left: the first button stands `lead` right of x. Centred: the row,
    // its gaps included, is centred in the `span` pixels from x (an odd
    // pixel left over goes to the right).
    int x = 0;
    int span = 0;
    int lead = 0;
    // From one button's right end to the next one's left end.
    int gap = 0;
    int y = 0;
    int height = 0;
    // The captions' offset down from the buttons' tops.
    int captionY = 0;
};

// The width of the buttons by ButtonWidth, gaps aside.
int RowButtonsWidth(std::span<const RowButton> buttons);

// Where buttons of those widths stand.
std::vector<Rect> ButtonRowRects(std::span<const int> widths, const ButtonRowLayout& layout);

// The buttons on the frame (in its coordinates), each followed by its key
// binding. `widths`: one for each button; empty, ButtonWidth of each caption.
std::vector<ClickArea*> DrawButtonRow(Frame* frame, std::span<const RowButton> buttons,
                                      const ButtonRowLayout& layout,
                                      std::span<const int> widths = {});

// Each button on a fixed frame of its own (screen coordinates) that the
// button fills, its key bound on that frame; the frames in order.
std::vector<Frame*> OpenButtonRowFrames(std::span<const RowButton> buttons,
                                        const ButtonRowLayout& layout,
                                        std::span<const int> widths = {});

}  // namespace kit
