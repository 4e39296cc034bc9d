#include "navigate/core/MagneticModel.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace navigate {

extern const char kWmmCoefficients[];  // generated from data/wmm/WMM2025.COF

namespace {

constexpr int kDegree = 12;
constexpr double kReferenceRadius = 6371200.0;  // metres, the model's

// The model: main field C, S and its change a year C1, S1, in the column
// order GeographicLib's sums take (n fastest, then m; S without m = 0).
struct Model {
    std::vector<double> c, s, c1, s1;
    bool ready = false;
    GeographicLib::SphericalHarmonic1 field;
};

int cIndex(int n, int m) {
    return m * kDegree - m * (m - 1) / 2 + n;
}

Model load() {
    Model model;
    size_t cSize = (kDegree + 1) * (kDegree + 2) / 2, sSize = kDegree * (kDegree + 1) / 2;
    model.c.assign(cSize, 0);
    model.c1.assign(cSize, 0);
    model.s.assign(sSize, 0);
    model.s1.assign(sSize, 0);
    std::istringstream in(kWmmCoefficients);
    std::string line;
    std::getline(in, line);  // epoch, name, date
    int read = 0;
    while (std::getline(in, line)) {
        int n, m;
        double g, h, dg, dh;
        if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &n, &m, &g, &h, &dg, &dh) != 6)
            break;  // the closing lines of 9s
        if (n < 1 || n > kDegree || m < 0 || m > n) break;
        int k = cIndex(n, m);
        model.c[k] = g;
        model.c1[k] = dg;
        if (m > 0) {
            model.s[k - (kDegree + 1)] = h;
            model.s1[k - (kDegree + 1)] = dh;
        }
        ++read;
    }
    model.ready = read == kDegree * (kDegree + 3) / 2;
    model.field = GeographicLib::SphericalHarmonic1(model.c, model.s, kDegree, model.c1, model.s1,
                                                    kDegree, kReferenceRadius,
                                                    GeographicLib::SphericalHarmonic1::SCHMIDT);
    return model;
}

const Model& model() {
    static const Model m = load();
    return m;
}

}  // namespace

std::string_view builtInCoefficients() {
    return kWmmCoefficients;
}

bool magneticModelReady() {
    return model().ready;
}

double magneticVariation(const GeoPosition& place, double year, double altitudeFt) {
    const Model& m = model();
    double t = std::clamp(year, kModelEpoch, kModelEnd) - kModelEpoch;
    double x, y, z;
    std::vector<double> rot(9);
    GeographicLib::Geocentric::WGS84().Forward(place.lat, place.lon, altitudeFt * 0.3048, x, y, z,
                                               rot);
    // The potential is a * sum; the field is minus its gradient. Only the
    // direction counts here, so the factor -a is applied for clarity alone.
    double bx, by, bz;
    m.field(t, x, y, z, bx, by, bz);
    bx *= -kReferenceRadius;
    by *= -kReferenceRadius;
    bz *= -kReferenceRadius;
    // Into the local east and north: the transpose of the rotation.
    double east = rot[0] * bx + rot[3] * by + rot[6] * bz;
    double north = rot[1] * bx + rot[4] * by + rot[7] * bz;
    return std::atan2(east, north) * 180.0 / M_PI;
}

double currentDecimalYear() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    int year = utc.tm_year + 1900;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    double days = leap ? 366.0 : 365.0;
    return year + (utc.tm_yday + utc.tm_hour / 24.0) / days;
}

}  // namespace navigate
