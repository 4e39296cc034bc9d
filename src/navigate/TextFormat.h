#pragma once
// printf into a std::string, and times as pilots write them.

#include <string>

namespace navigate {

std::string textf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "1:07" for 67 minutes.
std::string hoursMinutes(double minutes);

}  // namespace navigate
