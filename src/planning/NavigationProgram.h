#pragma once
// The navigation program: what VELTARIS hands a planned or recalled route to.
// It is started by name, without a path, from the shell's own directory,
// where the hand-off files lie ("Temp.dat" with "Select.dat" or
// "Route.DAT"); the current directory is searched first, then PATH, so the
// built `navigate` answers beside VELTARIS. Nothing comes back but the
// saved route files that the browser reads when it next opens: the exit
// code is not looked at, and a program that cannot be started says nothing.

namespace planning {

inline constexpr char kNavigationProgramName[] = "Navigate.exe";

// The launch, once every planning menu is gone and the hand-off files are
// written and closed: the screen is saved, the program runs, and the screen
// comes back as it was.
void runNavigationProgram();

}  // namespace planning
