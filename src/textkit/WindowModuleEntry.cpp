// The entry of the text window module (textkit-window.so).

#include <memory>
#include <string>

#include "textkit/WindowDisplay.h"

extern "C" __attribute__((visibility("default"))) textkit::Display* veltarisTextWindowDisplay(
    const std::string* title, std::unique_ptr<textkit::InputSource>* input, std::string* error) {
    std::unique_ptr<textkit::WindowDisplay> window = textkit::WindowDisplay::open(*title, *error);
    if (!window) return nullptr;
    *input = window->makeInput();
    return window.release();
}
