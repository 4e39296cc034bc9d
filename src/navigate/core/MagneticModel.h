#pragma once
// Magnetic variation from the World Magnetic Model 2025, whose coefficients
// are built into the program (data/wmm/WMM2025.COF).

#include <string_view>

#include "navigate/core/Geodesy.h"

namespace navigate {

// The years in which the model holds.
constexpr double kModelEpoch = 2025.0;
constexpr double kModelEnd = 2030.0;

// Declination in degrees, east positive, at a place at `altitudeFt` above
// the ellipsoid, at a decimal year (kept within the model's years).
double magneticVariation(const GeoPosition& place, double year, double altitudeFt = 0);

// Today as a decimal year (2026.5 is the start of July 2026).
double currentDecimalYear();

// The built-in coefficient text, and whether it was read whole.
std::string_view builtInCoefficients();
bool magneticModelReady();

}  // namespace navigate
