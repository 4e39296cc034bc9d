#pragma once
// A place as read from the public data, before it becomes a letter-file
// record: the readers fill it, the import filters it and maps it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dbimport {

enum class PlaceKind { Airport, Seaplane, Heliport, Vor, VorDme, Vortac, Ndb };
constexpr int kPlaceKinds = 7;

const char* kindName(PlaceKind kind);
inline bool isAirportKind(PlaceKind k) {
    return k == PlaceKind::Airport || k == PlaceKind::Seaplane || k == PlaceKind::Heliport;
}

// The radio services of an airport, in the order of the record's slots.
enum class Service { Atis, Clearance, Ground, Tower, Unicom, Fss, Departure, Approach };

struct Runway {
    std::string ends;  // "04L/22R", a water runway "09W/27W", a helipad "H1"
    long lengthFt = 0;
    std::string surface;  // "ASPH", "CONC", ... or empty
};

struct Frequency {
    Service service;
    long kHz;
};

struct Localizer {
    std::string runway;
    long kHz = 0;
    std::string ident;
    double course = 0;
    bool magnetic = false;  // true: magnetic course; false: true course
};

struct Place {
    PlaceKind kind = PlaceKind::Airport;
    std::string ident;      // as the data gives it ("KJFK")
    std::string localCode;  // a local identifier given besides (FAA code)
    std::string name;
    std::string state;       // a state or province where the data gives one
    std::string icaoRegion;  // "K6", "EG" where the data gives one
    std::string country;     // ISO country code where the data gives one
    std::string isoRegion;   // "US-NY" where the data gives one
    double lat = 0, lon = 0;
    bool hasPosition = false;
    std::optional<long> elevationFt;
    std::optional<double> magVariation;  // degrees, east positive
    std::vector<Runway> runways;
    std::vector<Frequency> frequencies;
    std::vector<Localizer> localizers;
    long navKHz = 0;  // a VOR's or NDB's own frequency
    std::string associatedAirport;
    bool fromSimulator = false;
    bool regionPending = false;  // a navaid kept until its state is known (--region)
    int source = -1;             // the file it came from, for its scenery note
    uint32_t order = 0;          // reading order over all files
};

}  // namespace dbimport
