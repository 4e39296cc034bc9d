#pragma once
// The airports read, by position, for the navaids that take their state
// from an airport near them: a grid of one-degree cells, searched in the
// cell of the place and the eight around it.

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dbimport/Geo.h"

namespace dbimport {

class NearestAirports {
  public:
    enum class Country : uint8_t { Other, UnitedStates, Canada };

    // An airport as the navaids near it see it.
    struct Airport {
        double lat, lon;
        char state[2];  // "--": none
        bool fromData;  // the state the data gives, not the region of an identifier
        Country country;
        bool hasState() const { return state[0] != '-' || state[1] != '-'; }
    };

    void add(const Airport& airport) { grid_[cell(airport.lat, airport.lon)].push_back(airport); }
    void clear() { grid_.clear(); }

    // The nearest airport closer than `reachMetres` (at most a degree) for
    // which `wanted(airport)` holds, or null.
    template <typename Wanted>
    const Airport* nearest(double lat, double lon, double reachMetres, Wanted&& wanted) const {
        double best = reachMetres;
        const Airport* found = nullptr;
        for (int dlat = -1; dlat <= 1; ++dlat) {
            for (int dlon = -1; dlon <= 1; ++dlon) {
                auto it = grid_.find(cell(lat + dlat, lon + dlon));
                if (it == grid_.end()) continue;
                for (const Airport& a : it->second) {
                    // No great circle is shorter than the difference in latitude.
                    if (std::fabs(a.lat - lat) * kMetresPerDegreeOfLatitude >= best) continue;
                    if (!wanted(a)) continue;
                    double d = distanceMetres(lat, lon, a.lat, a.lon);
                    if (d < best) {
                        best = d;
                        found = &a;
                    }
                }
            }
        }
        return found;
    }

  private:
    static constexpr double kMetresPerDegreeOfLatitude = 111194.0;  // a little below the earth's
    static long cell(double lat, double lon) {
        return static_cast<long>(std::floor(lat) + 90) * 1000 +
               static_cast<long>(std::floor(lon) + 180);
    }
    std::unordered_map<long, std::vector<Airport>> grid_;  // 1-degree cells
};

}  // namespace dbimport
