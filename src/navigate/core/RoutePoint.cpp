/*
 * Turns a raw navaid record into a route point and answers questions about points and routes.
 * makePoint does the reading once: it takes the kind from the type text, settles the identifier
 * and trims the name. navFrequency later relies on that stored kind to choose a slot in the record
 * the point still carries. routeBox works on a finished route and needs only the positions.
 */
#include "navigate/core/RoutePoint.h"

#include <algorithm>
#include <cctype>

#include "datafiles/TextNumber.h"
#include "datafiles/UpperCase.h"
#include "datafiles/WholeIdentifier.h"

namespace navigate {

// Only the first character counts, so an empty type or an unlisted letter gives Other.
PointKind kindOfType(std::string_view type) {
    // Called for every record of a scan: no locale, both cases by hand.
    switch (type.empty() ? ' ' : type[0]) {
        case 'A':
        case 'a':
        case '*':
        case 'S':
        case 's':
        case 'H':
        case 'h':
            return PointKind::Airport;
        case 'V':
        case 'v':
            return PointKind::Vor;
        case 'D':
        case 'd':
            return PointKind::VorDme;
        case 'T':
        case 't':
            return PointKind::Vortac;
        case 'N':
        case 'n':
            return PointKind::Ndb;
        default:
            return PointKind::Other;
    }
}

bool isVorKind(PointKind k) {
    return k == PointKind::Vor || k == PointKind::VorDme || k == PointKind::Vortac;
}

const char* kindText(PointKind k) {
    switch (k) {
        case PointKind::Airport:
            return "AIRPORT";
        case PointKind::Vor:
            return "VOR";
        case PointKind::VorDme:
            return "VOR-DME";
        case PointKind::Vortac:
            return "VORTAC";
        case PointKind::Ndb:
            return "NDB";
        case PointKind::Other:
            break;
    }
    return "POINT";
}

namespace {

std::string trimmed(std::string_view s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

}  // namespace

std::string wholeIdentifier(const datafiles::NavaidRecord& r) {
    // Only upper-case letters and digits: a custom code with "-" goes by its id.
    std::string whole =
        datafiles::wholeIdentifier(r, datafiles::IdentifierCharacters::UpperCaseLettersAndDigits);
    return whole.empty() ? trimmed(r.id.view()) : whole;
}

// The flags overfly, fromChain and savedVia keep their defaults here; recalledPoint sets them
// afterwards from the saved marker.
RoutePoint makePoint(const datafiles::NavaidRecord& r) {
    RoutePoint p;
    p.record = r;
    p.position = datafiles::recordPosition(r);
    p.kind = kindOfType(r.navaidType.view());
    p.ident = wholeIdentifier(r);
    p.name = trimmed(r.name.view());
    p.state = std::string(r.state.view());
    p.elevationFt = datafiles::textToInt32(trimmed(r.elevation.view()));
    return p;
}

// An NDB reads only its own slot. Kinds other than NDB and airport, Other included, try the VOR
// slot first and fall back to the NDB slot when it is blank.
std::string navFrequency(const RoutePoint& p) {
    if (p.kind == PointKind::Ndb) return trimmed(p.record.frequencies[datafiles::kNdb].view());
    if (p.kind == PointKind::Airport) return {};
    std::string vor = trimmed(p.record.frequencies[datafiles::kVor].view());
    if (vor.empty()) vor = trimmed(p.record.frequencies[datafiles::kNdb].view());
    return vor;
}

RouteBox routeBox(const Route& route) {
    RouteBox box;
    // The box of an empty route stays inside out, south 90 and north -90.
    if (route.empty()) return box;
    double lon0 = route.front().position.lon;
    for (const RoutePoint& p : route) {
        double lon = p.position.lon;
        // From a departure at 170, a point at -170 differs by -340 and becomes 190, so the box
        // spans 170 to 190 and not nearly the whole globe.
        if (lon - lon0 > 180) lon -= 360;
        if (lon - lon0 < -180) lon += 360;
        box.south = std::min(box.south, p.position.lat);
        box.north = std::max(box.north, p.position.lat);
        box.west = std::min(box.west, lon);
        box.east = std::max(box.east, lon);
    }
    return box;
}

}  // namespace navigate
