#include "navigate/TextFormat.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace navigate {

std::string textf(const char* format, ...) {
    char s[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(s, sizeof s, format, ap);
    va_end(ap);
    return s;
}

std::string hoursMinutes(double minutes) {
    long m = std::lround(minutes);
    return textf("%ld:%02ld", m / 60, m % 60);
}

}  // namespace navigate
