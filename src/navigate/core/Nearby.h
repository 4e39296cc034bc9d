#pragma once
// The places near a route that its chart shows besides the route's own: the
// navaids and airports of the database within a few miles of the legs.

#include <cstddef>
#include <vector>

#include "navigate/core/RoutePoint.h"

namespace navigate {

// Up to `max` places within `radiusNm` of the route's legs, the nearest
// first; none without a database.
std::vector<RoutePoint> nearbyPlaces(const Route& route, double radiusNm, size_t max);

// The distance of a place from the nearest leg, on the sphere.
double distanceFromRouteNm(const Route& route, const GeoPosition& place);

}  // namespace navigate
