/*
 * Splits the wind into parts across and along the course, then turns the nose into the wind until
 * the crosswind is cancelled.
 */
#include "navigate/core/WindTriangle.h"

#include <cmath>

#include "navigate/core/Geodesy.h"

namespace navigate {

WindSolution solveWindTriangle(double course, double tas, const Wind& wind) {
    WindSolution w;
    if (wind.calm() || tas <= 0) {
        w.headingDegrees = normalizeDegrees(course);
        w.groundSpeedKt = tas;
        return w;
    }
    constexpr double rad = M_PI / 180.0;
    double angle = (wind.fromDegrees - course) * rad;  // wind from the right: positive
    double cross = wind.speedKt * std::sin(angle);
    // Past this point asin gets a ratio strictly between -1 and 1.
    if (std::fabs(cross) >= tas) {
        w.flyable = false;
        w.headingDegrees = normalizeDegrees(course);
        w.groundSpeedKt = 0;
        return w;
    }
    double correction = std::asin(cross / tas);
    w.correctionDegrees = correction / rad;
    w.headingDegrees = normalizeDegrees(course + w.correctionDegrees);
    // Course 0, airspeed 100, wind 90/20: correction 11.5, ground speed 98.0.
    w.groundSpeedKt = tas * std::cos(correction) - wind.speedKt * std::cos(angle);
    if (w.groundSpeedKt <= 0) w.flyable = false;
    return w;
}

}  // namespace navigate
