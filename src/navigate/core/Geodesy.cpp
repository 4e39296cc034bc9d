#include "navigate/core/Geodesy.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <cmath>

namespace navigate {

double normalizeDegrees(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    return a >= 360.0 ? 0.0 : a;
}

GeodesicLeg inverse(const GeoPosition& from, const GeoPosition& to) {
    double s12, azi1, azi2;
    GeographicLib::Geodesic::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, s12, azi1, azi2);
    return {s12 / kMetresPerNauticalMile, normalizeDegrees(azi1), normalizeDegrees(azi2)};
}

GeoPosition direct(const GeoPosition& from, double course, double distanceNm) {
    GeoPosition p;
    GeographicLib::Geodesic::WGS84().Direct(from.lat, from.lon, course,
                                            distanceNm * kMetresPerNauticalMile, p.lat, p.lon);
    return p;
}

GeoPosition midpoint(const GeoPosition& from, const GeoPosition& to) {
    const auto& g = GeographicLib::Geodesic::WGS84();
    GeographicLib::GeodesicLine line = g.InverseLine(from.lat, from.lon, to.lat, to.lon);
    GeoPosition p;
    line.Position(line.Distance() / 2, p.lat, p.lon);
    return p;
}

}  // namespace navigate
