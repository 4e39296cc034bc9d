#pragma once
// The kneeboard's weight and balance: under the log, the ramp, take-off and
// landing rows (fuel, weight, centre of gravity, moment, within or outside
// the envelope) and the warnings, kept together on one page.

#include "navigate/core/WeightBalance.h"
#include "navigate/outputs/KneeboardPage.h"

namespace navigate {

void drawKneeboardBalance(KneeboardPage& page, const Balance& balance, int fuelUnit);

}  // namespace navigate
