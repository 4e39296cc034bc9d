/*
 * Formats text, times and courses into strings, rounding before a value is split or wrapped.
 */
#include "navigate/core/TextFormat.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "navigate/core/Geodesy.h"

namespace navigate {

std::string textf(const char* format, ...) {
    // Longer text is cut to 511 characters.
    char s[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(s, sizeof s, format, ap);
    va_end(ap);
    return s;
}

std::string hoursMinutes(double minutes) {
    // Rounding first turns 59.6 minutes into "1:00", not "0:60".
    long m = std::lround(minutes);
    return textf("%ld:%02ld", m / 60, m % 60);
}

std::string wholeDegrees(double degrees) {
    long d = std::lround(normalizeDegrees(degrees)) % 360;
    char s[8];
    std::snprintf(s, sizeof s, "%03ld", d);
    return s;
}

}  // namespace navigate
