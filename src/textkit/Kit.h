#pragma once
// The text toolkit as a program sees it: one screen, a pointer, a text
// cursor, input, the key wait, and the ways a program ends. The backend is
// chosen by VELTARIS_DISPLAY (terminal, window or headless; by default the
// terminal when standard input and output are one, else a window) and input
// comes from VELTARIS_SCRIPT when it is set.

#include <memory>
#include <string_view>
#include <vector>

#include "textkit/Display.h"
#include "textkit/Screen.h"

namespace textkit {

class Kit {
  public:
    // The toolkit of the program, from the environment. A display that
    // cannot be opened ends the program with a message and status 1.
    static Kit& start();
    // The kit running now (start() or the newest one constructed).
    static Kit* active();

    Kit(std::unique_ptr<Display> display, std::unique_ptr<InputSource> input);
    void setInput(std::unique_ptr<InputSource> input) { input_ = std::move(input); }
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    const Pointer& pointer() const { return pointer_; }
    void showPointer() { pointer_.visible = true; }
    void hidePointer() { pointer_.visible = false; }
    // The pointer moves as a mouse driver keeps it: on the screen.
    void movePointer(int column, int row);

    const TextCursor& cursor() const { return cursor_; }
    void showCursor(int column, int row) { cursor_ = {column, row, true}; }
    void hideCursor() { cursor_.visible = false; }

    // Virtual time under a script; only `wait` moves it.
    uint64_t virtualTimeMs() const { return virtualTimeMs_; }
    void advanceVirtualTime(uint64_t ms) { virtualTimeMs_ += ms; }

    // Brings the display up to date with the screen.
    void present();
    // The next input event, with the screen shown first. When the input is
    // used up the program ends with status 0.
    InputEvent nextEvent();

    // Key wait: the next key code; a click on the close mark of the topmost
    // open window gives key::kCloseMark. Mouse moves are followed.
    int waitKey();

    // Close marks of the open pop-up windows, topmost last.
    void pushCloseMark(const Rect& mark) { closeMarks_.push_back(mark); }
    void popCloseMark();

    // Ends the program: the display is given back first.
    [[noreturn]] void end(int status);
    // Ends the program (status 128 + signal) if Ctrl+C or a termination
    // signal arrived; long work calls this between its steps.
    void pollInterrupt();

    Display& display() { return *display_; }

  private:
    static void restoreForExit(void* self);

    Screen screen_;
    Pointer pointer_;
    TextCursor cursor_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<InputSource> input_;
    std::vector<Rect> closeMarks_;
    uint64_t virtualTimeMs_ = 0;
    Kit* previous_ = nullptr;
    bool pressedOnCloseMark_ = false;
};

// True once Ctrl+C or a termination signal has arrived.
bool interruptPending();
// The same without a signal: a window's Ctrl+C, or its close (a hang-up).
void noteInterrupt(int signal);

// The toolkit's fatal error: "Program aborted. ", the message and
// "  Return Error code [HEX-DECIMAL]" on standard error, exit with the code.
[[noreturn]] void kitFatalError(int code, std::string_view message);

// Toolkit error codes.
enum KitErrorCode : int {
    kKitEmptyForm = 0x21,
    kKitBadItem = 0x22,
    kKitWindowState = 0x23,
};

}  // namespace textkit
