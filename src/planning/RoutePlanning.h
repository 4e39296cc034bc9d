#pragma once
// Route planning, from the route menu to the navigation program. After
// NAVIGATE and the aircraft, the pilot plans an automatic route (departure,
// destination, a navaid to overfly; all navaids or VORs only) or a manual
// one (a departure and destinations in order, each leg checked), or opens
// the saved routes. The points are chosen in the selection list; each one
// accepted is written into the header panel and into "Select.dat", and the
// finished plan is handed to the navigation program with "Temp.dat".
//
//   route menu (level 1)  -> navaid-kind menu (level 2) -> selection list (3)
//                         -> selection list (2)                  [manual]
//
// The launch removes every planning menu first, so the main screen is live
// again when the navigation program ends.

#include <cstdint>

#include "shell/SelectionList.h"
#include "shell/ShellActions.h"

namespace planning {

// "MANUAL ROUTE" (kNavigate and kManual set): "Temp.dat" with mode 2 and the
// chosen aircraft, then the selection list.
void manualRoute();
// "ALL NAVAIDS" and "VOR ONLY" (kAutomatic and vorOnly set): "Temp.dat" with
// mode 1, the chosen aircraft and the VOR-only flag, then the selection list.
void automaticRoute();
// "PREVIOUS ROUTE": the saved route browser when "Route.001" exists under
// the data path, else "Routes not found." for 3000 ms with the route menu
// left open.
void previousRoute(shell::ShellAction openRouteBrowser);
void showRoutesNotFound();

// The selection list's client. continuePlanning takes each accepted point:
// the header panel, "Select.dat", and after an automatic route's navaid the
// launch. finishRoute is "FINISHED": accepted after an automatic route's
// destination, or a manual route's first destination, and then it launches
// with the points written so far.
void continuePlanning(const shell::ChosenRecord& chosen);
void finishRoute();
bool finishAllowed();

// The header panel's next point line (y, screen coordinates): the first
// point goes at 4h + MaxY div 8, each point written moves it down by h.
// Lines below the panel are clipped away; their points are still written.
int headerLinePosition();

// The prompts of the header panel.
inline constexpr char kDeparturePrompt[] = "SELECT THE AIRPORT TO START FROM";
inline constexpr char kDestinationPrompt[] = "SELECT THE DESTINATION AIRPORT";
inline constexpr char kDestinationsPrompt[] = "SELECT THE DESTINATION AIRPORT(S)";
inline constexpr char kNavaidPrompt[] = "SELECT THE NAVAID TO OVERFLY";

}  // namespace planning
