// The frame stack: save-under, dropping in any order, user data, drawing on
// frames, moving and dragging them, and the texts that the dump lists.

#include "kit/Frame.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kit/Events.h"
#include "kit/KitState.h"
#include "kit/KitWindow.h"
#include "kit/Life.h"
#include "kit/Screen.h"

namespace kit {

namespace {

// More frames than any screen needs: a runaway loop that opens frames ends
// with a clear report instead of eating memory.
constexpr size_t kMaxFrames = 256;

void saveBeneath(Frame* f) {
    KitState& s = state();
    const Rect& r = f->rect;
    f->saved.resize(static_cast<size_t>(r.width()) * r.height());
    for (int y = r.y1; y <= r.y2; ++y)
        std::memcpy(&f->saved[static_cast<size_t>(y - r.y1) * r.width()],
                    &s.pixels[static_cast<size_t>(y) * s.width + r.x1], r.width());
}

Frame* newFrame(const Rect& r, bool cover) {
    KitState& s = state();
    if (s.frames.size() >= kMaxFrames) KitFatalError(kErrorTooManyFrames, "Too many frames open");
    if (r.empty() || !ScreenRect().contains(r))
        KitFatalError(kErrorFrameOffScreen, "Frame outside the screen");
    Frame* f = new Frame;
    f->rect = r;
    f->cover = cover;
    f->movable = !cover;
    if (!cover) saveBeneath(f);
    s.frames.push_back(f);
    return f;
}

// Puts back the pixels beneath a frame. Where a later frame still covers a
// pixel, the saved pixel goes into the lowest such frame's own save instead,
// so that it comes back when that frame is dropped in its turn.
// A frame's saved pixels may be out (TakeSavedPixels) only while nothing
// needs them.
void requireSavedPixels(const Frame* f) {
    if (f->saved.size() != static_cast<size_t>(f->rect.width()) * f->rect.height())
        KitFatalError(kErrorFrameNotOpen, "The pixels saved beneath a frame are not back");
}

void restoreBeneath(Frame* f, size_t index) {
    KitState& s = state();
    const Rect& r = f->rect;
    const int w = r.width();
    requireSavedPixels(f);
    std::vector<Frame*> above;
    for (size_t i = index + 1; i < s.frames.size(); ++i)
        if (!s.frames[i]->cover && s.frames[i]->rect.intersects(r)) {
            requireSavedPixels(s.frames[i]);
            above.push_back(s.frames[i]);
        }
    for (int y = r.y1; y <= r.y2; ++y) {
        const uint8_t* src = &f->saved[static_cast<size_t>(y - r.y1) * w];
        uint8_t* dst = &s.pixels[static_cast<size_t>(y) * s.width + r.x1];
        if (above.empty()) {
            std::memcpy(dst, src, w);
            continue;
        }
        for (int x = r.x1; x <= r.x2; ++x) {
            Frame* owner = nullptr;
            for (Frame* g : above)
                if (g->rect.contains(x, y)) {
                    owner = g;
                    break;
                }
            if (owner)
                owner->saved[static_cast<size_t>(y - owner->rect.y1) * owner->rect.width() + x -
                             owner->rect.x1] = src[x - r.x1];
            else
                dst[x - r.x1] = src[x - r.x1];
        }
    }
    markDirty();
}

size_t indexOf(const Frame* f) {
    const auto& frames = state().frames;
    auto it = std::find(frames.begin(), frames.end(), f);
    return it == frames.end() ? SIZE_MAX : static_cast<size_t>(it - frames.begin());
}

}  // namespace

void initFrames() {
    KitState& s = state();
    Frame* desktop = new Frame;
    desktop->rect = ScreenRect();
    desktop->cover = true;  // saves nothing
    desktop->movable = false;
    s.frames.push_back(desktop);
}

Frame* liveFrame(Frame* frame, const char* operation) {
    if (!frame || indexOf(frame) == SIZE_MAX)
        KitFatalError(kErrorFrameNotOpen, std::string(operation) + ": frame not open");
    return frame;
}

void collectGarbage() {
    KitState& s = state();
    if (s.dispatchDepth != 0) return;
    for (ClickArea* a : s.removedAreas) delete a;
    s.removedAreas.clear();
    for (Frame* f : s.droppedFrames) delete f;
    s.droppedFrames.clear();
}

Frame* OpenFrame(int x1, int y1, int x2, int y2) {
    return newFrame({x1, y1, x2, y2}, false);
}

Frame* OpenCoverFrame(int x1, int y1, int x2, int y2) {
    return newFrame({x1, y1, x2, y2}, true);
}

Frame* OpenDialogBox(int x, int y, int width, int height) {
    int maxX = ScreenMaxX(), maxY = ScreenMaxY();
    width = std::min(width, maxX);
    height = std::min(height, maxY);
    x = std::clamp(x, 0, maxX - width);
    y = std::clamp(y, 0, maxY - height);
    Frame* f = OpenFrame(x, y, x + width, y + height);
    SavedDrawingState keep;
    BeginFrameDrawing(f);
    DrawShadowBox(0, 0, width, height);
    EndFrameDrawing();
    return f;
}

std::vector<uint8_t> TakeSavedPixels(Frame* frame) {
    liveFrame(frame, "TakeSavedPixels");
    requireSavedPixels(frame);
    return std::exchange(frame->saved, {});
}

void GiveBackSavedPixels(Frame* frame, std::vector<uint8_t> pixels) {
    liveFrame(frame, "GiveBackSavedPixels");
    if (!frame->saved.empty() ||
        pixels.size() != static_cast<size_t>(frame->rect.width()) * frame->rect.height())
        KitFatalError(kErrorFrameNotOpen, "Pixels given back that the frame did not save");
    frame->saved = std::move(pixels);
}

void DropFrame(Frame* frame) {
    KitState& s = state();
    liveFrame(frame, "DropFrame");
    if (frame == s.frames.front())
        KitFatalError(kErrorFrameNotOpen, "The desktop cannot be dropped");
    if (frame->dropping) return;
    frame->dropping = true;
    frame->life.End();
    forgetEditingOn(frame);
    // Termination procedures, newest first; they may drop other frames.
    while (!frame->data.empty()) {
        FrameDataRecord r = frame->data.back();
        frame->data.pop_back();
        if (r.done) r.done(frame, r.data);
    }
    for (ClickArea* a : frame->areas) retireArea(a);
    frame->areas.clear();
    size_t index = indexOf(frame);
    if (!frame->cover) restoreBeneath(frame, index);
    s.frames.erase(s.frames.begin() + static_cast<long>(index));
    for (Frame* g : s.frames)
        if (g->parent == frame) g->parent = nullptr;
    for (auto& d : s.drawing)
        if (d.frame == frame) d.frame = nullptr;
    if (frame->window) frame->window->FrameGone();
    frame->window = nullptr;
    frame->texts.clear();
    frame->saved.clear();
    frame->saved.shrink_to_fit();
    s.droppedFrames.push_back(frame);
    collectGarbage();
}

bool FrameIsOpen(const Frame* frame) {
    return frame && indexOf(frame) != SIZE_MAX;
}

LifeWatch WatchFrame(const Frame* frame) {
    return frame ? frame->life.Watch() : LifeWatch();
}

Frame* DesktopFrame() {
    return state().frames.front();
}
Frame* TopFrame() {
    return state().frames.back();
}

Frame* FrameAt(int x, int y) {
    const auto& frames = state().frames;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if ((*it)->rect.contains(x, y)) return *it;
    return frames.front();
}

Rect FrameRect(const Frame* frame) {
    return frame ? frame->rect : Rect{};
}

void SetFrameMovable(Frame* frame, bool movable) {
    liveFrame(frame, "SetFrameMovable")->movable = movable && frame != DesktopFrame();
}
bool FrameIsMovable(const Frame* frame) {
    return frame && frame->movable;
}

void SetFrameParent(Frame* frame, Frame* parent) {
    liveFrame(frame, "SetFrameParent")->parent = parent;
}
Frame* FrameParent(const Frame* frame) {
    return frame ? frame->parent : nullptr;
}

void BeginFrameDrawing(Frame* frame) {
    liveFrame(frame, "BeginFrameDrawing");
    Rect r = frame->rect;
    BeginAreaDrawing(frame, 0, 0, r.width() - 1, r.height() - 1);
}

void BeginAreaDrawing(Frame* frame, int x1, int y1, int x2, int y2) {
    KitState& s = state();
    liveFrame(frame, "BeginAreaDrawing");
    s.drawing.push_back({frame, s.draw.viewPort, s.draw.clip});
    Rect area = Rect{x1, y1, x2, y2}.moved(frame->rect.x1, frame->rect.y1);
    s.draw.viewPort = area;
    s.draw.clip = true;
}

void EndFrameDrawing() {
    KitState& s = state();
    if (s.drawing.empty()) return;
    s.draw.viewPort = s.drawing.back().viewPort;
    s.draw.clip = s.drawing.back().clip;
    s.drawing.pop_back();
}

void EmptyTermination(Frame*, void*) {}

void AttachFrameData(Frame* frame, uint16_t key, void* data, FrameDataDone done) {
    liveFrame(frame, "AttachFrameData")->data.push_back({key, data, done});
}

void* FindFrameData(const Frame* frame, uint16_t key) {
    for (int depth = 0; frame && depth < 64; frame = frame->parent, ++depth) {
        if (!FrameIsOpen(frame)) return nullptr;
        for (auto it = frame->data.rbegin(); it != frame->data.rend(); ++it)
            if (it->key == key) return it->data;
    }
    return nullptr;
}

bool RemoveFrameData(Frame* frame, uint16_t key) {
    liveFrame(frame, "RemoveFrameData");
    for (auto it = frame->data.rbegin(); it != frame->data.rend(); ++it)
        if (it->key == key) {
            frame->data.erase(std::next(it).base());
            return true;
        }
    return false;
}

void SetIdleProc(Frame* frame, IdleProc proc) {
    liveFrame(frame, "SetIdleProc")->idle = proc;
}

KitWindow* WindowOfFrame(const Frame* frame) {
    for (int depth = 0; frame && depth < 64; frame = frame->parent, ++depth)
        if (frame->window) return frame->window;
    return nullptr;
}

// Moves the top frame: its pixels go along, the screen beneath comes back
// and is saved again at the new place.
void moveFrame(Frame* f, int dx, int dy) {
    KitState& s = state();
    if (f != TopFrame() || f->cover || (dx == 0 && dy == 0)) return;
    Rect r = f->rect;
    Rect to = r.moved(dx, dy);
    if (!ScreenRect().contains(to)) return;
    std::vector<uint8_t> content(f->saved.size());
    for (int y = r.y1; y <= r.y2; ++y)
        std::memcpy(&content[static_cast<size_t>(y - r.y1) * r.width()],
                    &s.pixels[static_cast<size_t>(y) * s.width + r.x1], r.width());
    restoreBeneath(f, s.frames.size() - 1);
    f->rect = to;
    saveBeneath(f);
    for (int y = to.y1; y <= to.y2; ++y)
        std::memcpy(&s.pixels[static_cast<size_t>(y) * s.width + to.x1],
                    &content[static_cast<size_t>(y - to.y1) * to.width()], to.width());
    if (f->window) f->window->FrameMoved(dx, dy);
    markDirty();
}

// Dragging a frame by its outline: a dotted exclusive-or rectangle follows
// the pointer; the frame moves when the button is released.
void dragFrame(Frame* frame) {
    KitState& s = state();
    const LifeWatch frameOpen = WatchFrame(frame);
    int startX = s.mouseX, startY = s.mouseY;
    Rect r = frame->rect;
    Rect screen = ScreenRect();
    auto outline = [&](const Rect& o) {
        SavedDrawingState keep;
        SetViewPort(screen, true);
        DrawDottedXorRectangle(o.x1, o.y1, o.x2, o.y2, kWhite);
    };
    Rect shown = r;
    bool drawn = false;
    while (s.mouseButtons & kLeftButton) {
        DispatchStep();
        if (!frameOpen.Alive()) return;
        int dx = std::clamp(s.mouseX - startX, screen.x1 - r.x1, screen.x2 - r.x2);
        int dy = std::clamp(s.mouseY - startY, screen.y1 - r.y1, screen.y2 - r.y2);
        Rect want = r.moved(dx, dy);
        if (want != shown || !drawn) {
            if (drawn) outline(shown);
            if (want != r) {
                outline(want);
                drawn = true;
            } else {
                drawn = false;
            }
            shown = want;
        }
    }
    if (drawn) outline(shown);
    if (frameOpen.Alive()) moveFrame(frame, shown.x1 - r.x1, shown.y1 - r.y1);
}

// Texts.

Frame* drawingFrameAt(int x, int y) {
    const KitState& s = state();
    if (!s.drawing.empty() && s.drawing.back().frame) return s.drawing.back().frame;
    return FrameAt(x, y);
}

void recordText(Frame* frame, int screenX, int screenY, const Rect& screenBox, int colour,
                std::string text) {
    if (!frame || text.empty()) return;
    TextItem item;
    item.x = screenX - frame->rect.x1;
    item.y = screenY - frame->rect.y1;
    item.box = screenBox.moved(-frame->rect.x1, -frame->rect.y1);
    item.colour = colour;
    item.text = std::move(text);
    auto& texts = frame->texts;
    // The same text drawn again in the same place and colour is listed once.
    for (auto it = texts.begin(); it != texts.end(); ++it)
        if (it->x == item.x && it->y == item.y && it->colour == item.colour &&
            it->text == item.text) {
            texts.erase(it);
            break;
        }
    texts.push_back(std::move(item));
}

namespace {

// A text's pixels are on the screen unless a later frame covers them.
bool textVisible(size_t frameIndex, const Rect& screenBox) {
    const auto& frames = state().frames;
    for (size_t i = frameIndex + 1; i < frames.size(); ++i)
        if (!frames[i]->cover && frames[i]->rect.intersects(screenBox)) return false;
    return true;
}

}  // namespace

void forgetTextsUnder(const Rect& screen) {
    auto& frames = state().frames;
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame* f = frames[i];
        auto& texts = f->texts;
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [&](const TextItem& t) {
                                       Rect box = t.box.moved(f->rect.x1, f->rect.y1);
                                       return screen.contains(box) && textVisible(i, box);
                                   }),
                    texts.end());
    }
}

void shiftTextsIn(const Rect& screen, int dy) {
    auto& frames = state().frames;
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame* f = frames[i];
        auto& texts = f->texts;
        for (auto it = texts.begin(); it != texts.end();) {
            Rect box = it->box.moved(f->rect.x1, f->rect.y1);
            if (!screen.contains(box) || !textVisible(i, box)) {
                ++it;
                continue;
            }
            if (screen.contains(box.moved(0, dy))) {
                it->y += dy;
                it->box = it->box.moved(0, dy);
                ++it;
            } else {
                it = texts.erase(it);
            }
        }
    }
}

}  // namespace kit

namespace kit {

void resizeFrame(Frame* f, const Rect& to) {
    if (f->cover || !ScreenRect().contains(to) || to.empty()) return;
    restoreBeneath(f, indexOf(f));
    f->rect = to;
    saveBeneath(f);
    f->texts.clear();
}

}  // namespace kit
