// A program with one button, "START", that starts the child named by its
// argument through runChild, over a screen with something on it: the child
// launch as from outside, driven by a script.

#include <string>

#include "kit/Kit.h"
#include "launcher/Launcher.h"

namespace {

std::string program;

void startPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DrawButtonUp(frame, area);
    launcher::runChild(program);
}

}  // namespace

int main(int argc, char** argv) {
    program = argc > 1 ? argv[1] : "";
    kit::StartGraphics(argc, argv);
    for (int y = 0; y <= kit::ScreenMaxY(); y += 4)
        kit::FillSolidRect(0, y, kit::ScreenMaxX(), y + 1, y / 4 % 16);
    kit::Frame* frame = kit::OpenFrame(200, 200, 400, 260);
    kit::SetBoxFaceColour(kit::kLightGrey);
    kit::DrawLabelledButton(frame, 10, 10, 190, 50, 60, 12, "START", startPressed);
    kit::RunSupervisor();
}
