#include "navigate/core/Atmosphere.h"

#include <algorithm>
#include <cmath>

namespace navigate {
namespace {

constexpr double kSeaLevelTemperature = 288.15;  // K
constexpr double kSeaLevelPressure = 1013.25;    // hPa
constexpr double kLapseRate = 0.0065;            // K per metre
constexpr double kTropopause = 11000.0;          // metres
constexpr double kTropopauseTemperature = 216.65;
constexpr double kGravity = 9.80665;
constexpr double kGasConstant = 287.05287;                            // J/(kg K), dry air
constexpr double kSeaLevelSpeedOfSound = 661.4786;                    // knots
constexpr double kExponent = kGravity / (kGasConstant * kLapseRate);  // 5.25588

}  // namespace

AtmosphereState standardAtmosphere(double altitudeFt) {
    double h = std::clamp(altitudeFt, -2000.0, 65617.0) * 0.3048;
    AtmosphereState s;
    if (h <= kTropopause) {
        s.temperatureK = kSeaLevelTemperature - kLapseRate * h;
        s.pressureHpa =
            kSeaLevelPressure * std::pow(s.temperatureK / kSeaLevelTemperature, kExponent);
    } else {
        double p11 =
            kSeaLevelPressure * std::pow(kTropopauseTemperature / kSeaLevelTemperature, kExponent);
        s.temperatureK = kTropopauseTemperature;
        s.pressureHpa =
            p11 * std::exp(-kGravity * (h - kTropopause) / (kGasConstant * kTropopauseTemperature));
    }
    s.densityRatio = (s.pressureHpa / kSeaLevelPressure) / (s.temperatureK / kSeaLevelTemperature);
    return s;
}

double trueAirspeed(double calibratedKt, double altitudeFt) {
    if (calibratedKt <= 0) return 0;
    AtmosphereState s = standardAtmosphere(altitudeFt);
    double ratio = calibratedKt / kSeaLevelSpeedOfSound;
    double impact = kSeaLevelPressure * (std::pow(1 + 0.2 * ratio * ratio, 3.5) - 1);
    double mach = std::sqrt(5 * (std::pow(impact / s.pressureHpa + 1, 2.0 / 7.0) - 1));
    return mach * kSeaLevelSpeedOfSound * std::sqrt(s.temperatureK / kSeaLevelTemperature);
}

}  // namespace navigate
