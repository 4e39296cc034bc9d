#pragma once
// Heading and ground speed for a course through the air with a wind.

namespace navigate {

struct Wind {
    double fromDegrees = 0;  // true direction the wind blows from
    double speedKt = 0;
    bool calm() const { return speedKt <= 0; }
};

struct WindSolution {
    double headingDegrees = 0;  // true heading to hold
    double groundSpeedKt = 0;
    double correctionDegrees = 0;  // heading minus course, right positive
    bool flyable = true;           // false: the crosswind is more than the airspeed
};

WindSolution solveWindTriangle(double trueCourse, double trueAirspeedKt, const Wind& wind);

}  // namespace navigate
