// The mouse: where the pointer is, what confines it, whether and how it is
// shown.

#include "kit/Mouse.h"

#include <algorithm>

#include "kit/KitState.h"
#include "kit/Screen.h"

namespace kit {

namespace {

void clampMouse() {
    KitState& s = state();
    s.mouseX = std::clamp(s.mouseX, s.mouseLimits.x1, s.mouseLimits.x2);
    s.mouseY = std::clamp(s.mouseY, s.mouseLimits.y1, s.mouseLimits.y2);
}

// The system's pointer goes where the program's is (a window's).
void warpSystemPointer() {
    KitState& s = state();
    if (s.backend && !s.suspended && s.mousePresent) s.backend->warpPointer(s.mouseX, s.mouseY);
}

// The pointer to (x, y), kept within the limits; true when it stands there.
bool placePointer(int x, int y) {
    KitState& s = state();
    s.mouseX = x;
    s.mouseY = y;
    clampMouse();
    markDirty();
    return s.mouseX == x && s.mouseY == y;
}

}  // namespace

void followSystemPointer(int x, int y) {
    // Outside the limits it is held at their edge, as a mouse driver holds it.
    if (!placePointer(x, y)) warpSystemPointer();
}

bool MousePresent() {
    return state().mousePresent;
}
int MouseX() {
    return state().mouseX;
}
int MouseY() {
    return state().mouseY;
}
int MouseButtons() {
    return state().mouseButtons;
}

void SetMouseLimits(int x1, int y1, int x2, int y2) {
    KitState& s = state();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    s.mouseLimits = Rect{x1, y1, x2, y2}.intersection(ScreenRect());
    if (s.mouseLimits.empty()) s.mouseLimits = ScreenRect();
    if (s.backend && s.mousePresent)
        s.backend->confinePointer(s.mouseLimits, s.mouseLimits == ScreenRect());
    const int x = s.mouseX, y = s.mouseY;
    clampMouse();
    markDirty();
    if (s.mouseX != x || s.mouseY != y) warpSystemPointer();
}
void FreeMouse() {
    SetMouseLimits(0, 0, ScreenMaxX(), ScreenMaxY());
}
Rect MouseLimits() {
    return state().mouseLimits;
}

void MoveMouse(int x, int y) {
    placePointer(x, y);
    warpSystemPointer();
}
void ShowMouse() {
    state().mouseVisible = state().mousePresent;
    markDirty();
}
void HideMouse() {
    state().mouseVisible = false;
    markDirty();
}
bool MouseVisible() {
    return state().mouseVisible && state().mousePresent;
}
void SetPointerShape(int shape) {
    state().pointerShape = shape;
    markDirty();
}
int PointerShapeNow() {
    return state().pointerShape;
}

}  // namespace kit
