// Drop-downs: the one-line box with its arrow button, and the list that the
// button opens below it until a pick or a click elsewhere.

#include <algorithm>

#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/FrameDataKeys.h"
#include "kit/Screen.h"
#include "widgets/PickListState.h"

namespace widgets {

namespace {

constexpr uint16_t kDropDownRows = 4;

// The opened drop-down went: its rows' areas went with it.
void dropDownGone(kit::Frame*, void* data) {
    auto* list = static_cast<PickList*>(data);
    list->rowAreas.clear();
    list->sliderArea = list->upArea = list->downArea = nullptr;
    list->box = list->lineBox;
    list->rowFrame = list->ownerFrame;
    list->dropDown = nullptr;
    list->closeArmed = false;
}

// Keeps the drop-down open for clicks on its own areas, until a pick.
bool dropDownWatch(kit::Frame* frame, kit::ClickArea* area) {
    auto* list = static_cast<PickList*>(kit::FindFrameData(frame, kit::kPickDropDownKey));
    if (list == nullptr) return true;
    return list->closeArmed || area == nullptr;
}

}  // namespace

bool dropDownClosed(const PickList* list) {
    return list->dropButtonArea != nullptr && list->dropDown == nullptr;
}

void showDropDownBox(kit::Frame* frame, int x, int y, PickList* list) {
    const kit::OptionMenu& m = *list->menu;
    const int right = x + m.textWidth + 2 * m.margin + kScrollBarWidth + 2;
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
    list->menu->visibleRows = kDropDownRows;
    list->box.x2 = right - kScrollBarWidth;
    list->box.y2 = bottom;
    list->lineBox = list->box;
    paintLineBox(list, PickEntryAt(list, static_cast<int>(list->selected)), false);
}

void paintLineBox(PickList* list, const PickEntry* entry, bool fill) {
    const kit::Rect& b = list->lineBox;
    ListFont font(list);
    kit::BeginAreaDrawing(list->ownerFrame, b.x1, b.y1, b.x2, b.y2);
    if (fill) kit::FillSolidRect(1, 1, b.width() - 2, b.height() - 2, kListBackground);
    if (entry != nullptr) {
        // Inline controls are active in the one-line box. The text stays
        // clear of the arrow button.
        kit::SetMarkedControls(true);
        const int margin = list->menu->margin;
        kit::SetColour(entry->colour);
        kit::WriteMarkedText(margin + 2, 2, entry->text, b.width() - margin - 3);
    }
    kit::EndFrameDrawing();
}

void PickOpenDropDown(kit::Frame* frame, kit::ClickArea* area) {
    kit::DrawButtonDown(frame, area);
    PickList* list = listOfArea(area);
    const kit::LifeWatch live = list->life.Watch();
    const kit::LifeWatch frameOpen = kit::WatchFrame(frame);
    {
        ListFont font(list);
        if (list->dropDown != nullptr && kit::FrameIsOpen(list->dropDown)) {
            kit::DropFrame(list->dropDown);
        }
        const kit::OptionMenu& m = *list->menu;
        const kit::Rect button = kit::ClickAreaScreenRect(area);
        const int right = button.x2;
        const int left = right - 2 * m.margin - m.textWidth - kScrollBarWidth - 2;
        const uint32_t count = m.entryCount;
        const int n = static_cast<int>(std::min<uint32_t>(count, m.visibleRows));
        const int height = rowPitch(list) * n + 2;
        int top = button.y2;
        // A drop-down that would leave the screen opens above its box.
        if (top + height > kit::ScreenMaxY()) top = std::max(0, button.y1 - height);
        if (count > 0) {
            kit::Frame* opened = kit::OpenFrame(std::max(left, 0), top, right, top + height);
            kit::SetFrameMovable(opened, false);
            kit::AttachFrameData(opened, kit::kPickDropDownKey, list, dropDownGone);
            list->dropDown = opened;
            list->rowFrame = opened;
            list->closeArmed = false;
            list->box = {0, 0, right - std::max(left, 0), height};
            drawBox(list);
            kit::SetIdleProc(opened, dropDownWatch);
        }
    }
    kit::WaitForRelease();
    if (live.Alive() && frameOpen.Alive()) kit::DrawButtonUp(frame, area);
}

}  // namespace widgets
