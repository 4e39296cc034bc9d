#include "dbimport/XPlaneApt.h"

#include <cmath>

#include "dbimport/Fields.h"
#include "dbimport/Geo.h"
#include "dbimport/Regions.h"

namespace dbimport {
namespace {

std::optional<std::pair<double, double>> position(const Fields& f, size_t latField) {
    auto lat = toDouble(f[latField]);
    auto lon = toDouble(f[latField + 1]);
    if (!lat || !lon || !validLatitude(*lat) || !validLongitude(*lon)) return std::nullopt;
    return std::make_pair(*lat, *lon);
}

// The bracketed tags that X-Plane puts before some names: "[X]" closed,
// "[H]" heliport, "[S]" seaplane base, "[G]" glider port, "[M]" military.
std::string_view stripTags(std::string_view name, bool& closed) {
    while (name.size() >= 3 && name[0] == '[' && name[2] == ']') {
        if (name[1] == 'X' || name[1] == 'x') closed = true;
        name = trim(name.substr(3));
    }
    return name;
}

}  // namespace

const char* AptReader::surfaceName(long code) {
    switch (code) {
        case 1:
            return "ASPH";
        case 2:
            return "CONC";
        case 3:
            return "TURF";
        case 4:
            return "DIRT";
        case 5:
            return "GRVL";
        case 12:
            return "LAKE";
        case 13:
            return "WATR";
        case 14:
            return "SNOW";
        default:
            break;
    }
    if (code >= 20 && code <= 38) return "ASPH";  // the shades of asphalt of version 1200
    if (code >= 50 && code <= 57) return "CONC";  // and of concrete
    return "";
}

void AptReader::line(std::string_view text, uint64_t lineNumber) {
    if (ended_) return;
    int code = leadingCode(text);
    if (code < 0) {
        if (!trim(text).empty()) report_.bad(lineNumber, "no row code");
        return;
    }
    // Only the rows read here count as data; the many layout rows are skipped
    // on their code alone.
    switch (code) {
        case 1:
        case 16:
        case 17:
            report_.dataLine();
            startAirport(code, text, lineNumber);
            return;
        case 99:
            finish();
            ended_ = true;
            return;
        case 14:
        case 15:
        case 1300:
            if (open_ && !fallback_) fallbackPosition(text, 1);
            return;
        default:
            break;
    }
    bool ours = code == 100 || code == 101 || code == 102 || (code >= 50 && code <= 56) ||
                (code >= 1050 && code <= 1056) || code == 1302;
    if (!ours) return;
    report_.dataLine();
    if (!open_) {
        // The rows of an airport whose header was malformed go with it.
        if (!skipping_)
            report_.bad(lineNumber, "row " + std::to_string(code) + " outside an airport");
        return;
    }
    if (code == 100)
        landRunway(text, lineNumber);
    else if (code == 101)
        waterRunway(text, lineNumber);
    else if (code == 102)
        helipad(text, lineNumber);
    else if (code == 1302)
        metadata(text, lineNumber);
    else
        frequency(code, text, lineNumber);
}

void AptReader::startAirport(int code, std::string_view text, uint64_t lineNumber) {
    finish();
    Fields f(text);
    auto elevation = toDouble(f[1]);
    if (f.size() < 5 || !elevation) {
        report_.bad(lineNumber, "airport header without elevation and identifier");
        skipping_ = true;
        return;
    }
    open_ = true;
    skipping_ = false;
    closed_ = false;
    place_ = Place{};
    place_.kind = code == 1    ? PlaceKind::Airport
                  : code == 16 ? PlaceKind::Seaplane
                               : PlaceKind::Heliport;
    place_.ident = std::string(f[4]);
    std::string_view name = f.size() > 5 ? f.rest(5) : std::string_view{};
    place_.name = std::string(stripTags(name, closed_));
    if (place_.name.empty()) place_.name = place_.ident;
    place_.elevationFt = std::lround(*elevation);
    place_.fromSimulator = true;
    legacy_.clear();
    sumLat_ = sumLon_ = padLat_ = padLon_ = 0;
    points_ = pads_ = 0;
    datumLat_.reset();
    datumLon_.reset();
    fallback_.reset();
}

void AptReader::landRunway(std::string_view text, uint64_t lineNumber) {
    Fields f(text);
    auto surface = toLong(f[2]);
    auto a = position(f, 9), b = position(f, 18);
    if (f.size() < 20 || !surface || !a || !b) {
        report_.bad(lineNumber, "land runway row without both ends");
        return;
    }
    Runway r;
    r.ends = std::string(f[8]) + "/" + std::string(f[17]);
    r.lengthFt =
        std::lround(distanceMetres(a->first, a->second, b->first, b->second) * kFeetPerMetre);
    r.surface = surfaceName(*surface);
    place_.runways.push_back(std::move(r));
    sumLat_ += a->first + b->first;
    sumLon_ += a->second + b->second;
    points_ += 2;
}

void AptReader::waterRunway(std::string_view text, uint64_t lineNumber) {
    Fields f(text);
    auto a = position(f, 4), b = position(f, 7);
    if (f.size() < 9 || !a || !b) {
        report_.bad(lineNumber, "water runway row without both ends");
        return;
    }
    Runway r;
    r.ends = std::string(f[3]) + "/" + std::string(f[6]);
    r.lengthFt =
        std::lround(distanceMetres(a->first, a->second, b->first, b->second) * kFeetPerMetre);
    r.surface = "WATR";
    place_.runways.push_back(std::move(r));
    sumLat_ += a->first + b->first;
    sumLon_ += a->second + b->second;
    points_ += 2;
}

void AptReader::helipad(std::string_view text, uint64_t lineNumber) {
    Fields f(text);
    auto p = position(f, 2);
    auto length = toDouble(f[5]);
    auto surface = toLong(f[7]);
    if (f.size() < 8 || !p || !length || !surface) {
        report_.bad(lineNumber, "helipad row without position, size or surface");
        return;
    }
    Runway r;
    r.ends = std::string(f[1]);
    r.lengthFt = std::lround(*length * kFeetPerMetre);
    r.surface = surfaceName(*surface);
    place_.runways.push_back(std::move(r));
    padLat_ += p->first;
    padLon_ += p->second;
    pads_ += 1;
}

void AptReader::frequency(int code, std::string_view text, uint64_t lineNumber) {
    Fields f(text);
    auto value = toLong(f[1]);
    if (!value || *value <= 0) {
        report_.bad(lineNumber, "frequency row without a frequency");
        return;
    }
    static constexpr Service kServices[] = {Service::Atis,     Service::Unicom, Service::Clearance,
                                            Service::Ground,   Service::Tower,  Service::Approach,
                                            Service::Departure};
    if (code >= 1050) {
        place_.frequencies.push_back({kServices[code - 1050], *value});
    } else {
        legacy_.push_back({kServices[code - 50], *value * 10});
    }
}

void AptReader::metadata(std::string_view text, uint64_t lineNumber) {
    Fields f(text);
    if (f.size() < 2) {
        report_.bad(lineNumber, "metadata row without a key");
        return;
    }
    std::string_view key = f[1];
    std::string_view value = f.size() > 2 ? f.rest(2) : std::string_view{};
    if (value.empty()) return;
    if (key == "datum_lat") {
        auto v = toDouble(value);
        if (v && validLatitude(*v)) datumLat_ = v;
    } else if (key == "datum_lon") {
        auto v = toDouble(value);
        if (v && validLongitude(*v)) datumLon_ = v;
    } else if (key == "state") {
        place_.state = stateCode(value);
    } else if (key == "region_code") {
        place_.icaoRegion = std::string(value);
    } else if (key == "faa_code" || key == "local_code") {
        if (place_.localCode.empty() || key == "faa_code") place_.localCode = std::string(value);
    } else if (key == "country") {
        place_.country = countryCode(value);
    }
}

void AptReader::fallbackPosition(std::string_view text, size_t latField) {
    Fields f(text);
    fallback_ = position(f, latField);
}

void AptReader::finish() {
    if (!open_) return;
    open_ = false;
    if (closed_) {
        ++catalogue_.closedAirports;
        return;
    }
    if (place_.frequencies.empty()) place_.frequencies = std::move(legacy_);
    if (datumLat_ && datumLon_) {
        place_.lat = *datumLat_;
        place_.lon = *datumLon_;
        place_.hasPosition = true;
    } else if (points_ > 0) {
        place_.lat = sumLat_ / points_;
        place_.lon = sumLon_ / points_;
        place_.hasPosition = true;
    } else if (pads_ > 0) {
        place_.lat = padLat_ / pads_;
        place_.lon = padLon_ / pads_;
        place_.hasPosition = true;
    } else if (fallback_) {
        place_.lat = fallback_->first;
        place_.lon = fallback_->second;
        place_.hasPosition = true;
    }
    place_.order = catalogue_.nextOrder();
    catalogue_.addPlace(std::move(place_));
    place_ = Place{};
}

}  // namespace dbimport
