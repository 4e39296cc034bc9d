#pragma once
// Where the screen goes and where input and sound come from: a window
// (SDL2) or the headless screen. Only the backends' own sources include SDL.
// The seam is these types: the toolkit hands each picture across in
// present(), and the backend knows nothing of the toolkit's state.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/ClickArea.h"

namespace kit {

// Input as a backend delivers it (and a script or a test queues it).
// Redraw: the window was uncovered or resized and wants the picture again.
struct Event {
    enum Type : uint8_t {
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Quit,
        Redraw
    } type = MouseMove;
    int x = 0, y = 0;
    int button = 0;
    int scan = 0;
    int shift = 0;
    char ch = 0;
};

// The screen: width x height palette indices, row by row, and the 16
// colours of the palette as 0xRRGGBB.
struct ScreenImage {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    const uint32_t* palette = nullptr;
};

// The toolkit's own pointer, drawn over the screen while it is visible: its
// image (Image::kTransparent shows the screen) with the hot spot (hotX,
// hotY) at (x, y) of the screen.
struct PointerImage {
    bool visible = false;
    int x = 0, y = 0;
    const Image* image = nullptr;
    int hotX = 0, hotY = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Opens the screen of the mode's size; false with a message on failure.
    virtual bool open(int width, int height, std::string& error) = 0;
    // Shows the screen and the pointer; both are valid for the call only.
    virtual void present(const ScreenImage& screen, const PointerImage& pointer) = 0;
    // Waits up to timeoutMs for one input event; false when none came.
    virtual bool poll(Event& event, int timeoutMs) = 0;
    // The speaker: a square wave of hz, 0 for silence.
    virtual void sound(int hz) = 0;
    virtual void suspend() {}
    virtual void resume() {}
    // The program moved its pointer to (x, y), or confined it to `limits`
    // (screen coordinates; the whole screen frees it): a window moves and
    // confines the system's pointer with it where the platform allows, so
    // that the next click lands where the program's pointer stands.
    virtual void warpPointer(int /*x*/, int /*y*/) {}
    virtual void confinePointer(const Rect& /*limits*/, bool /*wholeScreen*/) {}
    virtual void close() = 0;
    virtual bool isWindow() const { return false; }
};

std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeWindowBackend();

}  // namespace kit
