#pragma once
// The two sides of a backend: a Display shows the screen, an InputSource
// gives keys and mouse actions. The toolkit talks to nothing else, so the
// terminal and the headless screen are interchangeable under every form.

#include <optional>

#include "textkit/Screen.h"

namespace textkit {

struct InputEvent {
    // Idle: nothing yet; the toolkit looks for interrupts and asks again.
    enum class Type { Key, MouseMove, MouseDown, MouseUp, Idle };
    Type type = Type::Key;
    int key = 0;  // key code (see KeyCode.h) for Type::Key
    int column = 0;
    int row = 0;  // pointer position for mouse events, from 1
    bool rightButton = false;
};

// What the toolkit shows besides the cells.
struct Pointer {
    int column = 40;
    int row = 13;  // a mouse driver starts in the middle of the screen
    bool visible = false;
};

struct TextCursor {
    int column = 0;
    int row = 0;
    bool visible = false;
};

class Display {
  public:
    virtual ~Display() = default;
    // Shows the screen as it is now.
    virtual void present(const Screen& screen, const Pointer& pointer,
                         const TextCursor& cursor) = 0;
    // Gives the terminal back as it was; safe to call more than once.
    virtual void restore() = 0;
    // The same from a signal handler: only async-signal-safe work.
    virtual void restoreInSignalHandler() {}
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Waits for the next event; nothing when the input is used up.
    virtual std::optional<InputEvent> next() = 0;
};

}  // namespace textkit
