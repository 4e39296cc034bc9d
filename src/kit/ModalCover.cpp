#include "kit/ModalCover.h"

#include "kit/Events.h"
#include "kit/Frame.h"
#include "kit/Screen.h"

namespace kit {

namespace {
constexpr int kOutsideBeepHz = 2000;
constexpr uint32_t kOutsideBeepMs = 50;
}  // namespace

Frame* OpenModalCover(ClickAction outside) {
    Frame* cover = OpenCoverFrame(0, 0, ScreenMaxX(), ScreenMaxY());
    SetFrameMovable(cover, false);
    DefineMouseClickArea(cover, 0, 0, ScreenMaxX(), ScreenMaxY(), kAnyButton, outside);
    return cover;
}

void OutsideClickBeep() {
    Beep(kOutsideBeepHz, kOutsideBeepMs);
    WaitForRelease();
}

}  // namespace kit
