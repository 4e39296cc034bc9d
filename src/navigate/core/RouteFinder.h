#pragma once
// The automatic route: the departure, the navaid to overfly when there is
// one, and the destination, joined by the shortest chain of navaids of the
// database whose every leg is at most the leg length.

#include <array>
#include <cstddef>
#include <vector>

#include "navigate/core/RoutePoint.h"

namespace navigate {

constexpr double kDefaultLegLengthNm = 80;  // twice the 40 NM that a low VOR serves

// The navaids that a chain may use, with a spatial index over them.
class NavaidIndex {
  public:
    NavaidIndex();
    ~NavaidIndex();
    NavaidIndex(NavaidIndex&&) noexcept;
    NavaidIndex& operator=(NavaidIndex&&) noexcept;

    // The navaids of the letter files A to Z: VORs, VOR-DMEs and VORTACs,
    // and NDBs too unless vorOnly; with the settings' simulator-data choice,
    // only those with a scenery note.
    static NavaidIndex fromDatabase(bool vorOnly);
    static NavaidIndex fromPoints(std::vector<RoutePoint> points);

    size_t size() const;
    // The navaid as a point of a route (made when asked: the index keeps
    // only records and places).
    RoutePoint point(size_t i) const;
    const GeoPosition& position(size_t i) const;
    // The point on the unit sphere (x, y, z), as the search measures.
    const std::array<double, 3>& unitVector(size_t i) const;
    // The navaids within `radiusNm` of a place (on the sphere, a hair more).
    void within(const GeoPosition& place, double radiusNm, std::vector<int>& found) const;
    void within(const std::array<double, 3>& place, double radiusNm, std::vector<int>& found) const;

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};

struct ChainResult {
    bool found = false;
    Route route;  // the points in order, the pilot's included
    // The stretch that no chain crosses (when not found): the last point
    // reached on the way and the nearest gap's ends, for the message.
    std::string message;
};

// `chosen`: departure, [navaid to overfly], destination, as handed over.
ChainResult findChain(const Route& chosen, const NavaidIndex& index, double legLengthNm);

// The direct legs between the chosen points.
Route directRoute(const Route& chosen);

// A place on the unit sphere.
std::array<double, 3> unitVector(const GeoPosition& place);

// The distance the search works with (a sphere of the ellipsoid's mean
// radius); legs near the limit are measured on the ellipsoid.
double sphericalDistanceNm(const GeoPosition& a, const GeoPosition& b);

}  // namespace navigate
