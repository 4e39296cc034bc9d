#include "textkit/Kit.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dos/RuntimeError.h"
#include "textkit/HeadlessDisplay.h"
#include "textkit/KeyCode.h"
#include "textkit/Script.h"
#include "textkit/TerminalDisplay.h"
#include "textkit/WindowModule.h"

namespace textkit {
namespace {

volatile std::sig_atomic_t gSignal = 0;
Kit* gActive = nullptr;

void onInterrupt(int sig) {
    if (gSignal == 0) gSignal = sig;
}

// A crash must not leave the terminal in raw mode with the mouse reporting.
void onFatalSignal(int sig) {
    if (gActive) gActive->display().restoreInSignalHandler();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The window is named after the program, in capitals as on its screens.
std::string windowTitle() {
    std::string title = program_invocation_short_name;
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

void installSignalHandlers() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
    sa.sa_handler = onFatalSignal;
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
}

}  // namespace

bool interruptPending() {
    return gSignal != 0;
}

void noteInterrupt(int signal) {
    if (gSignal == 0) gSignal = signal;
}

Kit& Kit::start() {
    // The program's kit lives until the process ends; an exit handler gives
    // the terminal back on every way out.
    static Kit* programKit = nullptr;
    if (programKit) return *programKit;
    const char* displayName = std::getenv("VELTARIS_DISPLAY");
    std::string which = displayName && *displayName ? displayName : "";
    // Started from a terminal, the program uses it; started from a desktop
    // (or by a program without one), it opens a window.
    bool chosen = !which.empty();
    if (!chosen) which = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) ? "terminal" : "window";
    std::unique_ptr<Display> display;
    std::unique_ptr<InputSource> input;
    std::string error;
    if (which == "headless") {
        display = std::make_unique<HeadlessDisplay>();
    } else if (which == "terminal") {
        if (std::unique_ptr<TerminalDisplay> terminal = TerminalDisplay::open(error)) {
            input = terminal->makeInput();
            display = std::move(terminal);
        }
    } else if (which == "window") {
        display = openWindowDisplay(windowTitle(), input, error);
    } else {
        error = "VELTARIS_DISPLAY is \"" + which +
                "\"; the text screen runs on \"terminal\", \"window\" or \"headless\"";
    }
    if (!display) {
        if (!chosen)
            error +=
                ", and standard input and output are not a terminal "
                "(VELTARIS_DISPLAY=headless runs without a screen)";
        std::fprintf(stderr, "Cannot open the text screen: %s.\n", error.c_str());
        std::exit(1);
    }
    programKit = new Kit(std::move(display), std::move(input));
    std::atexit([] {
        if (gActive) gActive->display().restore();
    });
    installSignalHandlers();
    if (const char* script = std::getenv("VELTARIS_SCRIPT"); script && *script)
        programKit->setInput(ScriptInput::fromFile(*programKit, script));
    return *programKit;
}

Kit* Kit::active() {
    return gActive;
}

Kit::Kit(std::unique_ptr<Display> display, std::unique_ptr<InputSource> input)
    : display_(std::move(display)), input_(std::move(input)), previous_(gActive) {
    gActive = this;
    dos::addExitCleanup(&Kit::restoreForExit, this);
}

Kit::~Kit() {
    dos::removeExitCleanup(&Kit::restoreForExit, this);
    input_.reset();
    display_->restore();
    if (gActive == this) gActive = previous_;
}

void Kit::restoreForExit(void* self) {
    static_cast<Kit*>(self)->display_->restore();
}

void Kit::movePointer(int column, int row) {
    pointer_.column = std::clamp(column, 1, kColumns);
    pointer_.row = std::clamp(row, 1, kRows);
}

void Kit::popCloseMark() {
    if (closeMarks_.empty()) kitFatalError(kKitWindowState, "no window is open");
    closeMarks_.pop_back();
}

void Kit::present() {
    display_->present(screen_, pointer_, cursor_);
}

InputEvent Kit::nextEvent() {
    for (;;) {
        pollInterrupt();
        present();
        std::optional<InputEvent> e = input_ ? input_->next() : std::nullopt;
        if (!e) end(0);
        switch (e->type) {
            case InputEvent::Type::Idle:
                continue;
            case InputEvent::Type::Key:
                return *e;
            case InputEvent::Type::MouseMove:
            case InputEvent::Type::MouseDown:
            case InputEvent::Type::MouseUp:
                if (e->column == 0) {
                    e->column = pointer_.column;
                    e->row = pointer_.row;
                } else {
                    movePointer(e->column, e->row);
                    e->column = pointer_.column;
                    e->row = pointer_.row;
                }
                return *e;
        }
    }
}

int Kit::waitKey() {
    for (;;) {
        InputEvent e = nextEvent();
        if (e.type == InputEvent::Type::Key) return e.key;
        if (e.rightButton || closeMarks_.empty()) continue;
        bool onMark = closeMarks_.back().contains(e.column, e.row);
        if (e.type == InputEvent::Type::MouseDown) pressedOnCloseMark_ = onMark;
        if (e.type == InputEvent::Type::MouseUp) {
            bool clicked = pressedOnCloseMark_ && onMark;
            pressedOnCloseMark_ = false;
            if (clicked) return key::kCloseMark;
        }
    }
}

void Kit::end(int status) {
    display_->restore();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

void Kit::pollInterrupt() {
    if (gSignal != 0) end(128 + gSignal);
}

void kitFatalError(int code, std::string_view message) {
    if (gActive) gActive->display().restore();
    std::fflush(stdout);
    std::fprintf(stderr, "Program aborted. %.*s  Return Error code [%X-%d]\n",
                 static_cast<int>(message.size()), message.data(), static_cast<unsigned>(code),
                 code);
    std::fflush(stderr);
    std::exit(code);
}

}  // namespace textkit
