#include "platform/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

bool isSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

bool SdlWindow::open(const std::string& title, int width, int height, PixelFormat format,
                     OpenFailure& failure, std::string& sdlError) {
    const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!isSet("SDL_VIDEODRIVER") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        failure = OpenFailure::NoDesktop;
        return false;
    }
    // Ctrl+C and the termination signals stay the program's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    auto fail = [&](OpenFailure why) {
        failure = why;
        if (why == OpenFailure::Sdl) sdlError = SDL_GetError();
        close();
        return false;
    };
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        failure = OpenFailure::Sdl;
        sdlError = SDL_GetError();
        return false;
    }
    started_ = true;
    // A driver that shows nothing is no window, unless it was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!chosen && (driver == "offscreen" || driver == "dummy"))
        return fail(OpenFailure::NothingToShow);
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Leave room for the window's own decorations.
        const int w = usable.w - 16, h = usable.h - 48;
        scale = std::max(1, std::min(w / width, h / height));
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width * scale, height * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) return fail(OpenFailure::Sdl);
    // A software renderer: whole-pixel scaling of a small screen needs no
    // GPU, and the GL drivers would multiply the program's memory.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return fail(OpenFailure::Sdl);
    // Positions of mouse events come in screen pixels from here on.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(
        renderer_,
        format == PixelFormat::Argb8888 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24,
        SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) return fail(OpenFailure::Sdl);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    return true;
}

void SdlWindow::close() {
    if (!started_) return;
    started_ = false;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

void SdlWindow::update(const void* pixels, int pitch) {
    if (texture_) SDL_UpdateTexture(texture_, nullptr, pixels, pitch);
}

void SdlWindow::show() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::nextEvent(int timeoutMs, const std::function<bool(const SDL_Event&)>& take) {
    SDL_Event e;
    int got = timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) : SDL_PollEvent(&e);
    while (got) {
        if (take(e)) return true;
        got = SDL_PollEvent(&e);
    }
    return false;
}

}  // namespace platform
