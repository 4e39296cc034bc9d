#include "widgets/PickList.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/Life.h"
#include "kit/Screen.h"
#include "kit/Slider.h"
#include "widgets/PickScroll.h"

namespace widgets {

namespace {

constexpr int kScrollBarWidth = 12;
constexpr int kArrowHeight = 10;
constexpr int kThumbHeight = 10;
constexpr int kImageOffset = 3;
constexpr uint16_t kDropDownRows = 4;
// A held arrow moves one line at once, then after a pause one line at a
// steady pace, as a keyboard repeats: the same on any machine, and under a
// script's virtual time.
constexpr uint32_t kLineRepeatDelayMs = 400;
constexpr uint32_t kLineRepeatMs = 40;
constexpr int kListBackground = kit::kWhite;
constexpr int kOutlineColour = kit::kBlack;
constexpr int kScrollBarColour = kit::kLightGrey;
// Keys of the layer's records on frames.
constexpr uint16_t kListKey = 0xA000;      // a list on the frame it dies with
constexpr uint16_t kDropDownKey = 0xA001;  // the list of an opened drop-down frame

// What the layer keeps beside the toolkit's menu record.
struct PickListState {
    // Entry i at [i - 1]: scrolling finds its first row at once.
    std::vector<PickEntry*> entries;
    // The distinct result texts of the entries (usually one for all).
    std::deque<TextVariable> results;
    // Where the rows are drawn now: the owner frame, or the opened drop-down.
    kit::Frame* rowFrame = nullptr;
    // Drop-down: the one-line box on the owner frame, and the opened list.
    kit::Rect lineBox;
    kit::Frame* dropDown = nullptr;
    bool closeArmed = false;
    // The first row and the selection, counted in 32 bits; the menu record
    // keeps 16-bit copies (saturated) for those who read it.
    uint32_t topRow = 1;
    uint32_t selected = 0;
    // False once the list is dropped; actions that run dispatch steps hold
    // a copy to know whether a nested callback ended the list.
    std::shared_ptr<bool> live = std::make_shared<bool>(true);
};

PickListState& stateOf(const PickList* list) {
    return *static_cast<PickListState*>(list->owner);
}

int rowPitch(const PickList* list) {
    return kit::OptionRowPitch(list->font);
}

uint16_t saturated(size_t value) {
    return static_cast<uint16_t>(std::min<size_t>(value, 0xFFFF));
}

uint32_t entryCountOf(const PickList* list) {
    return static_cast<uint32_t>(stateOf(list).entries.size());
}

PickScroll scrollOf(const PickList* list) {
    const PickListState& s = stateOf(list);
    return {entryCountOf(list), list->visibleRows, s.topRow, s.selected};
}

void setTopRow(PickList* list, uint32_t row) {
    stateOf(list).topRow = row;
    list->topRow = saturated(row);
}

void setSelected(PickList* list, uint32_t index) {
    stateOf(list).selected = index;
    list->selected = saturated(index);
}

// Selects the list's font and spacing for as long as it lives.
class ListFont {
  public:
    explicit ListFont(const PickList* list)
        : font_(kit::CurrentFont()), proportional_(kit::IsProportional()) {
        kit::SelectFont(list->font);
        kit::SetProportional(list->proportional);
    }
    ~ListFont() {
        kit::SelectFont(font_);
        kit::SetProportional(proportional_);
    }

  private:
    const kit::BitmapFont* font_;
    bool proportional_;
};

// The box in the view port of BeginAreaDrawing(box): local coordinates.
int boxWidth(const PickList* list) {
    return list->box.x2 - list->box.x1;
}
int boxHeight(const PickList* list) {
    return list->box.y2 - list->box.y1;
}
int listRight(const PickList* list) {
    return boxWidth(list) - (scrollOf(list).hasScrollBar() ? kScrollBarWidth : 0);
}
kit::Rect rowRect(const PickList* list, int row) {
    const int pitch = rowPitch(list);
    return {1, 1 + (row - 1) * pitch, listRight(list) - 1, row * pitch};
}

void beginBoxDrawing(const PickList* list) {
    const kit::Rect& b = list->box;
    kit::BeginAreaDrawing(stateOf(list).rowFrame, b.x1, b.y1, b.x2, b.y2);
}

[[noreturn]] void itemNotFound() {
    kit::KitFatalError(kPickErrorCode, "Pick Item not found");
}
[[noreturn]] void menuNotFound() {
    kit::KitFatalError(kPickErrorCode, "Pick Menu not found");
}

PickList* listOfArea(const kit::ClickArea* area) {
    auto* list = area != nullptr ? static_cast<PickList*>(kit::ClickAreaData(area)) : nullptr;
    if (list == nullptr || !kit::OptionMenuAlive(list)) menuNotFound();
    return list;
}

void writeEntryText(int x, int y, const PickEntry* entry, int maxWidth) {
    kit::SetColour(entry->colour);
    kit::WriteMarkedText(x, y, entry->text, maxWidth);
}

// Rows from topRow, each with its click area carrying its entry.
void drawRows(PickList* list) {
    PickListState& s = stateOf(list);
    const PickScroll scroll = scrollOf(list);
    const int right = listRight(list);
    const bool controls = kit::MarkedControlsActive();
    kit::SetMarkedControls(false);
    for (int row = 1; row <= static_cast<int>(scroll.rowsShown()); ++row) {
        PickEntry* entry = s.entries[s.topRow - 1 + row - 1];
        const kit::Rect r = rowRect(list, row);
        kit::ClickArea* area = kit::DefineMouseClickArea(
            s.rowFrame, list->box.x1 + r.x1, list->box.y1 + r.y1, list->box.x1 + r.x2,
            list->box.y1 + r.y2, kit::kLeftButton, PickRowPicked);
        kit::SetClickAreaData(area, entry);
        // One pixel short of the list's right edge keeps the outline whole.
        writeEntryText(list->margin + 2, r.y1 + 1, entry, right - list->margin - 3);
        entry->rowArea = area;
        entry->rowData = nullptr;
        if (entry->highlighted) kit::InvertRect(r.x1, r.y1, r.x2, r.y2);
    }
    kit::SetMarkedControls(controls);
}

void clearRows(PickList* list) {
    PickListState& s = stateOf(list);
    const PickScroll scroll = scrollOf(list);
    beginBoxDrawing(list);
    for (int row = 1; row <= static_cast<int>(scroll.rowsShown()); ++row) {
        PickEntry* entry = s.entries[s.topRow - 1 + row - 1];
        if (entry->highlighted) {
            const kit::Rect r = rowRect(list, row);
            kit::InvertRect(r.x1, r.y1, r.x2, r.y2);
        }
        if (entry->rowArea != nullptr) kit::RemoveMouseClickArea(s.rowFrame, entry->rowArea);
        entry->rowArea = nullptr;
        entry->rowData = nullptr;
    }
    kit::EndFrameDrawing();
}

void setSlider(PickList* list) {
    if (list->sliderArea == nullptr) return;
    const PickScroll scroll = scrollOf(list);
    kit::SetSliderPosition(list->sliderArea, scroll.sliderPosition(), scroll.sliderRange());
    // The thumb spans the column with its outline; where it left, the
    // toolkit fills the track, outline included: draw the outline again.
    const kit::Rect& b = list->box;
    kit::BeginFrameDrawing(stateOf(list).rowFrame);
    kit::SetColour(kOutlineColour);
    for (int x : {b.x2 - kScrollBarWidth, b.x2}) {
        kit::DrawLine(x, b.y1 + kArrowHeight + 1, x, b.y2 - kArrowHeight - 1);
    }
    kit::EndFrameDrawing();
}

void redrawRows(PickList* list) {
    ListFont font(list);
    beginBoxDrawing(list);
    kit::FillSolidRect(1, 1, listRight(list) - 1, boxHeight(list) - 1, kListBackground);
    drawRows(list);
    kit::EndFrameDrawing();
    setSlider(list);
}

void drawBox(PickList* list) {
    PickListState& s = stateOf(list);
    PickScroll scroll = scrollOf(list);
    scroll.placeTopRow();
    setTopRow(list, scroll.topRow);
    list->sliderArea = nullptr;

    const kit::Rect& b = list->box;
    const int w = boxWidth(list);
    const int h = boxHeight(list);
    beginBoxDrawing(list);
    if (scroll.hasScrollBar()) {
        kit::FillSolidRect(w - kScrollBarWidth, 0, w, h, kScrollBarColour);
        kit::SetColour(kOutlineColour);
        kit::DrawRectangle(w - kScrollBarWidth, 0, w, h);
        const int left = b.x1 + w - kScrollBarWidth;
        const kit::Rect thumb{left, b.y1 + kArrowHeight + 1, b.x2,
                              b.y1 + kArrowHeight + 1 + kThumbHeight};
        const kit::Rect track{left, b.y1 + kArrowHeight + 1, b.x2, b.y2 - kArrowHeight - 1};
        kit::ClickArea* slider =
            kit::DefineSlider(s.rowFrame, thumb, track, PickSliderMoved, kScrollBarColour);
        list->sliderArea = slider;
        kit::SetClickAreaData(slider, list);
        kit::SetClickAreaData(kit::SliderTrackArea(slider), list);
        kit::SetSliderPageActions(slider, PickPageUp, PickPageDown);
        kit::DrawRaisedBox(w - kScrollBarWidth, kArrowHeight + 1, w,
                           kArrowHeight + 1 + kThumbHeight);
        kit::ClickArea* up =
            kit::DrawImageButton(s.rowFrame, left, b.y1, b.x2, b.y1 + kArrowHeight, kImageOffset,
                                 kImageOffset, kit::ArrowUpImage(), PickLineUp);
        kit::ClickArea* down =
            kit::DrawImageButton(s.rowFrame, left, b.y2 - kArrowHeight, b.x2, b.y2, kImageOffset,
                                 kImageOffset, kit::ArrowDownImage(), PickLineDown);
        kit::SetClickAreaData(up, list);
        kit::SetClickAreaData(down, list);
        kit::TieToSlider(up, slider);
        kit::TieToSlider(down, slider);
        setSlider(list);
    }
    const int right = listRight(list);
    kit::FillSolidRect(1, 1, right - 1, h - 1, kListBackground);
    kit::SetColour(kOutlineColour);
    kit::DrawRectangle(0, 0, right, h);
    drawRows(list);
    kit::EndFrameDrawing();
}

void dropList(PickList* list) {
    if (list == nullptr || !kit::OptionMenuAlive(list)) return;
    auto* s = static_cast<PickListState*>(list->owner);
    if (s != nullptr) {
        *s->live = false;
        if (s->dropDown != nullptr && kit::FrameIsOpen(s->dropDown)) kit::DropFrame(s->dropDown);
        delete s;
        list->owner = nullptr;
    }
    kit::DropOptionMenu(list);
}

void listFrameGone(kit::Frame*, void* data) {
    dropList(static_cast<PickList*>(data));
}

// The opened drop-down went: its rows' areas went with it.
void dropDownGone(kit::Frame*, void* data) {
    auto* list = static_cast<PickList*>(data);
    if (!kit::OptionMenuAlive(list) || list->owner == nullptr) return;
    PickListState& s = stateOf(list);
    const PickScroll shown = scrollOf(list);
    for (uint32_t i = shown.topRow; i < shown.topRow + shown.rowsShown(); ++i) {
        s.entries[i - 1]->rowArea = nullptr;
        s.entries[i - 1]->rowData = nullptr;
    }
    list->sliderArea = nullptr;
    list->box = s.lineBox;
    s.rowFrame = list->ownerFrame;
    s.dropDown = nullptr;
    s.closeArmed = false;
}

// Keeps the drop-down open for clicks on its own areas, until a pick.
bool dropDownWatch(kit::Frame* frame, kit::ClickArea* area) {
    auto* list = static_cast<PickList*>(kit::FindFrameData(frame, kDropDownKey));
    if (list == nullptr || !kit::OptionMenuAlive(list) || list->owner == nullptr) return true;
    return stateOf(list).closeArmed || area == nullptr;
}

// The one-line box of a drop-down with the entry's text.
void paintLineBox(PickList* list, const PickEntry* entry, bool fill) {
    const PickListState& s = stateOf(list);
    const kit::Rect& b = s.lineBox;
    ListFont font(list);
    kit::BeginAreaDrawing(list->ownerFrame, b.x1, b.y1, b.x2, b.y2);
    if (fill) kit::FillSolidRect(1, 1, b.width() - 2, b.height() - 2, kListBackground);
    if (entry != nullptr) {
        // Inline controls are active in the one-line box. The text stays
        // clear of the arrow button.
        const bool controls = kit::MarkedControlsActive();
        kit::SetMarkedControls(true);
        writeEntryText(list->margin + 2, 2, entry, b.width() - list->margin - 3);
        kit::SetMarkedControls(controls);
    }
    kit::EndFrameDrawing();
}

void invertRowOf(PickList* list, uint32_t index) {
    const int row = static_cast<int>(index - stateOf(list).topRow) + 1;
    const kit::Rect r = rowRect(list, row);
    beginBoxDrawing(list);
    kit::InvertRect(r.x1, r.y1, r.x2, r.y2);
    kit::EndFrameDrawing();
}

// Moves the list by one line, moving the image and drawing the rows anew.
void scrollOneLine(PickList* list, bool down) {
    clearRows(list);
    PickScroll scroll = scrollOf(list);
    down ? scroll.lineDown() : scroll.lineUp();
    setTopRow(list, scroll.topRow);
    ListFont font(list);
    const int pitch = rowPitch(list);
    const int right = listRight(list) - 1;
    const int bottom = boxHeight(list) - 1;
    beginBoxDrawing(list);
    if (down) {
        kit::ScrollRectUp(1, 1, right, bottom, pitch);
        kit::FillSolidRect(1, bottom - pitch + 1, right, bottom, kListBackground);
    } else {
        kit::ScrollRectDown(1, 1, right, bottom, pitch);
        kit::FillSolidRect(1, 1, right, pitch, kListBackground);
    }
    drawRows(list);
    kit::EndFrameDrawing();
    setSlider(list);
}

bool canScrollLine(const PickList* list, bool down) {
    const PickScroll scroll = scrollOf(list);
    return down ? scroll.entryCount >= scroll.topRow + scroll.visibleRows : scroll.topRow > 1;
}

// The lines a held arrow has moved after `heldMs`: one at the press, then
// one every kLineRepeatMs once kLineRepeatDelayMs have passed.
uint32_t linesDue(uint32_t heldMs) {
    if (heldMs < kLineRepeatDelayMs) return 1;
    return 2 + (heldMs - kLineRepeatDelayMs) / kLineRepeatMs;
}

// The line actions: the list moves while the arrow is held, at the pace of
// the toolkit's clock, with dispatch steps in between.
void lineScroll(kit::Frame* frame, kit::ClickArea* area, bool down) {
    PickList* list = listOfArea(area);
    std::shared_ptr<bool> live = stateOf(list).live;
    kit::DrawButtonDown(frame, area);
    const uint32_t start = kit::ClockMs();
    uint32_t done = 0;
    for (;;) {
        const uint32_t due = linesDue(kit::ClockMs() - start);
        if (due > done + 1 && canScrollLine(list, down)) {
            // Behind the clock (a slow screen, or a script's wait): one jump.
            clearRows(list);
            PickScroll scroll = scrollOf(list);
            for (uint32_t i = done; i < due && (down ? scroll.lineDown() : scroll.lineUp()); ++i) {
            }
            setTopRow(list, scroll.topRow);
            redrawRows(list);
        } else if (due > done && canScrollLine(list, down)) {
            scrollOneLine(list, down);
        }
        done = due;
        if (!canScrollLine(list, down) || (kit::MouseButtons() & kit::kLeftButton) == 0) break;
        kit::DispatchStep();
        // A nested callback may have ended the list, or closed the drop-down
        // that this arrow belongs to.
        if (!*live) return;
        if (!kit::FrameIsOpen(frame)) return;
    }
    kit::WaitForRelease();
    if (*live && kit::FrameIsOpen(frame)) kit::DrawButtonUp(frame, area);
}

}  // namespace

void PickListDropper::operator()(PickList* list) const {
    dropList(list);
}

OwnedPickList CreatePickList(const kit::BitmapFont* font) {
    PickList* list = kit::CreateOptionMenu(font);
    list->owner = new PickListState;
    return OwnedPickList(list);
}

PickList* AttachPickList(kit::Frame* frame, OwnedPickList owned) {
    PickList* list = owned.release();
    kit::AttachFrameData(frame, kListKey, list, listFrameGone);
    return list;
}

PickEntry* AddPickEntry(PickList* list, std::string_view text, kit::ClickAction action,
                        TextVariable result) {
    PickListState& s = stateOf(list);
    PickEntry* entry = kit::AddOptionEntry(list, text, false, action);
    if (s.results.empty() || s.results.back().address() != result.address()) {
        auto same = std::find_if(s.results.begin(), s.results.end(), [&](const TextVariable& r) {
            return r.address() == result.address();
        });
        if (same == s.results.end()) {
            s.results.push_back(result);
            same = std::prev(s.results.end());
        }
        entry->result = &*same;
    } else {
        entry->result = &s.results.back();
    }
    entry->colour = 0;
    s.entries.push_back(entry);
    list->entryCount = saturated(s.entries.size());
    return entry;
}

void SetPickWidth(PickList* list, int width) {
    kit::SetOptionMenuWidth(list, width);
}

PickEntry* PickEntryAt(const PickList* list, int index) {
    const PickListState& s = stateOf(list);
    if (index < 1 || index > static_cast<int>(s.entries.size())) return nullptr;
    return s.entries[index - 1];
}

kit::Frame* OpenedDropDown(const PickList* list) {
    return stateOf(list).dropDown;
}

uint32_t PickEntryCount(const PickList* list) {
    return entryCountOf(list);
}
uint32_t PickTopRow(const PickList* list) {
    return stateOf(list).topRow;
}
uint32_t PickSelected(const PickList* list) {
    return stateOf(list).selected;
}

void ShowPickList(kit::Frame* frame, int x, int y, int selected, int rows, PickList* list) {
    PickListState& s = stateOf(list);
    ListFont font(list);
    list->ownerFrame = frame;
    list->dropButtonArea = nullptr;
    setSelected(list, static_cast<uint32_t>(std::max(selected, 0)));
    setTopRow(list, s.selected);
    s.rowFrame = frame;
    PickEntry* chosen = PickEntryAt(list, selected);
    if (chosen != nullptr) {
        chosen->highlighted = true;
        static_cast<TextVariable*>(chosen->result)->set(chosen->text);
    }
    list->box.x1 = x;
    list->box.y1 = y;
    const int outside = list->textWidth + 2 * list->margin + kScrollBarWidth + 2;

    if (rows == 1) {
        const int right = x + outside;
        const int bottom = y + kit::FontRowHeight() + 5;
        kit::BeginFrameDrawing(frame);
        // The inside is white from the start, as it is after every pick.
        kit::FillSolidRect(x + 1, y + 1, right - kScrollBarWidth - 1, bottom - 1, kListBackground);
        kit::SetColour(kOutlineColour);
        kit::DrawRectangle(x, y, right, bottom);
        kit::ClickArea* button = kit::DrawImageButton(
            frame, right - kScrollBarWidth, y, right, bottom, kScrollBarWidth / 2 - 4,
            (kit::FontRowHeight() + 5) / 2 - 3, kit::DropDownImage(), PickOpenDropDown);
        kit::SetClickAreaData(button, list);
        list->dropButtonArea = button;
        kit::EndFrameDrawing();
        list->visibleRows = kDropDownRows;
        list->box.x2 = right - kScrollBarWidth;
        list->box.y2 = bottom;
        s.lineBox = list->box;
        paintLineBox(list, chosen, false);
        return;
    }

    kit::SetOptionMenuRows(list, rows);
    list->box.x2 = x + outside;
    list->box.y2 = y + rowPitch(list) * list->visibleRows + 2;
    drawBox(list);
}

void PickRowPicked(kit::Frame* frame, kit::ClickArea* area) {
    auto* entry = area != nullptr ? static_cast<PickEntry*>(kit::ClickAreaData(area)) : nullptr;
    if (entry == nullptr || !kit::OptionMenuAlive(entry->list)) itemNotFound();
    PickList* list = entry->list;
    PickListState& s = stateOf(list);
    // A clicked row is a visible one: look there first.
    uint32_t index = 0;
    const PickScroll shown = scrollOf(list);
    for (uint32_t i = shown.topRow; i < shown.topRow + shown.rowsShown(); ++i) {
        if (s.entries[i - 1] == entry) index = i;
    }
    if (index == 0) index = static_cast<uint32_t>(kit::OptionEntryIndex(list, entry));
    if (index == 0) itemNotFound();

    PickEntry* old = PickEntryAt(list, static_cast<int>(s.selected));
    if (old != entry) {
        const PickScroll scroll = scrollOf(list);
        if (old != nullptr) {
            old->highlighted = false;
            if (scroll.isShown(s.selected)) invertRowOf(list, s.selected);
        }
        entry->highlighted = true;
        invertRowOf(list, index);
    }
    setSelected(list, index);
    static_cast<TextVariable*>(entry->result)->set(entry->text);

    std::shared_ptr<bool> live = s.live;
    kit::WaitForRelease();
    if (!*live) return;

    kit::Frame* dropDown = frame == s.dropDown ? s.dropDown : nullptr;
    if (entry->action != kit::NullAction) {
        if (dropDown != nullptr) {
            paintLineBox(list, entry, true);
            entry->action(list->ownerFrame, list->dropButtonArea);
        } else {
            entry->action(frame, area);
        }
    }
    // The drop-down closes after this click (the list lives while it is open).
    if (dropDown != nullptr && *live && kit::FrameIsOpen(dropDown)) stateOf(list).closeArmed = true;
}

void PickPageDown(kit::Frame*, kit::ClickArea* area) {
    PickList* list = listOfArea(area);
    PickScroll scroll = scrollOf(list);
    if (scroll.entryCount >= scroll.topRow + scroll.visibleRows) {
        clearRows(list);
        scroll.pageDown();
        setTopRow(list, scroll.topRow);
        redrawRows(list);
    }
    kit::WaitForRelease();
}

void PickPageUp(kit::Frame*, kit::ClickArea* area) {
    PickList* list = listOfArea(area);
    PickScroll scroll = scrollOf(list);
    if (scroll.topRow > 1) {
        clearRows(list);
        scroll.pageUp();
        setTopRow(list, scroll.topRow);
        redrawRows(list);
    }
    kit::WaitForRelease();
}

void PickLineUp(kit::Frame* frame, kit::ClickArea* area) {
    lineScroll(frame, area, false);
}
void PickLineDown(kit::Frame* frame, kit::ClickArea* area) {
    lineScroll(frame, area, true);
}

void PickSliderMoved(kit::Frame*, kit::ClickArea* area) {
    PickList* list = listOfArea(area);
    PickScroll scroll = scrollOf(list);
    const int position = kit::SliderPosition(list->sliderArea);
    const uint32_t before = scroll.topRow;
    scroll.moveToSlider(position);
    if (scroll.topRow == before) {
        setSlider(list);
    } else {
        clearRows(list);
        setTopRow(list, scroll.topRow);
        redrawRows(list);
    }
    kit::WaitForRelease();
}

void PickOpenDropDown(kit::Frame* frame, kit::ClickArea* area) {
    kit::DrawButtonDown(frame, area);
    PickList* list = listOfArea(area);
    PickListState& s = stateOf(list);
    std::shared_ptr<bool> live = s.live;
    {
        ListFont font(list);
        if (s.dropDown != nullptr && kit::FrameIsOpen(s.dropDown)) kit::DropFrame(s.dropDown);
        const kit::Rect button = kit::ClickAreaScreenRect(area);
        const int right = button.x2;
        const int left = right - 2 * list->margin - list->textWidth - kScrollBarWidth - 2;
        const uint32_t count = entryCountOf(list);
        const int n = static_cast<int>(std::min<uint32_t>(count, list->visibleRows));
        const int height = rowPitch(list) * n + 2;
        int top = button.y2;
        // A drop-down that would leave the screen opens above its box.
        if (top + height > kit::ScreenMaxY()) top = std::max(0, button.y1 - height);
        if (count > 0) {
            kit::Frame* opened = kit::OpenFrame(std::max(left, 0), top, right, top + height);
            kit::SetFrameMovable(opened, false);
            kit::AttachFrameData(opened, kDropDownKey, list, dropDownGone);
            s.dropDown = opened;
            s.rowFrame = opened;
            s.closeArmed = false;
            list->box = {0, 0, right - std::max(left, 0), height};
            drawBox(list);
            kit::SetIdleProc(opened, dropDownWatch);
        }
    }
    kit::WaitForRelease();
    if (*live && kit::FrameIsOpen(frame)) kit::DrawButtonUp(frame, area);
}

}  // namespace widgets
