#include "kit/Testing.h"

#include <cstdlib>
#include <string>

#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/KitState.h"
#include "kit/Life.h"
#include "kit/Screen.h"
#include "kit/ScreenDump.h"
#include "kit/Script.h"
#include "kit/TextInput.h"

namespace kit::testing {

namespace {
void (*supplier)() = nullptr;
void ranOut(bool timed) {
    if (supplier) supplier();
    if (state().events.empty() && !timed) KitFatalError(999, "Test input ran out");
}
}  // namespace

void StartHeadless(int width, int height) {
    KitState& s = state();
    if (!s.started) {
        std::string mode = std::to_string(width) + "x" + std::to_string(height);
        setenv("VELTARIS_DISPLAY", "headless", 1);
        setenv("VELTARIS_MODE", mode.c_str(), 1);
        unsetenv("VELTARIS_SCRIPT");
        char name[] = "test";
        char* argv[] = {name, nullptr};
        StartGraphics(1, argv);
        s.script.reset();  // the test gives the input
        s.virtualTime = true;
        s.testInputRanOut = ranOut;
    }
    supplier = nullptr;
    s.testDelay = nullptr;
    EndTextEditing();
    while (s.frames.size() > 1) DropFrame(s.frames.back());
    if (s.width != width || s.height != height) {
        initScreen(width, height);
        s.frames.front()->rect = ScreenRect();
    }
    s.frames.front()->texts.clear();
    for (ClickArea* a : s.frames.front()->areas) retireArea(a);
    s.frames.front()->areas.clear();
    s.frames.front()->nextNumber = 1;
    s.frames.front()->data.clear();
    s.frames.front()->idle = nullptr;
    s.events.clear();
    s.mouseButtons = 0;
    s.keysHeld.fill(false);
    s.awaitedKey = -1;
    s.sounds.clear();
    s.drawing.clear();
    // The drawing state as the toolkit starts with it.
    s.draw = DrawingState{};
    s.draw.viewPort = ScreenRect();
    s.draw.font = LargeFont();
    FillSolidRect(0, 0, ScreenMaxX(), ScreenMaxY(), 0);
    FreeMouse();
    MoveMouse(ScreenMaxX() / 2, ScreenMaxY() / 2);
    collectGarbage();
}

void QueueMove(int x, int y) {
    pushMouseEvent(Event::MouseMove, x, y, 0);
}
void QueueDown(int button) {
    pushMouseEvent(Event::MouseDown, 0, 0, button);
}
void QueueUp(int button) {
    pushMouseEvent(Event::MouseUp, 0, 0, button);
}
void QueueClick(int x, int y) {
    QueueMove(x, y);
    QueueDown();
    QueueUp();
}

bool QueueKey(std::string_view name) {
    return queueKeyByName(std::string(name));
}

void QueueType(std::string_view text) {
    for (char c : text) queueKeyByName(std::string(1, c));
}

bool QueueKeyDown(std::string_view name) {
    return queueKeyHalfByName(std::string(name), true);
}
bool QueueKeyUp(std::string_view name) {
    return queueKeyHalfByName(std::string(name), false);
}

void OnInputRanOut(void (*supply)()) {
    supplier = supply;
}

void RunQueued() {
    while (!state().events.empty()) DispatchStep();
}

bool InputQueued() {
    return !state().events.empty();
}

std::string Dump() {
    return screenDump();
}

unsigned long long VirtualNow() {
    return state().virtualMs;
}

}  // namespace kit::testing

namespace kit::testing {

void OnDelay(void (*seen)(uint32_t ms)) {
    state().testDelay = seen;
}

}  // namespace kit::testing
