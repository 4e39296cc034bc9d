#pragma once
// printf into a std::string, and times and courses as pilots write them.

#include <string>

namespace navigate {

std::string textf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "1:07" for 67 minutes.
std::string hoursMinutes(double minutes);

// "005" for 4.6 degrees, "360" never (a course of 359.6 is "000").
std::string wholeDegrees(double degrees);

}  // namespace navigate
