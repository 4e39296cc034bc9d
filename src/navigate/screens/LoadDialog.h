#pragma once
// The LOAD question of the navigation program: a dialog with a field for
// each station (pounds, or kilograms with "kg" after the figure) and one for
// the fuel at the ramp (empty: the tanks full), OK and CANCEL. Enter on OK
// or in a field is OK, Esc is CANCEL, Tab goes round, Ctrl+Del empties a
// field.

#include <optional>
#include <string>

#include "navigate/core/Plan.h"

namespace navigate {

// The answer in the words of --load, with "fuel=" when the fuel is given
// ("pilot=180,copilot=77kg,fuel=30"); nothing when cancelled.
std::optional<std::string> askLoad(const Plan& plan, int fuelUnit);

}  // namespace navigate
