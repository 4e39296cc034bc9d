#include "dbimport/OurAirports.h"

#include <cmath>

#include "dbimport/Fields.h"
#include "dbimport/Geo.h"
#include "dbimport/Regions.h"
#include "dbimport/XPlaneNav.h"

namespace dbimport {
namespace {

bool has(const std::vector<std::string>& header, std::string_view name) {
    for (const auto& h : header)
        if (h == name) return true;
    return false;
}

}  // namespace

std::optional<CsvKind> CsvTableReader::recognise(const std::vector<std::string>& header) {
    if (has(header, "airport_ident") && has(header, "le_ident")) return CsvKind::Runways;
    if (has(header, "airport_ident") && has(header, "frequency_mhz")) return CsvKind::Frequencies;
    if (has(header, "ident") && has(header, "frequency_khz") && has(header, "latitude_deg"))
        return CsvKind::Navaids;
    if (has(header, "ident") && has(header, "iso_region") && has(header, "latitude_deg"))
        return CsvKind::Airports;
    return std::nullopt;
}

CsvTableReader::CsvTableReader(Catalogue& catalogue, LineReport& report, CsvKind kind,
                               const std::vector<std::string>& header)
    : catalogue_(catalogue), report_(report), kind_(kind) {
    for (size_t i = 0; i < header.size(); ++i) columns_.emplace(header[i], static_cast<int>(i));
    ident_ = column("ident");
    type_ = column("type");
    name_ = column("name");
    lat_ = column("latitude_deg");
    lon_ = column("longitude_deg");
    elevation_ = column("elevation_ft");
    country_ = column("iso_country");
    region_ = column("iso_region");
    localCode_ = column("local_code");
    airportIdent_ = column("airport_ident");
    length_ = column("length_ft");
    surface_ = column("surface");
    closed_ = column("closed");
    leIdent_ = column("le_ident");
    heIdent_ = column("he_ident");
    leLat_ = column("le_latitude_deg");
    leLon_ = column("le_longitude_deg");
    heLat_ = column("he_latitude_deg");
    heLon_ = column("he_longitude_deg");
    frequencyMhz_ = column("frequency_mhz");
    frequencyKhz_ = column("frequency_khz");
    variation_ = column("magnetic_variation_deg");
    associatedAirport_ = column("associated_airport");
}

int CsvTableReader::column(std::string_view name) const {
    auto it = columns_.find(std::string(name));
    return it == columns_.end() ? -1 : it->second;
}

std::string_view CsvTableReader::get(const std::vector<std::string>& fields, int column) const {
    if (column < 0 || static_cast<size_t>(column) >= fields.size()) return {};
    return trim(fields[static_cast<size_t>(column)]);
}

void CsvTableReader::record(const std::vector<std::string>& fields, uint64_t lineNumber) {
    report_.dataLine();
    if (fields.size() < columns_.size()) {
        report_.bad(lineNumber, "record of " + std::to_string(fields.size()) +
                                    " fields, header has " + std::to_string(columns_.size()));
        return;
    }
    switch (kind_) {
        case CsvKind::Airports:
            airport(fields, lineNumber);
            break;
        case CsvKind::Runways:
            runway(fields, lineNumber);
            break;
        case CsvKind::Frequencies:
            frequency(fields, lineNumber);
            break;
        case CsvKind::Navaids:
            navaid(fields, lineNumber);
            break;
    }
}

void CsvTableReader::airport(const std::vector<std::string>& fields, uint64_t lineNumber) {
    std::string_view type = get(fields, type_);
    Place p;
    if (type == "small_airport" || type == "medium_airport" || type == "large_airport") {
        p.kind = PlaceKind::Airport;
    } else if (type == "seaplane_base") {
        p.kind = PlaceKind::Seaplane;
    } else if (type == "heliport") {
        p.kind = PlaceKind::Heliport;
    } else {
        if (type == "closed") ++catalogue_.closedAirports;
        return;  // closed airports, balloon ports
    }
    auto lat = toDouble(get(fields, lat_)), lon = toDouble(get(fields, lon_));
    p.ident = std::string(get(fields, ident_));
    if (p.ident.empty() || !lat || !lon || !validLatitude(*lat) || !validLongitude(*lon)) {
        report_.bad(lineNumber, "airport without identifier or position");
        return;
    }
    p.lat = *lat;
    p.lon = *lon;
    p.hasPosition = true;
    if (auto e = toDouble(get(fields, elevation_))) p.elevationFt = std::lround(*e);
    p.name = std::string(get(fields, name_));
    if (p.name.empty()) p.name = p.ident;
    p.localCode = std::string(get(fields, localCode_));
    p.country = upper(get(fields, country_));
    p.isoRegion = upper(get(fields, region_));
    // "US-NY": the subdivision is the state in the United States and Canada.
    if ((p.country == "US" || p.country == "CA") && p.isoRegion.size() == 5 &&
        p.isoRegion[2] == '-')
        p.state = stateCode(p.isoRegion.substr(3));
    p.order = catalogue_.nextOrder();
    catalogue_.addPlace(std::move(p));
}

std::string CsvTableReader::surfaceName(std::string_view text) {
    std::string u = upper(trim(text));
    auto starts = [&](std::string_view prefix) { return u.rfind(prefix, 0) == 0; };
    if (u.empty()) return {};
    if (starts("ASP") || starts("BIT") || starts("TAR")) return "ASPH";
    if (starts("CON") || starts("PEM") || starts("CEM")) return "CONC";
    if (starts("TURF") || starts("GRASS") || starts("GRS") || starts("GRE")) return "TURF";
    if (starts("GRAV") || starts("GRV") || starts("GVL")) return "GRVL";
    if (starts("DIRT") || starts("EARTH") || starts("SOIL") || starts("CLAY") || starts("SAND"))
        return "DIRT";
    if (starts("WAT")) return "WATR";
    if (starts("SNOW") || starts("ICE")) return "SNOW";
    std::string out;
    for (char c : u) {
        if (out.size() == 4) break;
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
    }
    return out;
}

std::optional<Service> CsvTableReader::serviceOf(std::string_view type) {
    std::string u = upper(trim(type));
    if (u == "ATIS" || u == "ASOS" || u == "AWOS" || u == "AWIS" || u == "D-ATIS")
        return Service::Atis;
    if (u == "CLD" || u == "CLNC" || u == "DEL" || u == "CD" || u == "CLR" || u == "CLNC DEL" ||
        u == "CLEARANCE")
        return Service::Clearance;
    if (u == "GND" || u == "GROUND" || u == "GRD") return Service::Ground;
    if (u == "TWR" || u == "TOWER") return Service::Tower;
    if (u == "UNIC" || u == "UNICOM" || u == "CTAF" || u == "CTAF/UNICOM" || u == "MULTICOM" ||
        u == "A/G" || u == "AFIS")
        return Service::Unicom;
    if (u == "FSS" || u == "RDO" || u == "RCO") return Service::Fss;
    if (u == "DEP" || u == "DEPARTURE") return Service::Departure;
    if (u == "APP" || u == "APPROACH" || u == "A/D" || u == "APP/DEP") return Service::Approach;
    return std::nullopt;
}

void CsvTableReader::runway(const std::vector<std::string>& fields, uint64_t lineNumber) {
    std::string ident(get(fields, airportIdent_));
    if (ident.empty()) {
        report_.bad(lineNumber, "runway without airport");
        return;
    }
    if (get(fields, closed_) == "1") return;
    Runway r;
    std::string_view le = get(fields, leIdent_), he = get(fields, heIdent_);
    r.ends = std::string(le);
    if (!he.empty()) r.ends += "/" + std::string(he);
    if (auto length = toDouble(get(fields, length_))) {
        r.lengthFt = std::lround(*length);
    } else {
        auto a1 = toDouble(get(fields, leLat_)), o1 = toDouble(get(fields, leLon_));
        auto a2 = toDouble(get(fields, heLat_)), o2 = toDouble(get(fields, heLon_));
        if (a1 && o1 && a2 && o2)
            r.lengthFt = std::lround(distanceMetres(*a1, *o1, *a2, *o2) * kFeetPerMetre);
    }
    r.surface = surfaceName(get(fields, surface_));
    catalogue_.runways[ident].push_back(std::move(r));
}

void CsvTableReader::frequency(const std::vector<std::string>& fields, uint64_t lineNumber) {
    std::string ident(get(fields, airportIdent_));
    auto mhz = toDouble(get(fields, frequencyMhz_));
    if (ident.empty() || !mhz || *mhz <= 0 || *mhz > 1e5) {
        report_.bad(lineNumber, "frequency without airport or value");
        return;
    }
    auto service = serviceOf(get(fields, type_));
    if (!service) return;  // centre and other services have no slot
    catalogue_.frequencies[ident].push_back({*service, std::lround(*mhz * 1000)});
}

void CsvTableReader::navaid(const std::vector<std::string>& fields, uint64_t lineNumber) {
    std::string type = upper(get(fields, type_));
    Place p;
    if (type == "VOR")
        p.kind = PlaceKind::Vor;
    else if (type == "VOR-DME")
        p.kind = PlaceKind::VorDme;
    else if (type == "VORTAC")
        p.kind = PlaceKind::Vortac;
    else if (type == "NDB" || type == "NDB-DME")
        p.kind = PlaceKind::Ndb;
    else
        return;  // DMEs and TACANs are not places of the planner
    auto lat = toDouble(get(fields, lat_)), lon = toDouble(get(fields, lon_));
    auto khz = toDouble(get(fields, frequencyKhz_));
    p.ident = std::string(get(fields, ident_));
    if (p.ident.empty() || !lat || !lon || !validLatitude(*lat) || !validLongitude(*lon) || !khz ||
        *khz <= 0 || *khz > 1e7) {
        report_.bad(lineNumber, "navaid without identifier, position or frequency");
        return;
    }
    p.lat = *lat;
    p.lon = *lon;
    p.hasPosition = true;
    p.navKHz = std::lround(*khz);
    if (auto e = toDouble(get(fields, elevation_))) p.elevationFt = std::lround(*e);
    if (auto v = toDouble(get(fields, variation_))) p.magVariation = *v;
    std::string_view name = get(fields, name_);
    if (p.kind == PlaceKind::Ndb) {
        name = NavReader::ndbName(name);
    } else {
        PlaceKind ignored;
        NavReader::splitVorName(name, ignored, name);
    }
    p.name = std::string(name.empty() ? std::string_view(p.ident) : name);
    p.country = upper(get(fields, country_));
    p.associatedAirport = std::string(get(fields, associatedAirport_));
    p.order = catalogue_.nextOrder();
    catalogue_.addPlace(std::move(p));
}

}  // namespace dbimport
