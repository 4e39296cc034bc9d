#pragma once
// The text screen in a real terminal through ncursesw: the 80 x 25 cells in
// the middle of the terminal with the 16 PC colours, the PC characters as
// their Unicode equivalents, function and ALT keys, and the mouse. A
// terminal smaller than 80 x 25 shows a message until it is enlarged. While
// the screen is up, standard error is held back and shown when the terminal
// has been given back, so a run-time error message is not lost.

#include <termios.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "textkit/Display.h"

namespace textkit {

class TerminalDisplay : public Display {
  public:
    // Nothing, with the reason in `error`, when there is no usable terminal.
    static std::unique_ptr<TerminalDisplay> open(std::string& error);
    ~TerminalDisplay() override;

    void present(const Screen& screen, const Pointer& pointer, const TextCursor& cursor) override;
    void restore() override;
    void restoreInSignalHandler() override;

    // Input from the terminal's keyboard and mouse.
    std::unique_ptr<InputSource> makeInput();
    std::optional<InputEvent> readEvent();

  private:
    enum class ColourMode { Mono, Eight, Sixteen, Palette256 };

    TerminalDisplay() = default;
    bool start(std::string& error);
    void holdBackStandardError();
    void releaseStandardError();
    int colourPair(uint8_t attr);
    void drawTooSmall();
    int keyFromWide(int status, unsigned wide);
    bool tooSmall() const;

    void* term_ = nullptr;  // SCREEN*
    bool started_ = false;
    bool restored_ = false;
    bool mouseMotion_ = false;
    ColourMode colourMode_ = ColourMode::Mono;
    std::array<bool, 256> pairReady_{};
    std::array<Cell, kColumns * kRows> shown_{};
    bool fullRedraw_ = true;
    int originX_ = 0;
    int originY_ = 0;
    int ctrlDelCode_ = -1;
    std::deque<InputEvent> pending_;
    const Screen* lastScreen_ = nullptr;
    Pointer lastPointer_;
    TextCursor lastCursor_;
    struct termios savedTermios_ {};
    bool haveTermios_ = false;
    int stderrCopy_ = -1;
    int stderrHold_ = -1;
};

}  // namespace textkit
