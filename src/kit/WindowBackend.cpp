// The window: the screen scaled by whole pixels to fit the desktop, the
// toolkit's own pointer in place of the system's, keyboard and mouse, and
// the speaker as a square wave on the audio device (silent when there is
// none). Closing the window ends the program like EXIT.

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/Backend.h"
#include "kit/Keys.h"
#include "platform/SdlWindow.h"

namespace kit {

namespace {

// Square waves are loud; a quarter of full scale is plenty.
constexpr int16_t kAmplitude = 6000;
constexpr int kSampleRate = 44100;

int biosScan(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_ESCAPE:
            return kScanEsc;
        case SDL_SCANCODE_BACKSPACE:
            return kScanBackspace;
        case SDL_SCANCODE_TAB:
            return kScanTab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return kScanEnter;
        case SDL_SCANCODE_HOME:
            return kScanHome;
        case SDL_SCANCODE_UP:
            return kScanUp;
        case SDL_SCANCODE_PAGEUP:
            return kScanPgUp;
        case SDL_SCANCODE_LEFT:
            return kScanLeft;
        case SDL_SCANCODE_RIGHT:
            return kScanRight;
        case SDL_SCANCODE_END:
            return kScanEnd;
        case SDL_SCANCODE_DOWN:
            return kScanDown;
        case SDL_SCANCODE_PAGEDOWN:
            return kScanPgDn;
        case SDL_SCANCODE_INSERT:
            return kScanIns;
        case SDL_SCANCODE_DELETE:
            return kScanDel;
        case SDL_SCANCODE_SPACE:
            return 57;
        default:
            break;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return kScanF1 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return ScanCodeOfLetter(static_cast<char>('a' + (sc - SDL_SCANCODE_A)));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 2 + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return 11;
    return 0;
}

int shiftState(Uint16 mod) {
    int s = 0;
    if (mod & KMOD_RSHIFT) s |= kRightShift;
    if (mod & KMOD_LSHIFT) s |= kLeftShift;
    if (mod & KMOD_CTRL) s |= kCtrl;
    if (mod & KMOD_ALT) s |= kAlt;
    return s;
}

class WindowBackend final : public Backend {
  public:
    bool open(int width, int height, std::string& error) override {
        width_ = width;
        height_ = height;
        platform::OpenFailure failure;
        std::string sdlError;
        if (!sdl_.open("VELTARIS", width, height, platform::PixelFormat::Argb8888, failure,
                       sdlError)) {
            error = failure == platform::OpenFailure::NoDesktop
                        ? "no display (DISPLAY is not set); VELTARIS_DISPLAY=headless runs "
                          "without one"
                    : failure == platform::OpenFailure::NothingToShow
                        ? "no display to open a window on"
                        : sdlError;
            return false;
        }
        rgb_.resize(static_cast<size_t>(width) * height);
        return true;
    }

    void present(const ScreenImage& screen, const PointerImage& pointer) override {
        if (!sdl_.isOpen() || screen.width != width_ || screen.height != height_) return;
        const uint8_t* px = screen.pixels;
        uint32_t lut[16];
        for (int i = 0; i < 16; ++i) lut[i] = 0xFF000000u | screen.palette[i];
        for (size_t i = 0; i < rgb_.size(); ++i) rgb_[i] = lut[px[i] & 0x0F];
        if (pointer.visible && pointer.image && pointerInside_) {
            const Image& img = *pointer.image;
            int ox = pointer.x - pointer.hotX, oy = pointer.y - pointer.hotY;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    uint8_t p = img.pixels[y * img.width + x];
                    int sx = ox + x, sy = oy + y;
                    if (p == Image::kTransparent || sx < 0 || sy < 0 || sx >= width_ ||
                        sy >= height_)
                        continue;
                    rgb_[static_cast<size_t>(sy) * width_ + sx] = lut[p];
                }
        }
        sdl_.update(rgb_.data(), width_ * 4);
        sdl_.show();
    }

    bool poll(Event& out, int timeoutMs) override {
        return sdl_.nextEvent(timeoutMs, [&](const SDL_Event& e) { return translate(e, out); });
    }

    void sound(int hz) override {
        if (hz > 0 && !audioTried_) openAudio();
        frequency_.store(hz);
        if (audio_) SDL_PauseAudioDevice(audio_, hz > 0 ? 0 : 1);
    }

    void suspend() override {
        if (sdl_.window()) {
            // The child has the desktop: the pointer is free while it runs.
            SDL_SetWindowMouseRect(sdl_.window(), nullptr);
            SDL_HideWindow(sdl_.window());
        }
        hidden_ = true;
    }
    void resume() override {
        hidden_ = false;
        if (sdl_.window()) {
            SDL_ShowWindow(sdl_.window());
            SDL_RaiseWindow(sdl_.window());
            applyConfinement();
        }
        // Input from while the child ran is not the shell's.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    }

    void close() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        audio_ = 0;
        sdl_.close();
    }

    bool isWindow() const override { return true; }

    void warpPointer(int x, int y) override {
        if (!sdl_.window() || !sdl_.renderer() || hidden_) return;
        // Only a pointer over the window, or one whose window has the
        // keyboard, is the program's to move.
        if (SDL_GetMouseFocus() != sdl_.window() && SDL_GetKeyboardFocus() != sdl_.window()) return;
        int wx = 0, wy = 0;
        // The middle of the screen pixel, in the window's scaled pixels.
        SDL_RenderLogicalToWindow(sdl_.renderer(), x + 0.5f, y + 0.5f, &wx, &wy);
        // SDL does not warp past the barriers of a confined pointer (X11):
        // they are taken down for the move and put up again. The kit keeps
        // its pointer within its limits, so it lands inside them.
        if (confined_) SDL_SetWindowMouseRect(sdl_.window(), nullptr);
        SDL_WarpMouseInWindow(sdl_.window(), wx, wy);
        applyConfinement();
    }

    void confinePointer(const Rect& limits, bool wholeScreen) override {
        limits_ = limits;
        confined_ = !wholeScreen;
        applyConfinement();
    }

  private:
    // The program's limits in the window's pixels. SDL keeps the pointer in
    // them while the window has the mouse, where the platform allows.
    void applyConfinement() {
        if (!sdl_.window() || !sdl_.renderer() || hidden_) return;
        if (!confined_) {
            SDL_SetWindowMouseRect(sdl_.window(), nullptr);
            return;
        }
        int ax = 0, ay = 0, bx = 0, by = 0;
        SDL_RenderLogicalToWindow(sdl_.renderer(), static_cast<float>(limits_.x1),
                                  static_cast<float>(limits_.y1), &ax, &ay);
        SDL_RenderLogicalToWindow(sdl_.renderer(), static_cast<float>(limits_.x2 + 1),
                                  static_cast<float>(limits_.y2 + 1), &bx, &by);
        const SDL_Rect r{ax, ay, std::max(1, bx - ax), std::max(1, by - ay)};
        SDL_SetWindowMouseRect(sdl_.window(), &r);
    }

    bool translate(const SDL_Event& e, Event& out) {
        switch (e.type) {
            case SDL_QUIT:
                out.type = Event::Quit;
                return true;
            case SDL_WINDOWEVENT:
                // Uncovered, resized, or the pointer came or went: the
                // picture again.
                if (e.window.event == SDL_WINDOWEVENT_ENTER) pointerInside_ = true;
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointerInside_ = false;
                // A new size scales the limits anew.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) applyConfinement();
                out.type = Event::Redraw;
                return true;
            case SDL_MOUSEMOTION:
                pointerInside_ = true;
                out.type = Event::MouseMove;
                out.x = std::clamp(e.motion.x, 0, width_ - 1);
                out.y = std::clamp(e.motion.y, 0, height_ - 1);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)
                    return false;
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? Event::MouseDown : Event::MouseUp;
                out.button = e.button.button == SDL_BUTTON_LEFT ? kLeftButton : kRightButton;
                out.x = e.button.x;
                out.y = e.button.y;
                return true;
            case SDL_TEXTINPUT: {
                // Printable characters come as text; Latin-1 only.
                const unsigned char* t = reinterpret_cast<const unsigned char*>(e.text.text);
                unsigned c = t[0];
                if (c >= 0xC2 && c <= 0xC3 && (t[1] & 0xC0) == 0x80)
                    c = ((c & 0x1F) << 6) | (t[1] & 0x3F);
                else if (c >= 0x80)
                    return false;
                out.type = Event::KeyDown;
                out.ch = static_cast<char>(c);
                out.scan = ScanCodeOfChar(out.ch);
                out.shift = shiftState(SDL_GetModState());
                return true;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int scan = biosScan(e.key.keysym.scancode);
                if (scan == 0) return false;
                int shift = shiftState(e.key.keysym.mod);
                SDL_Keycode sym = e.key.keysym.sym;
                bool printable = sym >= 32 && sym < 127 && (shift & (kCtrl | kAlt)) == 0;
                // The press comes as text input; the release as a key, so
                // that the key is known to be up again.
                if (printable && e.type == SDL_KEYDOWN) return false;
                out.type = e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp;
                out.scan = scan;
                out.shift = shift;
                out.ch = scan == kScanEnter       ? 13
                         : scan == kScanEsc       ? 27
                         : scan == kScanTab       ? 9
                         : scan == kScanBackspace ? 8
                                                  : 0;
                return true;
            }
            default:
                return false;
        }
    }

    // The audio device opens at the first tone. Where there is plainly none
    // (no sound devices, no sound server) the speaker stays silent without
    // the audio libraries' complaints on standard error.
    void openAudio() {
        audioTried_ = true;
        if (!std::getenv("SDL_AUDIODRIVER") && access("/dev/snd", F_OK) != 0) {
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            std::string pulse = runtime ? std::string(runtime) + "/pulse/native" : "";
            if (pulse.empty() || access(pulse.c_str(), F_OK) != 0) return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        SDL_AudioSpec want{}, have{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = &WindowBackend::fill;
        want.userdata = this;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio_) rate_ = have.freq;
    }

    static void fill(void* self, Uint8* stream, int len) {
        auto* b = static_cast<WindowBackend*>(self);
        auto* out = reinterpret_cast<int16_t*>(stream);
        int n = len / 2;
        int hz = b->frequency_.load();
        for (int i = 0; i < n; ++i) {
            if (hz <= 0) {
                out[i] = 0;
                continue;
            }
            b->phase_ += static_cast<double>(hz) / b->rate_;
            if (b->phase_ >= 1.0) b->phase_ -= 1.0;
            out[i] = b->phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
        }
    }

    platform::SdlWindow sdl_;
    std::vector<uint32_t> rgb_;
    int width_ = 0, height_ = 0;
    bool pointerInside_ = false;
    bool hidden_ = false;
    Rect limits_;
    bool confined_ = false;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    int rate_ = kSampleRate;
    double phase_ = 0;
    std::atomic<int> frequency_{0};
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend() {
    return std::make_unique<WindowBackend>();
}

}  // namespace kit
