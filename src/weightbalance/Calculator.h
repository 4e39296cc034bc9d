#pragma once
// The weight-and-balance calculator (W/B): the "WEIGHT DATA" dialog on the
// left, the envelope chart on the right. Each "CALC" sums the load and shows
// the loaded aircraft as a dot on the chart; "EXIT" or Esc closes both.
//
// It opens on the shell's chosenAircraft. A record without a figure the
// calculator needs, or whose figures give no envelope, gets a notice for
// 3 seconds naming the figure, and nothing opens.

namespace weightbalance {

void openCalculator();

// For tests and benchmarks: whether the calculator is open, and its two
// buttons as a click on them works.
bool calculatorOpen();
void pressCalc();
void pressExit();

}  // namespace weightbalance
