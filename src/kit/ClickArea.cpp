// Click areas, key bindings and buttons.

#include "kit/ClickArea.h"

#include <algorithm>

#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/Keys.h"
#include "kit/KitState.h"
#include "kit/Life.h"
#include "kit/Screen.h"

namespace kit {

void NullAction(Frame*, ClickArea*) {}

ClickArea* newArea(Frame* frame, AreaKind kind, const Rect& r) {
    liveFrame(frame, "DefineClickArea");
    auto* a = new ClickArea;
    a->frame = frame;
    a->number = frame->nextNumber++;
    a->kind = kind;
    a->rect = r;
    frame->areas.push_back(a);
    return a;
}

void retireArea(ClickArea* area) {
    KitState& s = state();
    if (s.edited == area) s.edited = nullptr;
    area->removed = true;
    s.removedAreas.push_back(area);
}

ClickArea* DefineMouseClickArea(Frame* frame, int x1, int y1, int x2, int y2, int buttons,
                                ClickAction action, int flag) {
    ClickArea* a = newArea(frame, AreaKind::Mouse, {x1, y1, x2, y2});
    a->buttons = buttons ? buttons : kLeftButton;
    a->action = action ? action : NullAction;
    a->flag = flag;
    return a;
}

void RemoveMouseClickArea(Frame* frame, ClickArea* area) {
    liveFrame(frame, "RemoveMouseClickArea");
    auto& areas = frame->areas;
    auto it = std::find(areas.begin(), areas.end(), area);
    if (it == areas.end()) KitFatalError(kErrorBadArea, "Click area not on its frame");
    // The parts of a slider go together.
    if (area->slider && area->slider->trackArea) {
        ClickArea* track = area->slider->trackArea;
        auto t = std::find(areas.begin(), areas.end(), track);
        if (t != areas.end()) {
            retireArea(track);
            areas.erase(t);
        }
        it = std::find(areas.begin(), areas.end(), area);
    }
    retireArea(area);
    areas.erase(it);
}

void HighlightClickAreas(Frame* frame) {
    liveFrame(frame, "HighlightClickAreas");
    SavedDrawingState keep;
    SetViewPort(ScreenRect(), true);
    for (ClickArea* a : frame->areas) {
        if (a->kind == AreaKind::Key) continue;
        Rect r = ClickAreaScreenRect(a).intersection(frame->rect);
        DrawDottedXorRectangle(r.x1, r.y1, r.x2, r.y2, kWhite);
    }
}

ClickArea* DefineKeyClickArea(Frame* frame, void* data, uint16_t keyCode, int flag,
                              ClickAction action) {
    ClickArea* a = newArea(frame, AreaKind::Key, {});
    a->data = data;
    a->keyCode = keyCode;
    a->flag = flag;
    a->action = action ? action : NullAction;
    return a;
}

void DefineKeyClickAreaAnyShift(Frame* frame, void* data, int scanCode, int flag,
                                ClickAction action) {
    for (int shift : {0, int{kLeftShift}, int{kRightShift}})
        DefineKeyClickArea(frame, data, MakeKeyCode(shift, scanCode), flag, action);
}

int NextClickAreaNumber(const Frame* frame) {
    return frame ? frame->nextNumber : 0;
}
void StepBackClickAreaNumber(Frame* frame) {
    liveFrame(frame, "StepBackClickAreaNumber");
    if (frame->nextNumber > 1) --frame->nextNumber;
}

ClickArea* FindClickArea(const Frame* frame, int number) {
    if (!frame) return nullptr;
    for (auto it = frame->areas.rbegin(); it != frame->areas.rend(); ++it)
        if ((*it)->number == number) return *it;
    return nullptr;
}

int ClickAreaNumber(const ClickArea* area) {
    return area ? area->number : 0;
}
Frame* ClickAreaFrame(const ClickArea* area) {
    return area ? area->frame : nullptr;
}
Rect ClickAreaRect(const ClickArea* area) {
    return area ? area->rect : Rect{};
}
Rect ClickAreaScreenRect(const ClickArea* area) {
    return area ? area->rect.moved(area->frame->rect.x1, area->frame->rect.y1) : Rect{};
}
int ClickAreaFlag(const ClickArea* area) {
    return area ? area->flag : 0;
}
void* ClickAreaData(const ClickArea* area) {
    return area ? area->data : nullptr;
}
void SetClickAreaData(ClickArea* area, void* data) {
    if (area) area->data = data;
}
uint16_t ClickAreaKeyCode(const ClickArea* area) {
    return area ? area->keyCode : 0;
}
bool IsKeyArea(const ClickArea* area) {
    return area && area->kind == AreaKind::Key;
}

ClickArea* ClickAreaAt(const Frame* frame, int x, int y) {
    if (!frame || !frame->rect.contains(x, y)) return nullptr;
    int fx = x - frame->rect.x1, fy = y - frame->rect.y1;
    for (auto it = frame->areas.rbegin(); it != frame->areas.rend(); ++it) {
        ClickArea* a = *it;
        if (a->kind != AreaKind::Key && a->rect.contains(fx, fy)) return a;
    }
    return nullptr;
}

// Images: arrows for scroll bars and drop-downs, 7 x 5 and 8 x 6 pixels.
namespace {
constexpr uint8_t T = Image::kTransparent;
constexpr uint8_t kUp[] = {
    T, T, T, 0, T, T, T,  //
    T, T, 0, 0, 0, T, T,  //
    T, 0, 0, 0, 0, 0, T,  //
    0, 0, 0, 0, 0, 0, 0,  //
    T, T, T, T, T, T, T,
};
constexpr uint8_t kDown[] = {
    T, T, T, T, T, T, T,  //
    0, 0, 0, 0, 0, 0, 0,  //
    T, 0, 0, 0, 0, 0, T,  //
    T, T, 0, 0, 0, T, T,  //
    T, T, T, 0, T, T, T,
};
constexpr uint8_t kDrop[] = {
    0, 0, 0, 0, 0, 0, 0, 0,  //
    T, T, T, T, T, T, T, T,  //
    0, 0, 0, 0, 0, 0, 0, 0,  //
    T, 0, 0, 0, 0, 0, 0, T,  //
    T, T, 0, 0, 0, 0, T, T,  //
    T, T, T, 0, 0, T, T, T,
};
const Image kUpImage{7, 5, kUp};
const Image kDownImage{7, 5, kDown};
const Image kDropImage{8, 6, kDrop};
}  // namespace

const Image& ArrowUpImage() {
    return kUpImage;
}
const Image& ArrowDownImage() {
    return kDownImage;
}
const Image& DropDownImage() {
    return kDropImage;
}

void DrawImage(int x, int y, const Image& image) {
    const Rect& vp = state().draw.viewPort;
    for (int r = 0; r < image.height; ++r)
        for (int c = 0; c < image.width; ++c) {
            uint8_t p = image.pixels[r * image.width + c];
            if (p != Image::kTransparent) putScreenPixel(vp.x1 + x + c, vp.y1 + y + r, p);
        }
}

namespace {

// The keyboard's focus: a white face in place of the grey one, and a
// dotted outline inside the bevel where it stands clear of the caption.
void drawFocusFace(const ClickArea* b, bool pressed) {
    const Frame* f = b->frame;
    const Rect shown = b->rect.intersection({0, 0, f->rect.width() - 1, f->rect.height() - 1});
    if (shown.width() < 5 || shown.height() < 5) return;
    // Inside the outline and the bevel, as DrawRaisedBox and DrawSunkenBox
    // draw them: a raised bevel is two pixels wide on a box large enough.
    const Rect& r = b->rect;
    const int edge = (r.width() - 2 >= 16 && r.height() - 2 >= 14) ? 2 : 1;
    const Rect face =
        pressed ? Rect{r.x1 + 2, r.y1 + 2, r.x2 - 1, r.y2 - 1}
                : Rect{r.x1 + 1 + edge, r.y1 + 1 + edge, r.x2 - 1 - edge, r.y2 - 1 - edge};
    const Rect fill = face.intersection(shown);
    if (!fill.empty()) FillSolidRect(fill.x1, fill.y1, fill.x2, fill.y2, kWhite);
}

void drawFocusOutline(const ClickArea* b) {
    const Frame* f = b->frame;
    const Rect shown = b->rect.intersection({0, 0, f->rect.width() - 1, f->rect.height() - 1});
    const Rect outline{shown.x1 + 3, shown.y1 + 3, shown.x2 - 3, shown.y2 - 3};
    if (b->kind != AreaKind::Button || outline.width() < 3 || outline.height() < 3) return;
    const Rect caption{b->rect.x1 + b->captionX, b->rect.y1 + b->captionY,
                       b->rect.x1 + b->captionX + TextWidth(b->caption) + 1,
                       b->rect.y1 + b->captionY + FontHeight() + 1};
    if (outline.x1 >= caption.x1 || outline.y1 >= caption.y1 || outline.x2 <= caption.x2 ||
        outline.y2 <= caption.y2)
        return;
    SavedDrawingState keep;
    SetWriteMode(kCopyMode);
    SetLineStyle(kDottedLine, 1);
    SetColour(kBlack);
    DrawRectangle(outline.x1, outline.y1, outline.x2, outline.y2);
}

}  // namespace

// Buttons draw on their frame only: a button rectangle reaching past the
// frame is cut at its edge.
void drawButton(ClickArea* b, bool pressed) {
    Frame* f = b->frame;
    b->pressed = pressed;
    SavedDrawingState saved;
    BeginFrameDrawing(f);
    const Rect& r = b->rect;
    if (pressed)
        DrawSunkenBox(r.x1, r.y1, r.x2, r.y2);
    else
        DrawRaisedBox(r.x1, r.y1, r.x2, r.y2);
    int d = pressed ? 1 : 0;
    if (b->focused) drawFocusFace(b, pressed);
    if (b->kind == AreaKind::Button) {
        SetColour(kBlack);
        SetTextJustify(kJustifyLeft, kJustifyTop);
        WriteText(r.x1 + b->captionX + d, r.y1 + b->captionY + d, b->caption);
    } else if (b->image) {
        DrawImage(r.x1 + b->captionX + d, r.y1 + b->captionY + d, *b->image);
    }
    if (b->focused) drawFocusOutline(b);
    EndFrameDrawing();
}

ClickArea* DrawLabelledButton(Frame* frame, int x1, int y1, int x2, int y2, int captionX,
                              int captionY, std::string_view caption, ClickAction action) {
    ClickArea* b = newArea(frame, AreaKind::Button, {x1, y1, x2, y2});
    b->action = action ? action : NullAction;
    b->caption = caption;
    b->captionX = captionX;
    b->captionY = captionY;
    drawButton(b, false);
    return b;
}

ClickArea* DrawImageButton(Frame* frame, int x1, int y1, int x2, int y2, int imageX, int imageY,
                           const Image& image, ClickAction action) {
    ClickArea* b = newArea(frame, AreaKind::ImageButton, {x1, y1, x2, y2});
    b->action = action ? action : NullAction;
    b->image = &image;
    b->captionX = imageX;
    b->captionY = imageY;
    drawButton(b, false);
    return b;
}

static bool isButton(const ClickArea* a) {
    return a && (a->kind == AreaKind::Button || a->kind == AreaKind::ImageButton);
}

void DrawButtonUp(Frame* frame, ClickArea* button) {
    liveFrame(frame, "DrawButtonUp");
    if (isButton(button) && !button->removed) drawButton(button, false);
}

void DrawButtonDown(Frame* frame, ClickArea* button) {
    liveFrame(frame, "DrawButtonDown");
    if (isButton(button) && !button->removed) drawButton(button, true);
}

bool ButtonShownPressed(const ClickArea* button) {
    return button && button->pressed;
}

const std::string& ButtonCaption(const ClickArea* button) {
    static const std::string none;
    return button ? button->caption : none;
}

void SetButtonFocus(ClickArea* button, bool on) {
    if (!isButton(button) || button->removed || button->focused == on) return;
    button->focused = on;
    if (FrameIsOpen(button->frame)) drawButton(button, button->pressed);
}

bool ButtonHasFocus(const ClickArea* button) {
    return button && button->focused;
}

void PressButtonByKey(Frame* frame, ClickArea* button, int scanCode) {
    liveFrame(frame, "PressButtonByKey");
    if (!button || button->removed || button->frame != frame) return;
    KitState& s = state();
    ClickArea* const savedArea = s.keyPressed;
    const int savedScan = s.keyPressScan;
    s.keyPressed = button;
    s.keyPressScan = scanCode;
    button->action(frame, button);
    s.keyPressed = savedArea;
    s.keyPressScan = savedScan;
}

bool TrackButtonPress(Frame* frame, ClickArea* area) {
    liveFrame(frame, "TrackButtonPress");
    const LifeWatch frameOpen = WatchFrame(frame);
    KitState& s = state();
    if (s.keyPressed == area && area) {
        // Pressed by a key: down while the key is held, and always done.
        s.keyPressed = nullptr;
        if (isButton(area) && !area->removed) drawButton(area, true);
        WaitForKeyRelease(s.keyPressScan);
        return frameOpen.Alive() && !area->removed;
    }
    auto over = [&] {
        return frameOpen.Alive() && !area->removed &&
               ClickAreaScreenRect(area).intersection(frame->rect).contains(MouseX(), MouseY()) &&
               FrameAt(MouseX(), MouseY()) == frame;
    };
    bool shown = false;
    auto show = [&](bool down) {
        if (!isButton(area) || !frameOpen.Alive() || area->removed) return;
        if (down != shown) drawButton(area, down);
        shown = down;
    };
    show(over());
    while (MouseButtons() != 0) {
        DispatchStep();
        if (!frameOpen.Alive() || area->removed) return false;
        show(over());
    }
    bool released = over();
    if (!released) show(false);
    return released;
}

}  // namespace kit
