#pragma once
// The screens of the navigation program on the graphics toolkit: the chart
// of the route, the navigation log and the radio card, with the buttons
// that change the altitudes, the wind and the leg length, save, export,
// print, and EXIT.

namespace navigate {

// Runs the screens until EXIT; the exit status is 0 whatever happened, as
// nothing reads it.
int runScreens(int argc, char** argv);

}  // namespace navigate
