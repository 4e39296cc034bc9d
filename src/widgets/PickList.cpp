// Pick lists: the entries, the rows, picking by mouse and by key.

#include "widgets/PickList.h"

#include <algorithm>

#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/FrameDataKeys.h"
#include "kit/Keys.h"
#include "kit/Life.h"
#include "kit/Screen.h"
#include "widgets/PickListState.h"

namespace widgets {

namespace {

[[noreturn]] void itemNotFound() {
    kit::KitFatalError(kPickErrorCode, "Pick Item not found");
}
[[noreturn]] void menuNotFound() {
    kit::KitFatalError(kPickErrorCode, "Pick Menu not found");
}

kit::Rect rowRect(const PickList* list, int row) {
    const int pitch = rowPitch(list);
    return {1, 1 + (row - 1) * pitch, listRight(list) - 1, row * pitch};
}

void writeEntryText(int x, int y, const PickEntry* entry, int maxWidth) {
    kit::SetColour(entry->colour);
    kit::WriteMarkedText(x, y, entry->text, maxWidth);
}

void invertRowOf(PickList* list, uint32_t index) {
    const int row = static_cast<int>(index - list->topRow) + 1;
    const kit::Rect r = rowRect(list, row);
    beginBoxDrawing(list);
    kit::InvertRect(r.x1, r.y1, r.x2, r.y2);
    kit::EndFrameDrawing();
}

void setResult(const PickList* list, const PickEntry* entry) {
    const auto& runs = list->results;
    auto after = std::upper_bound(
        runs.begin(), runs.end(), entry->index,
        [](uint32_t index, const PickList::ResultRun& run) { return index < run.first; });
    if (after != runs.begin()) std::prev(after)->result.set(entry->text);
}

// Entry `index` becomes the highlighted one; the rows that change are
// inverted when the rows are on the screen.
void highlight(PickList* list, uint32_t index) {
    PickEntry* entry = PickEntryAt(list, static_cast<int>(index));
    PickEntry* old = PickEntryAt(list, static_cast<int>(list->selected));
    if (old != entry) {
        const bool drawn = !dropDownClosed(list);
        const PickScroll scroll = scrollOf(list);
        if (old != nullptr) {
            old->highlighted = false;
            if (drawn && scroll.isShown(list->selected)) invertRowOf(list, list->selected);
        }
        entry->highlighted = true;
        if (drawn && scroll.isShown(index)) invertRowOf(list, index);
    }
    list->selected = index;
    setResult(list, entry);
}

// The first row that shows `index`, the list moving as little as it can.
uint32_t topRowShowing(const PickList* list, uint32_t index) {
    const PickScroll scroll = scrollOf(list);
    if (!scroll.hasScrollBar()) return 1;
    const uint32_t rows = scroll.visibleRows;
    uint32_t top = list->topRow;
    if (index < top) top = index;
    if (index >= top + rows) top = index - rows + 1;
    return top;
}

// Scrolls, if it must, so that entry `index` is shown.
void scrollToShow(PickList* list, uint32_t index) {
    const uint32_t top = topRowShowing(list, index);
    if (top == list->topRow) return;
    clearRows(list);
    list->topRow = top;
    redrawRows(list);
}

// The area's row, from 0, among the rows shown; -1 when it shows none.
int rowOfArea(const PickList* list, const kit::ClickArea* area) {
    auto it = std::find(list->rowAreas.begin(), list->rowAreas.end(), area);
    return it == list->rowAreas.end() ? -1 : static_cast<int>(it - list->rowAreas.begin());
}

void removeArea(kit::Frame* frame, kit::ClickArea*& area) {
    if (area != nullptr) kit::RemoveMouseClickArea(frame, area);
    area = nullptr;
}

// The frame went: its areas went with it.
void forgetAreasOfClosedFrames(PickList* list) {
    if (!list->ownerOpen.Alive()) {
        list->rowAreas.clear();
        list->sliderArea = list->upArea = list->downArea = list->dropButtonArea = nullptr;
    }
    if (!list->keyFrameOpen.Alive()) list->keyAreas.clear();
}

void listFrameGone(kit::Frame*, void* data) {
    PickListDropper()(static_cast<PickList*>(data));
}

void keyMove(kit::Frame*, kit::ClickArea* area) {
    PickMove move;
    if (PickMoveOfKey(kit::ClickAreaKeyCode(area), move)) MovePickHighlight(listOfArea(area), move);
}

void keyPick(kit::Frame*, kit::ClickArea* area) {
    PickList* list = listOfArea(area);
    const kit::LifeWatch live = list->life.Watch();
    kit::WaitForKeyRelease(kit::kScanEnter);
    if (live.Alive()) PickHighlighted(list);
}

}  // namespace

PickList::PickList(const kit::BitmapFont* font) : menu(kit::CreateOptionMenu(font)) {}

PickList::~PickList() {
    life.End();
    if (dropDown != nullptr && kit::FrameIsOpen(dropDown)) kit::DropFrame(dropDown);
    forgetAreasOfClosedFrames(this);
    for (kit::ClickArea*& a : keyAreas) removeArea(keyFrame, a);
    if (ownerOpen.Alive()) {
        for (kit::ClickArea*& a : rowAreas) removeArea(rowFrame, a);
        removeArea(ownerFrame, sliderArea);
        removeArea(ownerFrame, upArea);
        removeArea(ownerFrame, downArea);
        removeArea(ownerFrame, dropButtonArea);
    }
    kit::DropOptionMenu(menu);
}

int listRight(const PickList* list) {
    return boxWidth(list) - (scrollOf(list).hasScrollBar() ? kScrollBarWidth : 0);
}

void beginBoxDrawing(const PickList* list) {
    const kit::Rect& b = list->box;
    kit::BeginAreaDrawing(list->rowFrame, b.x1, b.y1, b.x2, b.y2);
}

ListFont::ListFont(const PickList* list) {
    kit::SelectFont(list->menu->font);
    kit::SetProportional(list->menu->proportional);
}

PickList* listOfArea(const kit::ClickArea* area) {
    auto* list = area != nullptr ? static_cast<PickList*>(kit::ClickAreaData(area)) : nullptr;
    if (list == nullptr) menuNotFound();
    return list;
}

void drawRows(PickList* list) {
    const PickScroll scroll = scrollOf(list);
    const int right = listRight(list);
    kit::SavedDrawingState keep;
    kit::SetMarkedControls(false);
    const int margin = list->menu->margin;
    list->rowAreas.clear();
    for (int row = 1; row <= static_cast<int>(scroll.rowsShown()); ++row) {
        PickEntry* entry =
            kit::FindOptionEntry(list->menu, static_cast<int>(list->topRow) + row - 1);
        const kit::Rect r = rowRect(list, row);
        kit::ClickArea* area = kit::DefineMouseClickArea(
            list->rowFrame, list->box.x1 + r.x1, list->box.y1 + r.y1, list->box.x1 + r.x2,
            list->box.y1 + r.y2, kit::kLeftButton, PickRowPicked);
        kit::SetClickAreaData(area, list);
        // One pixel short of the list's right edge keeps the outline whole.
        writeEntryText(margin + 2, r.y1 + 1, entry, right - margin - 3);
        list->rowAreas.push_back(area);
        if (entry->highlighted) kit::InvertRect(r.x1, r.y1, r.x2, r.y2);
    }
}

void clearRows(PickList* list) {
    const PickScroll scroll = scrollOf(list);
    beginBoxDrawing(list);
    for (int row = 1; row <= static_cast<int>(scroll.rowsShown()); ++row) {
        const PickEntry* entry =
            kit::FindOptionEntry(list->menu, static_cast<int>(list->topRow) + row - 1);
        if (entry->highlighted) {
            const kit::Rect r = rowRect(list, row);
            kit::InvertRect(r.x1, r.y1, r.x2, r.y2);
        }
    }
    for (kit::ClickArea*& area : list->rowAreas) removeArea(list->rowFrame, area);
    list->rowAreas.clear();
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
    PickScroll scroll = scrollOf(list);
    scroll.placeTopRow();
    list->topRow = scroll.topRow;
    list->sliderArea = nullptr;
    const int h = boxHeight(list);
    beginBoxDrawing(list);
    if (scroll.hasScrollBar()) drawScrollBar(list);
    const int right = listRight(list);
    kit::FillSolidRect(1, 1, right - 1, h - 1, kListBackground);
    kit::SetColour(kOutlineColour);
    kit::DrawRectangle(0, 0, right, h);
    drawRows(list);
    kit::EndFrameDrawing();
}

void PickListDropper::operator()(PickList* list) const {
    delete list;
}

OwnedPickList CreatePickList(const kit::BitmapFont* font) {
    return OwnedPickList(new PickList(font));
}

PickList* AttachPickList(kit::Frame* frame, OwnedPickList owned) {
    PickList* list = owned.release();
    kit::AttachFrameData(frame, kit::kPickListKey, list, listFrameGone);
    return list;
}

PickEntry* AddPickEntry(PickList* list, std::string_view text, kit::ClickAction action,
                        TextVariable result) {
    PickEntry* entry = kit::AddOptionEntry(list->menu, text, false, action);
    auto& runs = list->results;
    if (runs.empty() || runs.back().result.address() != result.address()) {
        runs.push_back({entry->index, result});
    }
    entry->colour = 0;
    return entry;
}

void SetPickWidth(PickList* list, int width) {
    kit::SetOptionMenuWidth(list->menu, width);
}

const kit::OptionMenu& PickMenu(const PickList* list) {
    return *list->menu;
}
uint32_t PickEntryCount(const PickList* list) {
    return list->menu->entryCount;
}
uint32_t PickTopRow(const PickList* list) {
    return list->topRow;
}
uint32_t PickSelected(const PickList* list) {
    return list->selected;
}
PickEntry* PickEntryAt(const PickList* list, int index) {
    return kit::FindOptionEntry(list->menu, index);
}
kit::Rect PickBox(const PickList* list) {
    return list->box;
}
kit::ClickArea* PickSliderArea(const PickList* list) {
    return list->sliderArea;
}
kit::ClickArea* PickDropButtonArea(const PickList* list) {
    return list->dropButtonArea;
}
kit::ClickArea* PickRowArea(const PickList* list, int index) {
    const int row = index - static_cast<int>(list->topRow);
    if (index < 1 || row < 0 || row >= static_cast<int>(list->rowAreas.size())) return nullptr;
    return list->rowAreas[static_cast<size_t>(row)];
}
kit::Frame* OpenedDropDown(const PickList* list) {
    return list->dropDown;
}
kit::LifeWatch WatchPickList(const PickList* list) {
    return list->life.Watch();
}

void ShowPickList(kit::Frame* frame, int x, int y, int selected, int rows, PickList* list) {
    forgetAreasOfClosedFrames(list);
    ListFont font(list);
    list->ownerFrame = frame;
    list->ownerOpen = kit::WatchFrame(frame);
    list->dropButtonArea = nullptr;
    list->selected = static_cast<uint32_t>(std::max(selected, 0));
    list->topRow = list->selected;
    list->rowFrame = frame;
    PickEntry* chosen = PickEntryAt(list, selected);
    if (chosen != nullptr) {
        chosen->highlighted = true;
        setResult(list, chosen);
    }
    list->box.x1 = x;
    list->box.y1 = y;
    if (rows == 1) {
        showDropDownBox(frame, x, y, list);
        return;
    }
    kit::SetOptionMenuRows(list->menu, rows);
    const kit::OptionMenu& m = *list->menu;
    list->box.x2 = x + m.textWidth + 2 * m.margin + kScrollBarWidth + 2;
    list->box.y2 = y + rowPitch(list) * m.visibleRows + 2;
    drawBox(list);
}

void PickRowPicked(kit::Frame* frame, kit::ClickArea* area) {
    auto* list = area != nullptr ? static_cast<PickList*>(kit::ClickAreaData(area)) : nullptr;
    if (list == nullptr) itemNotFound();
    const int row = rowOfArea(list, area);
    PickEntry* entry = row < 0 ? nullptr : PickEntryAt(list, static_cast<int>(list->topRow) + row);
    if (entry == nullptr) itemNotFound();
    const uint32_t index = entry->index;
    highlight(list, index);

    const kit::LifeWatch live = list->life.Watch();
    kit::WaitForRelease();
    if (!live.Alive()) return;

    kit::Frame* dropDown = frame == list->dropDown ? list->dropDown : nullptr;
    const kit::LifeWatch dropDownOpen = kit::WatchFrame(dropDown);
    if (entry->action != kit::NullAction) {
        if (dropDown != nullptr) {
            paintLineBox(list, entry, true);
            entry->action(list->ownerFrame, list->dropButtonArea);
        } else {
            entry->action(frame, area);
        }
    }
    if (!live.Alive()) return;
    // The drop-down closes after this click (the list lives while it is open).
    if (dropDownOpen.Alive()) list->closeArmed = true;
    // A copy: the notice may end the list (a dialog that closes on a pick).
    if (std::function<void()> notice = list->clickNotice) notice();
}

void MovePickHighlight(PickList* list, PickMove move) {
    const uint32_t count = list->menu->entryCount;
    if (count == 0) return;
    const uint32_t page = std::max<uint32_t>(1, list->menu->visibleRows);
    const uint32_t top = list->topRow >= 1 && list->topRow <= count ? list->topRow : 1;
    const uint32_t bottom = std::min(count, top + page - 1);
    const uint32_t s = list->selected <= count ? list->selected : 0;
    uint32_t to = top;
    switch (move) {
        case PickMove::LineUp:
            if (s != 0) to = s > 1 ? s - 1 : 1;
            break;
        case PickMove::LineDown:
            if (s != 0) to = std::min(count, s + 1);
            break;
        case PickMove::PageUp:
            if (s != 0) to = s != top ? top : (s > page ? s - page : 1);
            break;
        case PickMove::PageDown:
            if (s != 0) to = s != bottom ? bottom : std::min(count, s + page);
            break;
        case PickMove::First:
            to = 1;
            break;
        case PickMove::Last:
            to = count;
            break;
    }
    HighlightPickEntry(list, to);
}

void HighlightPickEntry(PickList* list, uint32_t to) {
    const uint32_t count = list->menu->entryCount;
    if (to < 1 || to > count) return;
    const uint32_t s = list->selected <= count ? list->selected : 0;
    if (to == s) return;
    if (dropDownClosed(list)) {
        highlight(list, to);
        paintLineBox(list, PickEntryAt(list, static_cast<int>(to)), true);
        return;
    }
    const uint32_t newTop = topRowShowing(list, to);
    if (newTop == list->topRow) {
        highlight(list, to);
        return;
    }
    clearRows(list);
    PickEntry* old = PickEntryAt(list, static_cast<int>(s));
    if (old != nullptr) old->highlighted = false;
    PickEntryAt(list, static_cast<int>(to))->highlighted = true;
    list->selected = to;
    setResult(list, PickEntryAt(list, static_cast<int>(to)));
    list->topRow = newTop;
    redrawRows(list);
}

bool PickMoveOfKey(uint16_t keyCode, PickMove& move) {
    for (const PickMoveKey& k : kPickMoveKeys) {
        if (keyCode == kit::MakeKeyCode(0, k.scanCode)) {
            move = k.move;
            return true;
        }
    }
    return false;
}

void PickHighlighted(PickList* list) {
    PickEntry* entry = PickEntryAt(list, static_cast<int>(list->selected));
    if (entry == nullptr) return;
    setResult(list, entry);
    if (dropDownClosed(list)) {
        paintLineBox(list, entry, true);
        if (entry->action != kit::NullAction) entry->action(list->ownerFrame, list->dropButtonArea);
        return;
    }
    scrollToShow(list, entry->index);
    kit::ClickArea* row = PickRowArea(list, static_cast<int>(entry->index));
    if (entry->action != kit::NullAction) entry->action(list->rowFrame, row);
}

void DefinePickListKeys(kit::Frame* frame, PickList* list) {
    forgetAreasOfClosedFrames(list);
    list->keyFrame = frame;
    list->keyFrameOpen = kit::WatchFrame(frame);
    for (const PickMoveKey& k : kPickMoveKeys) {
        list->keyAreas.push_back(
            kit::DefineKeyClickArea(frame, list, kit::MakeKeyCode(0, k.scanCode), 0, keyMove));
    }
    list->keyAreas.push_back(
        kit::DefineKeyClickArea(frame, list, kit::MakeKeyCode(0, kit::kScanEnter), 0, keyPick));
}

void SetPickClickNotice(PickList* list, std::function<void()> notice) {
    list->clickNotice = std::move(notice);
}

}  // namespace widgets
