#pragma once
// The aircraft chooser that NAVIGATE (kNavigate), W/B (kWeightBalance) and
// the aircraft menu's edit and delete (kAircraft, kEdit or kDelete) go
// through: no aircraft file gives a timed result box; one aircraft a
// question; any other count a list to pick from. What follows the choice
// is the route menu, the weight-and-balance calculator, the aircraft
// editor, or the deletion of the chosen aircraft.

namespace shell {

void runAircraftChooser();

// Asks "Delete <aircraft>?" for chosenAircraft and removes it on YES; the
// pointer goes back to the AIRCRAFT button either way.
void deleteChosenAircraft();

}  // namespace shell
