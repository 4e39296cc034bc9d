#pragma once
// The pop-up menus of the main buttons and of route planning, with their
// dispatch. What an entry opens beyond the shell is a ShellActions action.

namespace shell {

// NAVAIDS (after the database check), AIRCRAFT and OPTIONS.
void openNavaidMenu();
void openAircraftMenu();
void openOptionsMenu();

// Route planning, centred on NAVIGATE: the route menu (after the aircraft
// is confirmed) and the navaid-kind menu of "AUTOMATIC ROUTE".
void openRouteMenu();
void openNavaidKindMenu();

}  // namespace shell
