#include "shell/ShellState.h"

#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Screen.h"
#include "shell/ShellActions.h"

namespace shell {

ShellActions& shellActions() {
    static ShellActions actions;
    return actions;
}

ShellState& shellState() {
    static ShellState state;
    return state;
}

void clearShellFlags() {
    ShellState& s = shellState();
    s.notAnAirport = false;
    s.legTooLong = false;
    s.aircraftFileMissing = false;
    s.vorOnly = false;
}

void confinePointerToMainButton(int i) {
    const kit::Rect& r = shellState().mainButtonRect[i];
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
}

void movePointerToMainButton(int i, int inset) {
    const kit::Rect& r = shellState().mainButtonRect[i];
    kit::MoveMouse(r.x1 + inset, r.y1 + inset);
}

void confinePointerToMenu(int level) {
    const kit::Rect& r = shellState().menuRect[level];
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
}

namespace {
ColourTable table;
}

const ColourTable& colourTable() {
    return table;
}

void setColourTable() {
    table = ColourTable{};
}

void selectScreenFont() {
    kit::SelectFont(kit::FontForScreen());
}

}  // namespace shell
