#pragma once
// Pick lists: a column of text entries in a box on a frame, with a scroll
// bar when they do not fit, of which the user picks one. A pick copies the
// entry's text into the caller's result and calls the entry's action. A
// drop-down shows only the selected entry in a one-line box with an arrow
// button that opens the list below it.
//
// The mouse picks a row, scrolls by the bar and opens a drop-down. The keys
// move the highlight (the selected entry, whose text is in the result) and
// pick it; a frame binds them with DefinePickListKeys, and a dialog reaches
// its lists by Tab (PickListControl.h). Only the visible rows are drawn and
// have click areas, so a list of any length shows at once.
//
// The entries live in a toolkit option menu; the list keeps where and how
// they are shown. Ownership: CreatePickList hands out the list;
// AttachPickList gives it to its frame, and the list dies with that frame
// (and closes its drop-down). A list that dies takes its click areas and
// key bindings with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "kit/ClickArea.h"
#include "kit/Geometry.h"
#include "kit/Keys.h"
#include "kit/Lifetime.h"
#include "kit/OptionMenu.h"
#include "widgets/TextVariable.h"

namespace kit {
struct BitmapFont;
struct Frame;
}  // namespace kit

namespace widgets {

// An entry: its text (40 characters at most), highlight, colour and action.
using PickEntry = kit::OptionEntry;
// The list: read it through the operations below.
struct PickList;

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
// `result` receives the entry's text when it is picked or highlighted. A
// list whose width is still 0 takes the pixel width of this entry's text.
PickEntry* AddPickEntry(PickList* list, std::string_view text, kit::ClickAction action,
                        TextVariable result);
void SetPickWidth(PickList* list, int width);

// Draws the list on the frame with the box's top-left at (x, y) in frame
// coordinates: a list of `rows` rows (rows >= 2) or a drop-down (rows = 1).
// `selected` (from 1, 0 for none) starts highlighted, on top, and in its
// result.
void ShowPickList(kit::Frame* frame, int x, int y, int selected, int rows, PickList* list);

// The entries and their measures: entryCount, textWidth, visibleRows,
// margin, font, proportional.
const kit::OptionMenu& PickMenu(const PickList* list);
// The counts of the list (32-bit: a world database lists more than 65535
// entries): the entries, the entry in the first row, the selected entry.
uint32_t PickEntryCount(const PickList* list);
uint32_t PickTopRow(const PickList* list);
uint32_t PickSelected(const PickList* list);
// Entry number `index` (from 1), or null.
PickEntry* PickEntryAt(const PickList* list, int index);

// Where the list is shown, in its frame's coordinates: the box (of a
// drop-down, the one-line box without its button).
kit::Rect PickBox(const PickList* list);
// The slider of the scroll bar (null without one), the drop-down's arrow
// button (null for a list), and the row that shows entry `index` (null
// when the entry is not shown).
kit::ClickArea* PickSliderArea(const PickList* list);
kit::ClickArea* PickDropButtonArea(const PickList* list);
kit::ClickArea* PickRowArea(const PickList* list, int index);
// The frame of the list's opened drop-down, or null.
kit::Frame* OpenedDropDown(const PickList* list);
// Gone once the list is dropped.
kit::LifeWatch WatchPickList(const PickList* list);

// The keys. A move highlights another entry, copies its text to its result
// and scrolls the list so that the entry is shown: a line up or down, the
// page up or down (first to the top or bottom row shown, then by a page),
// the first or the last entry. With none highlighted, a line or page move
// highlights the first row shown. Of a closed drop-down the one-line box
// shows the entry.
enum class PickMove { LineUp, LineDown, PageUp, PageDown, First, Last };
void MovePickHighlight(PickList* list, PickMove move);
// Highlights entry `index` (from 1) as a move does; nothing for an index
// out of the list.
void HighlightPickEntry(PickList* list, uint32_t index);
// The keys of the moves, without shift: Up, Down, PgUp, PgDn, Home, End.
struct PickMoveKey {
    int scanCode;
    PickMove move;
};
inline constexpr PickMoveKey kPickMoveKeys[] = {
    {kit::kScanUp, PickMove::LineUp},   {kit::kScanDown, PickMove::LineDown},
    {kit::kScanPgUp, PickMove::PageUp}, {kit::kScanPgDn, PickMove::PageDown},
    {kit::kScanHome, PickMove::First},  {kit::kScanEnd, PickMove::Last},
};
// The move of a key code (kit::MakeKeyCode); false for another key.
bool PickMoveOfKey(uint16_t keyCode, PickMove& move);
// Picks the highlighted entry as a click on its row does (of a closed
// drop-down, as a pick from it): the result, then the action. Nothing when
// none is highlighted.
void PickHighlighted(PickList* list);
// Binds the moves and Enter (pick, when the key is released) to the list on
// the frame, which is usually the list's own.
void DefinePickListKeys(kit::Frame* frame, PickList* list);
// Called after every pick made by a click on a row, after the entry's
// action, while the list still lives (a dialog moves its focus there).
void SetPickClickNotice(PickList* list, std::function<void()> notice);

// The click actions of the layer. Every area of a list carries its list; an
// area that carries none, or a row area that shows no entry of it, is a
// fatal error 540.
void PickRowPicked(kit::Frame* frame, kit::ClickArea* area);
void PickPageUp(kit::Frame* frame, kit::ClickArea* area);
void PickPageDown(kit::Frame* frame, kit::ClickArea* area);
void PickLineUp(kit::Frame* frame, kit::ClickArea* area);
void PickLineDown(kit::Frame* frame, kit::ClickArea* area);
void PickSliderMoved(kit::Frame* frame, kit::ClickArea* area);
void PickOpenDropDown(kit::Frame* frame, kit::ClickArea* area);

inline constexpr int kPickErrorCode = 540;

}  // namespace widgets
