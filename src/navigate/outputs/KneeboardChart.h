#pragma once
// The kneeboard's chart page: the route to scale on the base map in print
// colours (water light blue, land white, coastlines blue, borders grey,
// US state lines dashed), the points labelled, a scale bar and north.

#include <cairo.h>

#include "navigate/core/BaseMap.h"
#include "navigate/core/RoutePoint.h"

namespace navigate {

// Draws the chart on the page just begun. Without a map the route stands
// on white.
void drawKneeboardChartPage(cairo_t* cr, const Route& route, int distanceUnit,
                          const BaseMap& map = installedBaseMap());

}  // namespace navigate
