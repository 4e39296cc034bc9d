#include "textkit/TerminalDisplay.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "textkit/CodePage437.h"
#include "textkit/KeyCode.h"

namespace textkit {
namespace {

// Mouse motion reports (any-event tracking), not asked for by curses itself.
constexpr char kMotionOn[] = "\033[?1003h";
constexpr char kMotionOff[] = "\033[?1003l";

// The PC colours in curses' order (curses has red and blue swapped).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The PC colours as the nearest entries of the 256-colour palette, so the
// screen looks as it did whatever theme the terminal has.
constexpr short kPalette256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                   240, 63, 83, 87, 203, 207, 227, 231};

void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

class TerminalInput : public InputSource {
  public:
    explicit TerminalInput(TerminalDisplay& display) : display_(display) {}
    std::optional<InputEvent> next() override { return display_.readEvent(); }

  private:
    TerminalDisplay& display_;
};

}  // namespace

std::unique_ptr<TerminalDisplay> TerminalDisplay::open(std::string& error) {
    std::unique_ptr<TerminalDisplay> display(new TerminalDisplay());
    if (!display->start(error)) return nullptr;
    return display;
}

TerminalDisplay::~TerminalDisplay() {
    restore();
}

bool TerminalDisplay::start(std::string& error) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        error =
            "the text screen needs a terminal: standard input and output are not one "
            "(VELTARIS_DISPLAY=headless runs without a terminal)";
        return false;
    }
    const char* term = std::getenv("TERM");
    if (!term || !*term || std::strcmp(term, "dumb") == 0) {
        error =
            "the text screen needs a terminal that can place the cursor (TERM is not set "
            "or is \"dumb\")";
        return false;
    }
    std::setlocale(LC_ALL, "");
    if (!localeIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
    haveTermios_ = ::tcgetattr(STDIN_FILENO, &savedTermios_) == 0;

    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        error = std::string("the terminal type \"") + term + "\" is not known to curses";
        return false;
    }
    term_ = screen;
    started_ = true;
    holdBackStandardError();

    cbreak();  // Ctrl+C still interrupts, so long work can be stopped
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    if (has_colors()) {
        start_color();
        if (COLORS >= 256 && COLOR_PAIRS > 256)
            colourMode_ = ColourMode::Palette256;
        else if (COLORS >= 16 && COLOR_PAIRS > 256)
            colourMode_ = ColourMode::Sixteen;
        else if (COLORS >= 8 && COLOR_PAIRS >= 64)
            colourMode_ = ColourMode::Eight;
    }
    mouseinterval(0);
    if (mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0) {
        mouseMotion_ = true;
        std::fputs(kMotionOn, stdout);
        std::fflush(stdout);
    }
    int code = key_defined("\033[3;5~");
    ctrlDelCode_ = code > 0 ? code : -1;
    return true;
}

void TerminalDisplay::holdBackStandardError() {
    std::fflush(stderr);
    int hold = fileno(std::tmpfile());
    if (hold < 0) return;
    stderrCopy_ = ::dup(STDERR_FILENO);
    stderrHold_ = hold;
    ::dup2(stderrHold_, STDERR_FILENO);
}

void TerminalDisplay::releaseStandardError() {
    if (stderrCopy_ < 0) return;
    std::fflush(stderr);
    ::dup2(stderrCopy_, STDERR_FILENO);
    ::close(stderrCopy_);
    stderrCopy_ = -1;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        ssize_t n = ::pread(stderrHold_, buffer, sizeof buffer, offset);
        if (n <= 0) break;
        writeAll(STDERR_FILENO, buffer, static_cast<size_t>(n));
        offset += n;
    }
    ::close(stderrHold_);
    stderrHold_ = -1;
}

void TerminalDisplay::restore() {
    if (!started_ || restored_) return;
    restored_ = true;
    if (mouseMotion_) {
        std::fputs(kMotionOff, stdout);
        std::fflush(stdout);
    }
    mousemask(0, nullptr);
    curs_set(1);
    endwin();
    delscreen(static_cast<SCREEN*>(term_));
    term_ = nullptr;
    std::fflush(stdout);
    releaseStandardError();
}

void TerminalDisplay::restoreInSignalHandler() {
    if (!started_ || restored_) return;
    restored_ = true;
    static const char kReset[] =
        "\033[?1003l\033[?1002l\033[?1000l\033[?1006l\033[0m\033[?25h"
        "\033[?1049l\r\n";
    writeAll(STDOUT_FILENO, kReset, sizeof kReset - 1);
    if (haveTermios_) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios_);
    if (stderrCopy_ >= 0) {
        ::dup2(stderrCopy_, STDERR_FILENO);
        char buffer[1024];
        off_t offset = 0;
        ssize_t n;
        while ((n = ::pread(stderrHold_, buffer, sizeof buffer, offset)) > 0) {
            writeAll(STDERR_FILENO, buffer, static_cast<size_t>(n));
            offset += n;
        }
    }
}

std::unique_ptr<InputSource> TerminalDisplay::makeInput() {
    return std::make_unique<TerminalInput>(*this);
}

bool TerminalDisplay::tooSmall() const {
    return COLS < kColumns || LINES < kRows;
}

int TerminalDisplay::colourPair(uint8_t attr) {
    int fg = attr & 15, bg = attr >> 4;
    switch (colourMode_) {
        case ColourMode::Mono:
            return 0;
        case ColourMode::Eight: {
            // 64 pairs: pair 0 is the terminal's own white on black.
            int combo = (bg & 7) * 8 + (fg & 7);
            int pair = combo == 7 ? 0 : combo < 7 ? combo + 1 : combo;
            if (pair != 0 && !pairReady_[static_cast<size_t>(pair)]) {
                init_pair(static_cast<short>(pair), kCursesColour[fg & 7], kCursesColour[bg & 7]);
                pairReady_[static_cast<size_t>(pair)] = true;
            }
            return pair;
        }
        case ColourMode::Sixteen:
        case ColourMode::Palette256: {
            if (!pairReady_[attr]) {
                auto colour = [&](int pc) -> short {
                    if (colourMode_ == ColourMode::Palette256) return kPalette256[pc];
                    return static_cast<short>(kCursesColour[pc & 7] + (pc & 8));
                };
                init_pair(static_cast<short>(attr + 1), colour(fg), colour(bg));
                pairReady_[attr] = true;
            }
            return attr + 1;
        }
    }
    return 0;
}

void TerminalDisplay::drawTooSmall() {
    erase();
    char size[64];
    std::snprintf(size, sizeof size, "(this one has %d x %d).", COLS, LINES);
    const char* lines[] = {"This program needs a terminal", "of at least 80 x 25 characters", size,
                           "Please enlarge it,", "or press Ctrl+C to end."};
    int rows = static_cast<int>(std::size(lines));
    int top = LINES > rows ? (LINES - rows) / 2 : 0;
    for (int i = 0; i < rows && top + i < LINES; ++i) {
        int len = static_cast<int>(std::strlen(lines[i]));
        int x = COLS > len ? (COLS - len) / 2 : 0;
        mvaddnstr(top + i, x, lines[i], COLS - x);
    }
    curs_set(0);
    refresh();
    fullRedraw_ = true;
}

void TerminalDisplay::present(const Screen& screen, const Pointer& pointer,
                              const TextCursor& cursor) {
    if (restored_) return;
    lastScreen_ = &screen;
    lastPointer_ = pointer;
    lastCursor_ = cursor;
    if (tooSmall()) {
        drawTooSmall();
        return;
    }
    int originX = (COLS - kColumns) / 2, originY = (LINES - kRows) / 2;
    if (originX != originX_ || originY != originY_) {
        originX_ = originX;
        originY_ = originY;
        fullRedraw_ = true;
    }
    if (fullRedraw_) {
        bkgdset(' ' | COLOR_PAIR(colourPair(0)));
        erase();
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            Cell c = screen.cell(col, row);
            // The mouse pointer of a text screen inverts the colours of its cell.
            if (pointer.visible && pointer.column == col && pointer.row == row)
                c.attribute = static_cast<uint8_t>(c.attribute ^ 0x77);
            Cell& was = shown_[static_cast<size_t>((row - 1) * kColumns + col - 1)];
            if (!fullRedraw_ && was == c) continue;
            was = c;
            wchar_t text[2] = {static_cast<wchar_t>(unicodeOf(c.character)), 0};
            attr_t attrs = A_NORMAL;
            if (colourMode_ == ColourMode::Eight && (c.attribute & 8)) attrs |= A_BOLD;
            if (colourMode_ == ColourMode::Mono && (c.attribute >> 4) > (c.attribute & 15))
                attrs |= A_REVERSE;
            cchar_t cc;
            setcchar(&cc, text, attrs, static_cast<short>(colourPair(c.attribute)), nullptr);
            mvadd_wch(originY_ + row - 1, originX_ + col - 1, &cc);
        }
    }
    fullRedraw_ = false;
    if (cursor.visible) {
        move(originY_ + cursor.row - 1, originX_ + cursor.column - 1);
        curs_set(1);
    } else {
        curs_set(0);
    }
    refresh();
}

int TerminalDisplay::keyFromWide(int status, unsigned wide) {
    if (status == KEY_CODE_YES) {
        int k = static_cast<int>(wide);
        if (k >= KEY_F(1) && k <= KEY_F(10)) return key::kF1 + (k - KEY_F(1));
        switch (k) {
            case KEY_BTAB:
                return key::kShiftTab;
            case KEY_UP:
                return key::kUp;
            case KEY_DOWN:
                return key::kDown;
            case KEY_LEFT:
                return key::kLeft;
            case KEY_RIGHT:
                return key::kRight;
            case KEY_HOME:
                return key::kHome;
            case KEY_END:
                return key::kEnd;
            case KEY_PPAGE:
                return key::kPgUp;
            case KEY_NPAGE:
                return key::kPgDn;
            case KEY_DC:
                return key::kDel;
            case KEY_IC:
                return key::kIns;
            case KEY_BACKSPACE:
                return key::kBackspace;
            case KEY_ENTER:
                return key::kEnter;
            default:
                break;
        }
        if (k == ctrlDelCode_) return key::kCtrlDel;
        return -1;
    }
    switch (wide) {
        case '\r':
        case '\n':
            return key::kEnter;
        case 127:
            return key::kBackspace;
        default:
            break;
    }
    if (wide < 128) return static_cast<int>(wide);
    if (std::optional<uint8_t> pc = pcCharacterOf(static_cast<char32_t>(wide))) return *pc;
    return -1;
}

std::optional<InputEvent> TerminalDisplay::readEvent() {
    if (!pending_.empty()) {
        InputEvent e = pending_.front();
        pending_.pop_front();
        return e;
    }
    if (restored_) return std::nullopt;
    timeout(100);
    wint_t wide = 0;
    int status = get_wch(&wide);
    if (status == ERR) return InputEvent{InputEvent::Type::Idle};
    if (status == KEY_CODE_YES && wide == KEY_RESIZE) {
        fullRedraw_ = true;
        if (lastScreen_) present(*lastScreen_, lastPointer_, lastCursor_);
        return InputEvent{InputEvent::Type::Idle};
    }
    bool small = tooSmall();
    if (status == KEY_CODE_YES && wide == KEY_MOUSE) {
        MEVENT m;
        if (getmouse(&m) != OK || small) return InputEvent{InputEvent::Type::Idle};
        int col = m.x - originX_ + 1, row = m.y - originY_ + 1;
        auto push = [&](InputEvent::Type type, bool right) {
            InputEvent e{type};
            e.column = col;
            e.row = row;
            e.rightButton = right;
            pending_.push_back(e);
        };
        if (m.bstate & REPORT_MOUSE_POSITION) push(InputEvent::Type::MouseMove, false);
        if (m.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) {
            push(InputEvent::Type::MouseDown, false);
        }
        if (m.bstate & (BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) {
            push(InputEvent::Type::MouseUp, false);
        }
        if (m.bstate & BUTTON3_PRESSED) push(InputEvent::Type::MouseDown, true);
        if (m.bstate & BUTTON3_RELEASED) push(InputEvent::Type::MouseUp, true);
        if (pending_.empty()) push(InputEvent::Type::MouseMove, false);
        return readEvent();
    }
    if (small) return InputEvent{InputEvent::Type::Idle};  // keys wait for a usable screen
    int code;
    if (status == OK && wide == 27) {
        // ALT and a letter arrives as Esc followed by the letter.
        timeout(10);
        wint_t next = 0;
        int nextStatus = get_wch(&next);
        if (nextStatus == OK && next < 128 && std::isalpha(static_cast<int>(next))) {
            code = altKey(static_cast<char>(next));
        } else {
            if (nextStatus == OK) unget_wch(static_cast<wchar_t>(next));
            if (nextStatus == KEY_CODE_YES) ungetch(static_cast<int>(next));
            code = key::kEsc;
        }
    } else {
        code = keyFromWide(status, static_cast<unsigned>(wide));
    }
    if (code < 0) return InputEvent{InputEvent::Type::Idle};
    InputEvent e{InputEvent::Type::Key};
    e.key = code;
    return e;
}

}  // namespace textkit
