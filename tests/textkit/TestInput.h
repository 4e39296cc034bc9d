#pragma once
// Input for toolkit tests: a fixed list of events. Running out of them is a
// fault of the test (the toolkit would end the program), so it aborts loudly.

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string_view>

#include "textkit/Display.h"
#include "textkit/HeadlessDisplay.h"
#include "textkit/Kit.h"

namespace textkit::testing {

class QueuedInput : public InputSource {
  public:
    std::optional<InputEvent> next() override {
        if (events.empty()) {
            std::fputs("test input used up\n", stderr);
            std::abort();
        }
        InputEvent e = events.front();
        events.pop_front();
        return e;
    }
    std::deque<InputEvent> events;
};

// A headless kit and its input queue.
struct TestKit {
    TestKit() {
        auto in = std::make_unique<QueuedInput>();
        input = in.get();
        kit = std::make_unique<Kit>(std::make_unique<HeadlessDisplay>(), std::move(in));
    }
    void key(int code) {
        InputEvent e{InputEvent::Type::Key};
        e.key = code;
        input->events.push_back(e);
    }
    void type(std::string_view text) {
        for (char c : text) key(static_cast<unsigned char>(c));
    }
    void mouse(InputEvent::Type type, int col, int row) {
        InputEvent e{type};
        e.column = col;
        e.row = row;
        input->events.push_back(e);
    }
    void click(int col, int row) {
        mouse(InputEvent::Type::MouseDown, col, row);
        mouse(InputEvent::Type::MouseUp, col, row);
    }
    QueuedInput* input;
    std::unique_ptr<Kit> kit;
};

}  // namespace textkit::testing
