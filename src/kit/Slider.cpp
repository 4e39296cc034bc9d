// Vertical sliders: a thumb on a track, with page actions on the track.

#include "kit/Slider.h"

#include <algorithm>

#include "kit/Events.h"
#include "kit/Frame.h"
#include "kit/KitState.h"
#include "kit/Life.h"
#include "kit/Screen.h"

namespace kit {

namespace {

ClickArea* thumbOf(const ClickArea* area) {
    if (!area) return nullptr;
    if (area->kind == AreaKind::SliderThumb) return const_cast<ClickArea*>(area);
    return area->tiedSlider;
}

SliderState& sliderOf(ClickArea* thumb) {
    if (!thumb || !thumb->slider) KitFatalError(kErrorBadArea, "Not a slider");
    return *thumb->slider;
}

// The track as it stands on the screen now, in frame coordinates.
void takeTrackImage(Frame* frame, SliderState& sl) {
    const KitState& s = state();
    Rect on = sl.track.moved(frame->rect.x1, frame->rect.y1);
    if (on.empty()) {
        sl.trackImage.clear();
        return;
    }
    sl.trackImage.assign(static_cast<size_t>(on.width()) * on.height(), 0);
    for (int y = on.y1; y <= on.y2; ++y)
        for (int x = on.x1; x <= on.x2; ++x) {
            bool inside = x >= 0 && y >= 0 && x < s.width && y < s.height;
            sl.trackImage[static_cast<size_t>(y - on.y1) * on.width() + (x - on.x1)] =
                inside ? s.pixels[static_cast<size_t>(y) * s.width + x] : 0;
        }
}

// Gives the place the thumb left back to the track: the track's own pixels
// where it was, outline and all; the track colour beyond it.
void restoreTrack(Frame* frame, const SliderState& sl, const Rect& old) {
    FillSolidRect(old.x1, old.y1, old.x2, old.y2, sl.trackColour);
    Rect r = old.intersection(sl.track);
    if (r.empty() || sl.trackImage.empty()) return;
    KitState& s = state();
    const Rect clip = clipRect();
    const int w = sl.track.width();
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) {
            int sx = frame->rect.x1 + x, sy = frame->rect.y1 + y;
            if (clip.contains(sx, sy))
                s.pixels[static_cast<size_t>(sy) * s.width + sx] =
                    sl.trackImage[static_cast<size_t>(y - sl.track.y1) * w + (x - sl.track.x1)];
        }
    markDirty();
}

void drawThumb(ClickArea* thumb, const Rect& old) {
    SliderState& sl = sliderOf(thumb);
    SavedDrawingState saved;
    BeginFrameDrawing(thumb->frame);
    if (!old.empty()) restoreTrack(thumb->frame, sl, old);
    DrawRaisedBox(thumb->rect.x1, thumb->rect.y1, thumb->rect.x2, thumb->rect.y2);
    EndFrameDrawing();
}

// Moves the thumb to a top edge within the track.
void placeThumb(ClickArea* thumb, int top) {
    SliderState& sl = sliderOf(thumb);
    int h = thumb->rect.height();
    top = std::clamp(top, sl.track.y1, std::max(sl.track.y1, sl.track.y2 - h + 1));
    if (top == thumb->rect.y1) return;
    Rect old = thumb->rect;
    thumb->rect = {old.x1, top, old.x2, top + h - 1};
    drawThumb(thumb, old);
}

int travel(ClickArea* thumb) {
    return std::max(0, sliderOf(thumb).track.height() - thumb->rect.height());
}

}  // namespace

ClickArea* DefineSlider(Frame* frame, Rect thumb, Rect track, ClickAction moved, int trackColour) {
    // The track first, so that the thumb (newer) wins where both are.
    ClickArea* t = newArea(frame, AreaKind::SliderTrack, track);
    ClickArea* a = newArea(frame, AreaKind::SliderThumb, thumb);
    a->slider = std::make_unique<SliderState>();
    a->slider->track = t->rect;
    a->slider->moved = moved ? moved : NullAction;
    a->slider->trackColour = trackColour & 0x0F;
    a->slider->trackArea = t;
    takeTrackImage(frame, *a->slider);
    a->action = a->slider->moved;
    t->tiedSlider = a;
    a->tiedSlider = a;
    return a;
}

void SetSliderPageActions(ClickArea* slider, ClickAction pageUp, ClickAction pageDown) {
    SliderState& sl = sliderOf(thumbOf(slider));
    sl.pageUp = pageUp ? pageUp : NullAction;
    sl.pageDown = pageDown ? pageDown : NullAction;
}

void SetSliderPosition(ClickArea* slider, int position, int range) {
    ClickArea* thumb = thumbOf(slider);
    SliderState& sl = sliderOf(thumb);
    sl.range = std::max(0, range);
    sl.position = std::clamp(position, 0, sl.range);
    int top = sl.track.y1 + (sl.range > 0 ? travel(thumb) * sl.position / sl.range : 0);
    if (top == thumb->rect.y1)
        drawThumb(thumb, {});
    else
        placeThumb(thumb, top);
}

int SliderPosition(const ClickArea* slider) {
    return sliderOf(thumbOf(slider)).position;
}
int SliderRange(const ClickArea* slider) {
    return sliderOf(thumbOf(slider)).range;
}
ClickArea* SliderTrackArea(const ClickArea* slider) {
    return sliderOf(thumbOf(slider)).trackArea;
}
ClickArea* SliderOf(const ClickArea* area) {
    return thumbOf(area);
}
void TieToSlider(ClickArea* area, ClickArea* slider) {
    if (area) area->tiedSlider = thumbOf(slider);
}

void sliderThumbPress(ClickArea* thumb) {
    KitState& s = state();
    Frame* frame = thumb->frame;
    const LifeWatch frameOpen = WatchFrame(frame);
    int grab = s.mouseY - (frame->rect.y1 + thumb->rect.y1);
    while (s.mouseButtons != 0) {
        DispatchStep();
        if (!frameOpen.Alive() || thumb->removed) return;
        placeThumb(thumb, s.mouseY - frame->rect.y1 - grab);
    }
    SliderState& sl = sliderOf(thumb);
    int t = travel(thumb);
    int offset = thumb->rect.y1 - sl.track.y1;
    sl.position = t > 0 ? (offset * sl.range + t / 2) / t : 0;
    sl.moved(frame, thumb);
}

void sliderTrackPress(ClickArea* track, int screenY) {
    ClickArea* thumb = track->tiedSlider;
    if (!thumb || thumb->removed) return;
    SliderState& sl = sliderOf(thumb);
    int y = screenY - track->frame->rect.y1;
    if (y < thumb->rect.y1)
        sl.pageUp(track->frame, track);
    else if (y > thumb->rect.y2)
        sl.pageDown(track->frame, track);
}

}  // namespace kit
