#include "shell/ShellState.h"

#include "kit/Screen.h"

namespace shell {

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

namespace {
ColourTable table;
}

const ColourTable& colourTable() {
    return table;
}

void setColourTable() {
    table = ColourTable{};
}

const kit::BitmapFont* fontForScreen() {
    int maxY = kit::ScreenMaxY();
    if (maxY < 250) return kit::SmallFont();
    if (maxY < 400) return kit::MiddleFont();
    return kit::LargeFont();
}

void selectScreenFont() {
    kit::SelectFont(fontForScreen());
}

}  // namespace shell
