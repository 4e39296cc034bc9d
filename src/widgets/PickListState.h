#pragma once
// What a pick list keeps beside its entries, and the drawing steps that the
// list, its scroll bar and its drop-down share. Only the PickList sources
// include this.

#include <functional>
#include <vector>

#include "kit/ClickArea.h"
#include "kit/DrawingState.h"
#include "kit/Geometry.h"
#include "kit/Lifetime.h"
#include "kit/OptionMenu.h"
#include "widgets/PickList.h"
#include "widgets/PickScroll.h"
#include "widgets/TextVariable.h"

namespace widgets {

struct PickList {
    explicit PickList(const kit::BitmapFont* font);
    ~PickList();
    PickList(const PickList&) = delete;
    PickList& operator=(const PickList&) = delete;

    kit::OptionMenu* menu;  // the entries, in the toolkit
    uint32_t topRow = 1;
    uint32_t selected = 0;
    // The frame the list is shown on, and whether it is still open.
    kit::Frame* ownerFrame = nullptr;
    kit::LifeWatch ownerOpen;
    // Frame coordinates of the box; of a drop-down, its one-line box.
    kit::Rect box;
    kit::ClickArea* dropButtonArea = nullptr;
    kit::ClickArea* sliderArea = nullptr;
    kit::ClickArea* upArea = nullptr;
    kit::ClickArea* downArea = nullptr;
    // Where the rows are drawn now: the owner frame or the opened drop-down;
    // the areas of the rows shown, from the first row.
    kit::Frame* rowFrame = nullptr;
    std::vector<kit::ClickArea*> rowAreas;
    // Drop-down: the one-line box on the owner frame, and the opened list.
    kit::Rect lineBox;
    kit::Frame* dropDown = nullptr;
    bool closeArmed = false;
    // The results: each entry from `first` on has `result`, up to the next.
    struct ResultRun {
        uint32_t first;
        TextVariable result;
    };
    std::vector<ResultRun> results;
    // Key bindings made by DefinePickListKeys, on that frame.
    kit::Frame* keyFrame = nullptr;
    kit::LifeWatch keyFrameOpen;
    std::vector<kit::ClickArea*> keyAreas;
    std::function<void()> clickNotice;
    kit::Lifetime life;
};

inline constexpr int kScrollBarWidth = 12;
inline constexpr int kListBackground = 15;  // white
inline constexpr int kOutlineColour = 0;    // black

inline PickScroll scrollOf(const PickList* list) {
    return {list->menu->entryCount, list->menu->visibleRows, list->topRow, list->selected};
}
inline int rowPitch(const PickList* list) {
    return kit::OptionRowPitch(list->menu->font);
}
// The box in the view port of beginBoxDrawing: local coordinates.
inline int boxWidth(const PickList* list) {
    return list->box.x2 - list->box.x1;
}
inline int boxHeight(const PickList* list) {
    return list->box.y2 - list->box.y1;
}
int listRight(const PickList* list);
void beginBoxDrawing(const PickList* list);

// The list draws in its own font and spacing: selected for as long as this
// lives, and the caller's drawing state back after.
class ListFont {
  public:
    explicit ListFont(const PickList* list);

  private:
    kit::SavedDrawingState keep_;
};

// The list of a click area; fatal error 540 when it carries none.
PickList* listOfArea(const kit::ClickArea* area);

// Rows: drawn from topRow (each with its click area), taken away before a
// scroll, drawn again after one.
void drawRows(PickList* list);
void clearRows(PickList* list);
void redrawRows(PickList* list);
// The whole box: scroll bar when needed, background, outline, rows.
void drawBox(PickList* list);

// The scroll bar at the right of the box (PickScrollBar.cpp).
void drawScrollBar(PickList* list);
void setSlider(PickList* list);

// Drop-downs (PickDropDown.cpp): the one-line box and its arrow button, and
// the box with the entry's text. A closed drop-down shows no rows.
void showDropDownBox(kit::Frame* frame, int x, int y, PickList* list);
void paintLineBox(PickList* list, const PickEntry* entry, bool fill);
bool dropDownClosed(const PickList* list);

}  // namespace widgets
