#pragma once
// The standard atmosphere (ISA) below 65,617 ft, and true airspeed from
// calibrated airspeed with the compressible pitot formula.

namespace navigate {

struct AtmosphereState {
    double temperatureK = 0;
    double pressureHpa = 0;
    double densityRatio = 0;  // to the sea-level density
};

AtmosphereState standardAtmosphere(double pressureAltitudeFt);

// Knots true for knots calibrated (the indicated speed taken as
// calibrated) at a pressure altitude, standard temperature.
double trueAirspeed(double calibratedKt, double pressureAltitudeFt);

}  // namespace navigate
