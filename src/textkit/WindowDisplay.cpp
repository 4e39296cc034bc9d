#include "textkit/WindowDisplay.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>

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
    platform::OpenFailure failure;
    std::string sdlError;
    if (sdl_.open(title, kScreenshotWidth, kScreenshotHeight, platform::PixelFormat::Rgb24, failure,
                  sdlError))
        return true;
    error = failure == platform::OpenFailure::NoDesktop
                ? "there is no desktop to open a window on (DISPLAY is not set)"
            : failure == platform::OpenFailure::NothingToShow
                ? "there is no desktop to open the window on"
                : "the window cannot be opened: " + sdlError;
    return false;
}

void WindowDisplay::restore() {
    sdl_.close();
}

void WindowDisplay::present(const Screen& screen, const Pointer& pointer,
                            const TextCursor& cursor) {
    if (!sdl_.isOpen()) return;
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
    sdl_.update(pixels.data(), kScreenshotWidth * 3);
    draw();
}

void WindowDisplay::draw() {
    redraw_ = false;
    sdl_.show();
}

std::unique_ptr<InputSource> WindowDisplay::makeInput() {
    return std::make_unique<WindowInput>(*this);
}

std::optional<InputEvent> WindowDisplay::readEvent() {
    if (!sdl_.isOpen()) return std::nullopt;
    InputEvent out;
    auto take = [&](const SDL_Event& e) {
        out = InputEvent{};
        return translate(e, out);
    };
    if (sdl_.nextEvent(kIdleWaitMs, take)) return out;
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
