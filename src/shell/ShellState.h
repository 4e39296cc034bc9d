#pragma once
// The shell state that the main menu, the sub-menus, the selection list and
// the planner share, and the shell's colour table.

#include <cstdint>

#include "kit/Font.h"

namespace shell {

struct ShellRect {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ShellState {
    uint8_t activity = 0;  // 1 NAVIGATE, 2 NAVAIDS, 3 AIRCRAFT, 4 W/B
    int16_t subMode = 0;   // planning: 1 automatic, 2 manual; menus: 2 edit, 3 delete
    int16_t step = 0;      // planning: the next point to choose, 1 = departure
    uint8_t menuDepth = 0;
    // Slots 1 to 4; slot 0's x1 holds the current menu's side margin.
    ShellRect menuRect[5];
    ShellRect mainButtonRect[7];  // slots 1 to 6
    uint8_t chosenAircraft = 0;
    bool aircraftFileMissing = false;
    bool notAnAirport = false;
    bool legTooLong = false;
    bool vorOnly = false;
    // The record editors open on a new record (aircraft and navaid editor
    // alike), and the aircraft chooser deletes what is chosen.
    bool addFlag = false;
    bool deleteFlag = false;
};

ShellState& shellState();
// The flags that start-up clears.
void clearShellFlags();

// The pointer and the main buttons: confined to main button i's rectangle,
// and moved to its top-left corner (plus `inset` pixels each way).
void confinePointerToMainButton(int i);
void movePointerToMainButton(int i, int inset = 0);
// Confined to the rectangle of the menu at that level (1 to 4).
void confinePointerToMenu(int level);

// Eight fixed slots of the 16-colour palette.
struct ColourTable {
    uint8_t menuFaceColour = 9;
    uint8_t titleBarColour = 7;
    uint8_t buttonFaceColour = 1;
    uint8_t questionFaceColour = 11;
    uint8_t messageTextColour = 15;
    uint8_t messageFaceColour = 4;
    uint8_t promptColour = 14;
    uint8_t panelFaceColour = 8;
};

const ColourTable& colourTable();
// Sets the table; runs whenever the settings are read.
void setColourTable();

// Selects the font for the screen height (kit::FontForScreen).
void selectScreenFont();

}  // namespace shell
