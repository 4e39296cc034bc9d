/*
 * Finds the database places close to a route by passing each record through tests of rising cost:
 * a box in degrees, the distance to the legs, then a comparison with the route's own points. What
 * is left is ranked, sorted and cut to the number asked for. Distances are worked on a sphere with
 * unit vectors, where the normal of a leg's plane gives the distance across it.
 */
#include "navigate/core/Nearby.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "datafiles/LetterFiles.h"
#include "datafiles/PositionNote.h"
#include "navigate/core/RouteFinder.h"

namespace navigate {
namespace {

using Vec = std::array<double, 3>;

Vec unit(const GeoPosition& p) {
    double la = p.lat * M_PI / 180, lo = p.lon * M_PI / 180;
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

constexpr double kEarthRadiusNm = 6371008.8 / 1852.0;

}  // namespace

// An empty route gives 1e9, farther than any place on Earth.
double distanceFromRouteNm(const Route& route, const GeoPosition& place) {
    Vec p = unit(place);
    double best = 1e9;
    for (size_t i = 0; i < route.size(); ++i) {
        // The distance to each point covers places beyond the ends of a leg, where the distance
        // across it does not apply.
        best = std::min(best, sphericalDistanceNm(route[i].position, place));
        if (i + 1 == route.size()) break;
        Vec a = unit(route[i].position), b = unit(route[i + 1].position);
        Vec n = cross(a, b);
        double len = std::sqrt(dot(n, n));
        // Ends that coincide or lie opposite each other define no single great circle, and the
        // division below would be by almost zero.
        if (len < 1e-12) continue;
        for (double& c : n) c /= len;
        // Beside the leg, between its ends: the distance across it.
        if (dot(cross(a, p), n) >= 0 && dot(cross(p, b), n) >= 0)
            best = std::min(
                best, std::fabs(std::asin(std::clamp(dot(p, n), -1.0, 1.0))) * kEarthRadiusNm);
    }
    return best;
}

std::vector<RoutePoint> nearbyPlaces(const Route& route, double radiusNm, size_t max) {
    std::vector<RoutePoint> found;
    if (route.empty() || !datafiles::databasePresent()) return found;
    // The limits start inside out, so the first point sets all four.
    double south = 90, north = -90, west = 180, east = -180;
    for (const RoutePoint& p : route) {
        south = std::min(south, p.position.lat);
        north = std::max(north, p.position.lat);
        west = std::min(west, p.position.lon);
        east = std::max(east, p.position.lon);
    }
    // A degree of latitude is about 60 NM, so a radius of 30 gives 0.6 degrees, with 0.1 to spare.
    double margin = radiusNm / 60 + 0.1;
    // Degrees of longitude shrink away from the equator, so the margin grows: at latitude 60 it
    // doubles. The floor of 0.1 keeps it finite at the poles.
    double lonMargin =
        margin / std::max(0.1, std::cos(std::max(std::fabs(south), std::fabs(north)) * M_PI / 180));
    std::vector<std::pair<double, RoutePoint>> near;
    datafiles::scanAll([&](char, uint32_t, const datafiles::NavaidRecord& r) {
        if (r.latDegrees.empty() || r.lonDegrees.empty()) return;
        GeoPosition pos = datafiles::recordPosition(r);
        if (pos.lat < south - margin || pos.lat > north + margin || pos.lon < west - lonMargin ||
            pos.lon > east + lonMargin)
            return;
        // The box only saves work; this distance decides.
        double d = distanceFromRouteNm(route, pos);
        if (d > radiusNm) return;
        RoutePoint p = makePoint(r);
        // Leaves out the route's own points. A place with the same identifier farther away is
        // another one and stays.
        for (const RoutePoint& q : route)
            if (q.ident == p.ident && sphericalDistanceNm(q.position, pos) < 1) return;
        // Navaids count nearer than airports: they are what a pilot tunes.
        double rank = p.kind == PointKind::Airport ? d * 2 : d;
        // The rank affects only the order, not the radius: an airport at 4 NM ranks as 8, behind a
        // navaid at 7.
        near.emplace_back(rank, std::move(p));
    });
    std::sort(near.begin(), near.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < near.size() && i < max; ++i) found.push_back(std::move(near[i].second));
    return found;
}

}  // namespace navigate
