#pragma once
// The SDL2 window that the window backends of both toolkits show their
// screens in: SDL started with the program's own signal handling, a window
// of the screen's size scaled by the largest whole factor that fits the
// desktop, a software renderer that keeps that scale as the window is
// resized, one streaming texture of the screen, no system pointer (each
// toolkit draws its own), typing as text input, and the event pump.
// Only the window modules (kit-window.so, textkit-window.so) are built with
// it, so that no other run loads SDL2.

#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

// The texture's pixels, as the toolkit renders its screen.
enum class PixelFormat {
    Argb8888,  // one 32-bit value a pixel
    Rgb24,     // three bytes a pixel: red, green, blue
};

// Why a window did not open; each toolkit words it for its program.
enum class OpenFailure {
    NoDesktop,      // neither DISPLAY, WAYLAND_DISPLAY nor SDL_VIDEODRIVER is set
    NothingToShow,  // SDL found only a driver that shows nothing (offscreen, dummy)
    Sdl,            // SDL failed; its message is in the error text
};

class SdlWindow {
  public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() { close(); }

    // Opens the window for a screen of `width` x `height` pixels. False, with
    // the reason and SDL's message (for OpenFailure::Sdl), when it cannot;
    // SDL is shut down again then.
    bool open(const std::string& title, int width, int height, PixelFormat format,
              OpenFailure& failure, std::string& sdlError);
    // Closes the window and shuts SDL down; safe to call more than once.
    void close();
    bool isOpen() const { return texture_ != nullptr; }

    // A new picture of the whole screen, `pitch` bytes a row; show() puts it
    // in the window.
    void update(const void* pixels, int pitch);
    // Shows the last picture, scaled, on black.
    void show();

    // Waits up to `timeoutMs` for events (0: takes only those waiting) and
    // hands them to `take` until it accepts one. False when none was accepted.
    bool nextEvent(int timeoutMs, const std::function<bool(const SDL_Event&)>& take);

    // For what only one toolkit does with the window (the pointer's warp and
    // confinement, hiding it while a child program runs).
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    bool started_ = false;  // SDL is initialised
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace platform
