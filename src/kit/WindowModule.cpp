// The entry of the window module (kit-window.so): the SDL2 window backend,
// loaded by makeWindowBackend only when a window is asked for.

#include "kit/Backend.h"

extern "C" __attribute__((visibility("default"))) kit::Backend* veltarisKitWindowBackend() {
    return kit::makeWindowBackend().release();
}
