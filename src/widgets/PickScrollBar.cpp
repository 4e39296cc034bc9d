// The scroll bar of a pick list: page up and down on the track, line arrows
// that repeat while held, and the thumb.

#include <algorithm>

#include "kit/Events.h"
#include "kit/Frame.h"
#include "kit/Screen.h"
#include "kit/Slider.h"
#include "widgets/PickListState.h"

namespace widgets {

namespace {

constexpr int kArrowHeight = 10;
constexpr int kThumbHeight = 10;
constexpr int kImageOffset = 3;
constexpr int kScrollBarColour = kit::kLightGrey;
// A held arrow moves one line at once, then after a pause one line at a
// steady pace, as a keyboard repeats: the same on any machine, and under a
// script's virtual time.
constexpr uint32_t kLineRepeatDelayMs = 400;
constexpr uint32_t kLineRepeatMs = 40;

// Moves the list by one line, moving the image and drawing the rows anew.
void scrollOneLine(PickList* list, bool down) {
    clearRows(list);
    PickScroll scroll = scrollOf(list);
    down ? scroll.lineDown() : scroll.lineUp();
    list->topRow = scroll.topRow;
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

// When, from the press, the line after `lines` is due.
uint32_t nextLineDueMs(uint32_t lines) {
    return lines <= 1 ? kLineRepeatDelayMs : kLineRepeatDelayMs + (lines - 1) * kLineRepeatMs;
}

// The line actions: the list moves while the arrow is held, at the pace of
// the toolkit's clock, with dispatch steps in between.
void lineScroll(kit::Frame* frame, kit::ClickArea* area, bool down) {
    PickList* list = listOfArea(area);
    const kit::LifeWatch live = list->life.Watch();
    const kit::LifeWatch frameOpen = kit::WatchFrame(frame);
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
            list->topRow = scroll.topRow;
            redrawRows(list);
        } else if (due > done && canScrollLine(list, down)) {
            scrollOneLine(list, down);
        }
        done = due;
        if (!canScrollLine(list, down) || (kit::MouseButtons() & kit::kLeftButton) == 0) break;
        // Input, or the next line's time, whichever comes first.
        kit::DispatchStepUntil(start + nextLineDueMs(done));
        // A nested callback may have ended the list, or closed the drop-down
        // that this arrow belongs to.
        if (!live.Alive() || !frameOpen.Alive()) return;
    }
    kit::WaitForRelease();
    if (live.Alive() && frameOpen.Alive()) kit::DrawButtonUp(frame, area);
}

}  // namespace

void drawScrollBar(PickList* list) {
    const kit::Rect& b = list->box;
    const int w = boxWidth(list);
    const int h = boxHeight(list);
    kit::FillSolidRect(w - kScrollBarWidth, 0, w, h, kScrollBarColour);
    kit::SetColour(kOutlineColour);
    kit::DrawRectangle(w - kScrollBarWidth, 0, w, h);
    const int left = b.x1 + w - kScrollBarWidth;
    const kit::Rect thumb{left, b.y1 + kArrowHeight + 1, b.x2,
                          b.y1 + kArrowHeight + 1 + kThumbHeight};
    const kit::Rect track{left, b.y1 + kArrowHeight + 1, b.x2, b.y2 - kArrowHeight - 1};
    kit::ClickArea* slider =
        kit::DefineSlider(list->rowFrame, thumb, track, PickSliderMoved, kScrollBarColour);
    list->sliderArea = slider;
    kit::SetClickAreaData(slider, list);
    kit::SetClickAreaData(kit::SliderTrackArea(slider), list);
    kit::SetSliderPageActions(slider, PickPageUp, PickPageDown);
    kit::DrawRaisedBox(w - kScrollBarWidth, kArrowHeight + 1, w, kArrowHeight + 1 + kThumbHeight);
    list->upArea =
        kit::DrawImageButton(list->rowFrame, left, b.y1, b.x2, b.y1 + kArrowHeight, kImageOffset,
                             kImageOffset, kit::ArrowUpImage(), PickLineUp);
    list->downArea =
        kit::DrawImageButton(list->rowFrame, left, b.y2 - kArrowHeight, b.x2, b.y2, kImageOffset,
                             kImageOffset, kit::ArrowDownImage(), PickLineDown);
    kit::SetClickAreaData(list->upArea, list);
    kit::SetClickAreaData(list->downArea, list);
    kit::TieToSlider(list->upArea, slider);
    kit::TieToSlider(list->downArea, slider);
    setSlider(list);
}

void setSlider(PickList* list) {
    if (list->sliderArea == nullptr) return;
    const PickScroll scroll = scrollOf(list);
    kit::SetSliderPosition(list->sliderArea, scroll.sliderPosition(), scroll.sliderRange());
}

void PickPageDown(kit::Frame*, kit::ClickArea* area) {
    PickList* list = listOfArea(area);
    PickScroll scroll = scrollOf(list);
    if (scroll.entryCount >= scroll.topRow + scroll.visibleRows) {
        clearRows(list);
        scroll.pageDown();
        list->topRow = scroll.topRow;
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
        list->topRow = scroll.topRow;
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
        list->topRow = scroll.topRow;
        redrawRows(list);
    }
    kit::WaitForRelease();
}

}  // namespace widgets
