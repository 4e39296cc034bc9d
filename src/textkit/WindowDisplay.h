#pragma once
// The text screen in a window of its own (SDL2), for a program started with
// no terminal, from a desktop: the 80 x 25 cells drawn with the screenshot's
// character font and colours, scaled by whole pixels to fit the desktop, the
// keyboard (ALT and a letter included) and the mouse. Closing the window
// ends the program as the hang-up of its terminal would.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SdlWindow.h"
#include "textkit/Display.h"

namespace textkit {

class WindowDisplay : public Display {
  public:
    // Nothing, with the reason in `error`, when no window can be opened.
    static std::unique_ptr<WindowDisplay> open(const std::string& title, std::string& error);
    ~WindowDisplay() override;

    void present(const Screen& screen, const Pointer& pointer, const TextCursor& cursor) override;
    // Closes the window; safe to call more than once.
    void restore() override;

    // Input from the window's keyboard and mouse.
    std::unique_ptr<InputSource> makeInput();
    std::optional<InputEvent> readEvent();

  private:
    WindowDisplay() = default;
    bool start(const std::string& title, std::string& error);
    bool translate(const SDL_Event& e, InputEvent& out);
    void draw();

    platform::SdlWindow sdl_;
    // What the window shows, so that an unchanged screen is not drawn again.
    std::vector<Cell> shownCells_;
    Pointer shownPointer_;
    TextCursor shownCursor_;
    bool redraw_ = true;
};

}  // namespace textkit
