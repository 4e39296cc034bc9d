#include "textkit/WindowDisplay.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "textkit/CodePage437.h"
#include "textkit/KeyCode.h"
#include "textkit/Kit.h"
#include "textkit/Screenshot.h"

namespace textkit {
namespace {

// How long a read waits before the toolkit looks for interrupts again.
constexpr int kIdleWaitMs = 100;

class WindowInput : public InputSource {
  public:
    explicit WindowInput(WindowDisplay& display) : display_(display) {}
    std::optional<InputEvent> next() override { return display_.readEvent(); }

  private:
    WindowDisplay& display_;
};

bool isSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The keys that do not type a character, as the BIOS reports them.
int extendedKey(SDL_Keycode sym, Uint16 mod) {
    bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL;
    if (sym >= SDLK_F1 && sym <= SDLK_F10) return key::kF1 + static_cast<int>(sym - SDLK_F1);
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return key::kEnter;
        case SDLK_ESCAPE:
            return key::kEsc;
        case SDLK_TAB:
            return shift ? key::kShiftTab : key::kTab;
        case SDLK_BACKSPACE:
            return key::kBackspace;
        case SDLK_DELETE:
            return ctrl ? key::kCtrlDel : key::kDel;
        case SDLK_INSERT:
            return key::kIns;
        case SDLK_UP:
            return key::kUp;
        case SDLK_DOWN:
            return key::kDown;
        case SDLK_LEFT:
            return key::kLeft;
        case SDLK_RIGHT:
            return key::kRight;
        case SDLK_HOME:
            return key::kHome;
        case SDLK_END:
            return key::kEnd;
        case SDLK_PAGEUP:
            return key::kPgUp;
        case SDLK_PAGEDOWN:
            return key::kPgDn;
        default:
            return -1;
    }
}

}  // namespace

std::unique_ptr<WindowDisplay> WindowDisplay::open(const std::string& title, std::string& error) {
    std::unique_ptr<WindowDisplay> display(new WindowDisplay());
    if (!display->start(title, error)) return nullptr;
    return display;
}

WindowDisplay::~WindowDisplay() {
    restore();
}

bool WindowDisplay::start(const std::string& title, std::string& error) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!isSet("SDL_VIDEODRIVER") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        error = "there is no desktop to open a window on (DISPLAY is not set)";
        return false;
    }
    // Ctrl+C and the termination signals stay the toolkit's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
        error = "there is no desktop to open the window on";
        restore();
        return false;
    }
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Room for the window's own decorations.
        int w = usable.w - 16, h = usable.h - 48;
        scale = std::max(1, std::min(w / kScreenshotWidth, h / kScreenshotHeight));
    }
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kScreenshotWidth * scale, kScreenshotHeight * scale, SDL_WINDOW_RESIZABLE);
    // Whole-pixel scaling of a small picture needs no GPU.
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        SDL_RenderSetLogicalSize(renderer_, kScreenshotWidth, kScreenshotHeight);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     kScreenshotWidth, kScreenshotHeight);
    }
    if (!texture_) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        restore();
        return false;
    }
    // The pointer of a text screen is its inverted cell, as on the PC.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    return true;
}

void WindowDisplay::restore() {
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

void WindowDisplay::present(const Screen& screen, const Pointer& pointer,
                            const TextCursor& cursor) {
    if (!texture_) return;
    // A window that is not serviced looks hung to the desktop.
    SDL_PumpEvents();
    std::vector<Cell> cells;
    cells.reserve(kColumns * kRows);
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kColumns; ++col) cells.push_back(screen.cell(col, row));
    bool samePointer = pointer.visible == shownPointer_.visible &&
                       (!pointer.visible || (pointer.column == shownPointer_.column &&
                                             pointer.row == shownPointer_.row));
    bool sameCursor = cursor.visible == shownCursor_.visible &&
                      (!cursor.visible ||
                       (cursor.column == shownCursor_.column && cursor.row == shownCursor_.row));
    if (!redraw_ && samePointer && sameCursor && cells == shownCells_) return;
    shownCells_ = std::move(cells);
    shownPointer_ = pointer;
    shownCursor_ = cursor;
    std::vector<uint8_t> pixels = renderScreen(screen, pointer, cursor);
    SDL_UpdateTexture(texture_, nullptr, pixels.data(), kScreenshotWidth * 3);
    draw();
}

void WindowDisplay::draw() {
    redraw_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

std::unique_ptr<InputSource> WindowDisplay::makeInput() {
    return std::make_unique<WindowInput>(*this);
}

std::optional<InputEvent> WindowDisplay::readEvent() {
    if (!window_) return std::nullopt;
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, kIdleWaitMs)) return InputEvent{InputEvent::Type::Idle};
    do {
        InputEvent out;
        if (translate(e, out)) return out;
    } while (SDL_PollEvent(&e));
    return InputEvent{InputEvent::Type::Idle};
}

bool WindowDisplay::translate(const SDL_Event& e, InputEvent& out) {
    auto cellAt = [&](int x, int y) {
        // The renderer gives positions in screen pixels (its logical size).
        out.column = std::clamp(x / (kScreenshotWidth / kColumns) + 1, 1, kColumns);
        out.row = std::clamp(y / (kScreenshotHeight / kRows) + 1, 1, kRows);
    };
    switch (e.type) {
        case SDL_QUIT:
            noteInterrupt(SIGHUP);
            out.type = InputEvent::Type::Idle;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                draw();
            }
            return false;
        case SDL_MOUSEMOTION:
            out.type = InputEvent::Type::MouseMove;
            cellAt(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)
                return false;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                     : InputEvent::Type::MouseUp;
            out.rightButton = e.button.button == SDL_BUTTON_RIGHT;
            cellAt(e.button.x, e.button.y);
            return true;
        case SDL_TEXTINPUT: {
            // Typed characters come as text, in the keyboard's layout; with
            // the left ALT or Ctrl held the key itself counts (below). The
            // right ALT is AltGr on many layouts, and types "\" and "@".
            SDL_Keymod held = SDL_GetModState();
            if ((held & KMOD_LALT) || ((held & KMOD_CTRL) && !(held & KMOD_RALT))) return false;
            std::string text = e.text.text;
            size_t pos = 0;
            std::optional<char32_t> u = decodeUtf8(text, pos);
            std::optional<uint8_t> pc = u ? pcCharacterOf(*u) : std::nullopt;
            if (!pc || *pc < 32) return false;
            out.type = InputEvent::Type::Key;
            out.key = *pc;
            return true;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode sym = e.key.keysym.sym;
            Uint16 mod = e.key.keysym.mod;
            int code = extendedKey(sym, mod);
            if ((mod & KMOD_LALT) && sym >= SDLK_a && sym <= SDLK_z)
                code = altKey(static_cast<char>('A' + (sym - SDLK_a)));
            if ((mod & KMOD_CTRL) && sym == SDLK_c) {
                // As in a terminal: Ctrl+C interrupts.
                noteInterrupt(SIGINT);
                out.type = InputEvent::Type::Idle;
                return true;
            }
            if (code < 0) return false;
            out.type = InputEvent::Type::Key;
            out.key = code;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace textkit
