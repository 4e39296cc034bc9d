#pragma once
// Courses and distances on the WGS-84 ellipsoid (GeographicLib).

#include "datafiles/PositionNote.h"

namespace navigate {

using datafiles::GeoPosition;

constexpr double kMetresPerNauticalMile = 1852.0;

struct GeodesicLeg {
    double distanceNm = 0;
    double initialCourse = 0;  // true, 0 to 360, at the start
    double finalCourse = 0;    // true, 0 to 360, at the end
};

GeodesicLeg inverse(const GeoPosition& from, const GeoPosition& to);
// The point `distanceNm` along the geodesic from `from` on `course`.
GeoPosition direct(const GeoPosition& from, double course, double distanceNm);
// The point halfway along the geodesic.
GeoPosition midpoint(const GeoPosition& from, const GeoPosition& to);

// An angle in degrees brought into [0, 360).
double normalizeDegrees(double angle);

}  // namespace navigate
