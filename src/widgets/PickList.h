#pragma once
// Pick lists: a column of text entries in a box on a frame, with a scroll
// bar when they do not fit, of which the user picks one with the mouse. A
// pick copies the entry's text into the caller's result and calls the
// entry's action. A drop-down shows only the selected entry in a one-line
// box with an arrow button that opens the list below it.
//
// The entries live in a toolkit option menu; this layer adds the display,
// the scrolling and the pick. It is mouse-only. Only the visible rows are
// drawn and have click areas, so a list of any length shows at once.
//
// Ownership: CreatePickList hands out the list; AttachPickList gives it to
// its frame, and the list dies with that frame (and closes its drop-down).

#include <cstdint>
#include <memory>
#include <string_view>

#include "kit/ClickArea.h"
#include "kit/OptionMenu.h"
#include "widgets/TextVariable.h"

namespace kit {
struct BitmapFont;
struct Frame;
}  // namespace kit

namespace widgets {

using PickList = kit::OptionMenu;
using PickEntry = kit::OptionEntry;

struct PickListDropper {
    void operator()(PickList* list) const;
};
using OwnedPickList = std::unique_ptr<PickList, PickListDropper>;

// A new empty list in that font: textWidth 0, as many rows as the screen
// holds, margin 10.
OwnedPickList CreatePickList(const kit::BitmapFont* font);
// The list now lives as long as the frame.
PickList* AttachPickList(kit::Frame* frame, OwnedPickList list);

// Appends an entry (its text cut to 40 characters). `action` is called on
// a pick with the frame and the clicked area (kit::NullAction for none);
// `result` receives the entry's text when it is picked. A list whose width
// is still 0 takes the pixel width of this entry's text.
PickEntry* AddPickEntry(PickList* list, std::string_view text, kit::ClickAction action,
                        TextVariable result);
void SetPickWidth(PickList* list, int width);

// Draws the list on the frame with the box's top-left at (x, y) in frame
// coordinates: a list of `rows` rows (rows >= 2) or a drop-down (rows = 1).
// `selected` (from 1, 0 for none) starts highlighted, on top, and in its
// result.
void ShowPickList(kit::Frame* frame, int x, int y, int selected, int rows, PickList* list);

// The counts of the list. The menu record's own fields are 16-bit and stop
// at 65535; these hold any length.
uint32_t PickEntryCount(const PickList* list);
uint32_t PickTopRow(const PickList* list);
uint32_t PickSelected(const PickList* list);

// Entry number `index` (from 1), or null.
PickEntry* PickEntryAt(const PickList* list, int index);
// The frame of the list's opened drop-down, or null.
kit::Frame* OpenedDropDown(const PickList* list);

// The click actions of the layer. A row area carries its entry, every other
// area its list; an area that carries none is a fatal error 540.
void PickRowPicked(kit::Frame* frame, kit::ClickArea* area);
void PickPageUp(kit::Frame* frame, kit::ClickArea* area);
void PickPageDown(kit::Frame* frame, kit::ClickArea* area);
void PickLineUp(kit::Frame* frame, kit::ClickArea* area);
void PickLineDown(kit::Frame* frame, kit::ClickArea* area);
void PickSliderMoved(kit::Frame* frame, kit::ClickArea* area);
void PickOpenDropDown(kit::Frame* frame, kit::ClickArea* area);

inline constexpr int kPickErrorCode = 540;

}  // namespace widgets
