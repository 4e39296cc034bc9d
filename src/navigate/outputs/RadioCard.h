#pragma once
// The radio card: for every airport of the route its ATIS, clearance,
// ground, tower, UNICOM, departure and approach frequencies and its ILS
// lines; for every navaid its identifier and frequency; in route order.

#include <string>
#include <vector>

#include "navigate/core/RoutePoint.h"

namespace navigate {

struct RadioLine {
    std::string label;  // "ATIS", "TOWER", "ILS", "VOR"
    std::string value;  // "135.00", "04R 109.50 IJFK 031T"
};

struct RadioEntry {
    size_t point = 0;   // in the route
    std::string title;  // "KBOS  BOSTON LOGAN INTL"
    std::vector<RadioLine> lines;
};

std::vector<RadioEntry> radioCard(const Route& route);

}  // namespace navigate
