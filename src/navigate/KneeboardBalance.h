#pragma once
// The kneeboard's weight and balance: under the log, the ramp, take-off and
// landing rows (fuel, weight, centre of gravity, moment, within or outside
// the envelope) and the warnings, drawn with cairo.

#include <cairo.h>

#include "navigate/WeightBalance.h"

namespace navigate {

// The height the rows take, in points.
double kneeboardBalanceHeight(const Balance& balance);
// Draws the rows from y on, across width from x; the y under them.
double drawKneeboardBalance(cairo_t* cr, double x, double y, double width, const Balance& balance,
                            int fuelUnit);

}  // namespace navigate
