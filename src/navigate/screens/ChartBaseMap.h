#pragma once
// The base map under the chart: the sea and lakes in light cyan around the
// land (the chart's white paper), coastlines in blue, country borders in
// grey and US state lines dotted, drawn into the current view port (which
// clips) before the route, the places and their labels.

#include "navigate/core/BaseMap.h"

namespace navigate {

// Nothing is drawn for an empty map: the chart stays as it was.
void drawChartBaseMap(const BaseMap& map, const MapView& view);

}  // namespace navigate
