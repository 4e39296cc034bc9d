#pragma once
// Distances on the earth for runway lengths.

#include <cmath>

namespace dbimport {

constexpr double kFeetPerMetre = 1.0 / 0.3048;

// Great-circle distance in metres (mean earth radius).
inline double distanceMetres(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRadius = 6371008.8;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
    double a =
        std::sin(dLat / 2) * std::sin(dLat / 2) +
        std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kRadius * std::asin(std::sqrt(std::fmin(1.0, a)));
}

inline bool validLatitude(double v) {
    return v >= -90 && v <= 90;
}
inline bool validLongitude(double v) {
    return v >= -180 && v <= 180;
}

}  // namespace dbimport
