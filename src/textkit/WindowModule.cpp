#include "textkit/WindowModule.h"

#include "dos/Module.h"

namespace textkit {

std::unique_ptr<Display> openWindowDisplay(const std::string& title,
                                           std::unique_ptr<InputSource>& input,
                                           std::string& error) {
    using Open = Display* (*)(const std::string*, std::unique_ptr<InputSource>*, std::string*);
    auto open = reinterpret_cast<Open>(
        dos::moduleSymbol("textkit-window.so", "veltarisTextWindowDisplay", error));
    if (!open) return nullptr;
    return std::unique_ptr<Display>(open(&title, &input, &error));
}

}  // namespace textkit
