// The window backend as the programs see it: loaded from the window module
// (kit-window.so, with SDL2) when a window is asked for, so that a headless
// run loads neither. A module that cannot be loaded gives a backend whose
// open() fails with the reason, as a window that cannot open does.

#include <memory>
#include <string>

#include "dos/Module.h"
#include "kit/Backend.h"

namespace kit {
namespace {

class MissingWindow : public Backend {
  public:
    explicit MissingWindow(std::string reason) : reason_(std::move(reason)) {}
    bool open(int, int, std::string& error) override {
        error = "no window: " + reason_;
        return false;
    }
    void present(const ScreenImage&, const PointerImage&) override {}
    bool poll(Event&, int) override { return false; }
    void sound(int) override {}
    void close() override {}

  private:
    std::string reason_;
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend() {
    std::string error;
    using Make = Backend* (*)();
    if (auto make = reinterpret_cast<Make>(
            dos::moduleSymbol("kit-window.so", "veltarisKitWindowBackend", error)))
        return std::unique_ptr<Backend>(make());
    return std::make_unique<MissingWindow>(error);
}

}  // namespace kit
