#pragma once
// The shell state that the main menu, the sub-menus, the selection list and
// the planner share, and the shell's colour table.

#include <cstdint>

#include "kit/Geometry.h"

namespace shell {

// A rectangle slot not yet recorded: the single pixel at (0, 0).
inline constexpr kit::Rect kUnsetRect{0, 0, 0, 0};

// The main button that was pressed. The numbers of these three enums stay
// as they are: a plan mode's is the one the hand-off file carries.
enum class Activity : uint8_t {
    kNone = 0,
    kNavigate = 1,
    kNavaids = 2,
    kAircraft = 3,
    kWeightBalance = 4,
};
static_assert(static_cast<int>(Activity::kNavigate) == 1 &&
              static_cast<int>(Activity::kNavaids) == 2 &&
              static_cast<int>(Activity::kAircraft) == 3 &&
              static_cast<int>(Activity::kWeightBalance) == 4);

// How a route is planned (as in the hand-off file); in the record menus,
// what their selection list does with the record chosen.
enum class PlanMode : int16_t {
    kNone = 0,
    kAutomatic = 1,
    kManual = 2,
    kEdit = 2,
    kDelete = 3,
};
static_assert(static_cast<int>(PlanMode::kAutomatic) == 1 &&
              static_cast<int>(PlanMode::kManual) == 2 && static_cast<int>(PlanMode::kEdit) == 2 &&
              static_cast<int>(PlanMode::kDelete) == 3);

// The next point of a route to choose. An automatic route ends at kDone; a
// manual one goes on past kNavaid, one step a point.
enum class PlanStep : int16_t {
    kNone = 0,
    kDeparture = 1,
    kDestination = 2,
    kNavaid = 3,
    kDone = 4,
};
static_assert(static_cast<int>(PlanStep::kDeparture) == 1 &&
              static_cast<int>(PlanStep::kDestination) == 2 &&
              static_cast<int>(PlanStep::kNavaid) == 3 && static_cast<int>(PlanStep::kDone) == 4);

inline PlanStep& operator++(PlanStep& step) {
    return step = static_cast<PlanStep>(static_cast<int16_t>(step) + 1);
}

struct ShellState {
    Activity activity = Activity::kNone;
    PlanMode subMode = PlanMode::kNone;
    PlanStep step = PlanStep::kNone;
    uint8_t menuDepth = 0;
    // Screen rectangles, both corners inclusive, as the pointer limits take
    // them. menuRect: slots 1 to 4, one a menu level (0 unused).
    kit::Rect menuRect[5] = {kUnsetRect, kUnsetRect, kUnsetRect, kUnsetRect, kUnsetRect};
    int16_t menuSideMargin = 0;  // the current menu's side margin
    // Slots 1 to 6.
    kit::Rect mainButtonRect[7] = {kUnsetRect, kUnsetRect, kUnsetRect, kUnsetRect,
                                   kUnsetRect, kUnsetRect, kUnsetRect};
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
