#pragma once
// The navigation log as tab-separated text: a header row, then one row a
// leg with the columns
//   from to ident freq tc mc dist alt tas hdg gs ete fuel
// (whole identifiers; the frequency as stored, MHz or kHz; courses and the
// magnetic heading in whole degrees; distance in nautical miles to a tenth;
// altitude in feet; speeds in knots; leg time in whole minutes; fuel in the
// settings' unit to a tenth; "-" for the heading, ground speed, time and fuel
// of a leg that cannot be flown), then the warnings, each on a line of its
// own after "# ".

#include <string>

#include "navigate/core/NavLog.h"

namespace navigate {

std::string logText(const Route& route, const NavLog& log);

}  // namespace navigate
