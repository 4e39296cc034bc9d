#include "dbimport/Mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "datafiles/PositionNote.h"
#include "dbimport/Regions.h"

namespace dbimport {
namespace {

bool allLetters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool lettersAndDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool usableId(std::string_view s) {
    return !s.empty() && s.size() <= 3 && lettersAndDigits(s);
}

std::string cut(std::string text, size_t capacity) {
    if (text.size() > capacity) text.resize(capacity);
    return text;
}

// Latin-1 letters 0xC0..0xFF without their accents ('\0': dropped).
constexpr char kLatin1Base[64 + 1] =
    "AAAAAAACEEEEIIII"   // C0-CF
    "DNOOOOOxOUUUUYPs"   // D0-DF
    "aaaaaaaceeeeiiii"   // E0-EF
    "dnooooo/ouuuuypy";  // F0-FF

}  // namespace

char typeLetter(PlaceKind kind) {
    switch (kind) {
        case PlaceKind::Airport:
            return 'A';
        case PlaceKind::Seaplane:
            return 'S';
        case PlaceKind::Heliport:
            return 'H';
        case PlaceKind::Vor:
            return 'V';
        case PlaceKind::VorDme:
            return 'D';
        case PlaceKind::Vortac:
            return 'T';
        case PlaceKind::Ndb:
            return 'N';
    }
    return '?';
}

const char* kindName(PlaceKind kind) {
    switch (kind) {
        case PlaceKind::Airport:
            return "airports";
        case PlaceKind::Seaplane:
            return "seaplane bases";
        case PlaceKind::Heliport:
            return "heliports";
        case PlaceKind::Vor:
            return "VORs";
        case PlaceKind::VorDme:
            return "VOR-DMEs";
        case PlaceKind::Vortac:
            return "VORTACs";
        case PlaceKind::Ndb:
            return "NDBs";
    }
    return "?";
}

std::optional<ChosenId> chooseId(const Place& place, LongIds longIds) {
    std::string ident = upper(place.ident);
    if (usableId(ident)) return ChosenId{ident, IdRule::Given};
    std::string local = upper(place.localCode);
    if (usableId(local) && (place.country.empty() || place.country == "US"))
        return ChosenId{local, IdRule::Shortened};
    if (ident.size() == 4 && allLetters(ident)) {
        char a = ident[0], b = ident[1];
        bool us48 = a == 'K';
        bool akHi = a == 'P' && (b == 'A' || b == 'F' || b == 'O' || b == 'P' || b == 'H');
        bool canada = a == 'C';
        if (us48 || akHi || canada) return ChosenId{ident.substr(1), IdRule::Shortened};
    }
    // The last three characters are the most telling part of the long
    // identifiers in the data: of an ICAO code the country letter and the
    // airport (EGLL -> GLL), of a US local code the end of its state and
    // number (NY22 -> Y22, 1NJ4 -> NJ4), of an OurAirports or X-Plane
    // custom code its serial number (US-0042 -> 042). The whole identifier
    // goes into the description.
    if (longIds == LongIds::Keep && ident.size() > 3) {
        std::string last = ident.substr(ident.size() - 3);
        if (usableId(last)) return ChosenId{last, IdRule::LastThree};
    }
    return std::nullopt;
}

std::string chooseState(const Place& place) {
    if (place.state.size() == 2) return place.state;
    // Of an ICAO code only: PA12 is a private field of Pennsylvania.
    std::string ident = upper(place.ident);
    if (ident.size() == 4 && allLetters(ident) && ident[0] == 'P') {
        if (ident[1] == 'A' || ident[1] == 'F' || ident[1] == 'O' || ident[1] == 'P') return "AK";
        if (ident[1] == 'H') return "HI";
    }
    for (const std::string* code : {&place.country, &place.icaoRegion}) {
        std::string c = plainUpper(*code);
        if (c.size() == 2 && c.find(' ') == std::string::npos) return c;
    }
    if (isAirportKind(place.kind)) {
        if (std::string region = identifierRegion(place); !region.empty()) return region;
    }
    return "--";
}

std::string identifierRegion(const Place& place) {
    std::string ident = upper(place.ident);
    if (ident.size() != 4 || !lettersAndDigits(ident)) return {};
    auto letter = [&](size_t i) { return ident[i] >= 'A' && ident[i] <= 'Z'; };
    auto digit = [&](size_t i) { return ident[i] >= '0' && ident[i] <= '9'; };
    // The FAA's local identifiers carry the state's letters: NY22, 1NJ4,
    // 00NY. Fields of other countries with identifiers of the first form
    // carry their ICAO region the same way (EG02).
    if (letter(0) && letter(1) && digit(2) && digit(3)) return ident.substr(0, 2);
    if (digit(0) && letter(1) && letter(2) && digit(3)) return ident.substr(1, 2);
    if (digit(0) && digit(1) && letter(2) && letter(3)) return ident.substr(2, 2);
    // An ICAO code: its first two letters are the region (EGLL, RJFK). In
    // the codes of the contiguous United States and of Canada the second
    // letter belongs to the local identifier (KJFK, CYYZ) and names no
    // state; those of Alaska and Hawaii name theirs. No ICAO code begins
    // with I, J, Q or X; X-Plane gives such codes to fields that have none
    // (XBAD, QLTO).
    if (!allLetters(ident)) return {};
    if (std::string_view("KCIJQX").find(ident[0]) != std::string_view::npos) return {};
    if (ident[0] == 'P' && std::string_view("AFOP").find(ident[1]) != std::string_view::npos)
        return "AK";
    if (ident[0] == 'P' && ident[1] == 'H') return "HI";
    return ident.substr(0, 2);
}

void degreesMinutes(double angle, long& degrees, long& minutes) {
    long total = std::lround(std::fabs(angle) * 60.0);
    degrees = total / 60;
    minutes = total % 60;
}

std::string frequencyText(long kHz) {
    char buf[32];
    if (kHz >= 10000) {
        std::snprintf(buf, sizeof buf, "%ld.%02ld", kHz / 1000, (kHz % 1000) / 10);
    } else {
        std::snprintf(buf, sizeof buf, "%ld", kHz);
    }
    return buf;
}

std::string plainUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        if (c >= 0x80) {
            // UTF-8 of U+00C0..U+00FF; any other byte is taken as Latin-1.
            if ((c == 0xC3 || c == 0xC2) && i + 1 < text.size() &&
                (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
                code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
                ++i;
            } else if (c >= 0xC4 && c < 0xF8 && i + 1 < text.size() &&
                       (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
                // Other UTF-8 sequences: skip their continuation bytes.
                while (i + 1 < text.size() &&
                       (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                    ++i;
                continue;
            }
            if (code >= 0xC0) {
                char base = kLatin1Base[code - 0xC0];
                if (base == 'x' || base == '/') continue;
                if (base == 's') {
                    out += "SS";
                    continue;
                }
                c = static_cast<unsigned char>(base);
            } else {
                continue;
            }
        }
        if (c < 0x20 || c == 0x7F) c = ' ';
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += static_cast<char>(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string recordName(const Place& place) {
    // A navaid's name ends with its kind, as the data spells it, so that a
    // pick list tells the VOR from the airport of the same name; a long
    // name is cut before the kind.
    const char* suffix = nullptr;
    switch (place.kind) {
        case PlaceKind::Vor:
            suffix = "VOR";
            break;
        case PlaceKind::VorDme:
            suffix = "VOR-DME";
            break;
        case PlaceKind::Vortac:
            suffix = "VORTAC";
            break;
        case PlaceKind::Ndb:
            suffix = "NDB";
            break;
        default:
            break;
    }
    if (suffix) {
        std::string base = plainUpper(place.name);
        size_t room = 20 - std::strlen(suffix) - 1;
        if (base.size() > room) base.resize(room);
        while (!base.empty() && base.back() == ' ') base.pop_back();
        return base.empty() ? std::string(suffix) : base + " " + suffix;
    } else {
        return cut(plainUpper(place.name), 20);
    }
}

datafiles::NavaidRecord makeRecord(const Place& place, const std::string& id,
                                   const std::string& state, const std::string& sceneryNote) {
    datafiles::NavaidRecord r{};
    r.id = id;
    r.name = recordName(place);
    char type[2] = {typeLetter(place.kind), 0};
    r.navaidType = type;
    r.state = state;
    // The description holds the longer identifier the id came from, else
    // the kind of a navaid (which its name and type give as well).
    if (upper(place.ident) != id) {
        r.description = cut(plainUpper(place.ident), 10);
    } else {
        switch (place.kind) {
            case PlaceKind::Vor:
                r.description = "VOR";
                break;
            case PlaceKind::VorDme:
                r.description = "VOR-DME";
                break;
            case PlaceKind::Vortac:
                r.description = "VORTAC";
                break;
            case PlaceKind::Ndb:
                r.description = "NDB";
                break;
            default:
                break;
        }
    }

    long deg, min;
    degreesMinutes(place.lat, deg, min);
    r.latDegrees = std::to_string(deg);
    r.latMinutes = std::to_string(min);
    degreesMinutes(place.lon, deg, min);
    r.lonDegrees = std::to_string(deg);
    r.lonMinutes = std::to_string(min);

    if (place.magVariation) {
        std::string v = std::to_string(std::lround(*place.magVariation));
        if (v.size() <= 3) r.magVariation = v;
    }
    if (place.elevationFt) {
        std::string e = std::to_string(*place.elevationFt);
        if (e.size() <= 5) r.elevation = e;
    }

    // Runways, the longest first (ties in the data's order).
    std::vector<const Runway*> runways;
    for (const auto& rw : place.runways) runways.push_back(&rw);
    std::stable_sort(runways.begin(), runways.end(),
                     [](const Runway* a, const Runway* b) { return a->lengthFt > b->lengthFt; });
    for (size_t i = 0; i < runways.size() && i < datafiles::kRunwayLines; ++i) {
        std::string line = runways[i]->ends;
        if (runways[i]->lengthFt > 0) line += " " + std::to_string(runways[i]->lengthFt);
        if (!runways[i]->surface.empty()) line += " " + runways[i]->surface;
        r.runways[i] = cut(plainUpper(line), 20);
    }

    // Frequencies into their slots; a kind with two slots takes the first two
    // different values, a kind with one slot the first value.
    auto put = [&](datafiles::FrequencySlot first, int slots, long kHz) {
        std::string text = frequencyText(kHz);
        if (text.size() > 6) return;
        for (int i = 0; i < slots; ++i) {
            auto& slot = r.frequencies[first + static_cast<size_t>(i)];
            if (slot.view() == text) return;
            if (slot.empty()) {
                slot = text;
                return;
            }
        }
    };
    for (const auto& f : place.frequencies) {
        switch (f.service) {
            case Service::Atis:
                put(datafiles::kAtis1, 2, f.kHz);
                break;
            case Service::Clearance:
                put(datafiles::kClearance1, 2, f.kHz);
                break;
            case Service::Ground:
                put(datafiles::kGround, 1, f.kHz);
                break;
            case Service::Tower:
                put(datafiles::kTower, 1, f.kHz);
                break;
            case Service::Unicom:
                put(datafiles::kUnicom, 1, f.kHz);
                break;
            case Service::Fss:
                put(datafiles::kFss, 1, f.kHz);
                break;
            case Service::Departure:
                put(datafiles::kDeparture1, 2, f.kHz);
                break;
            case Service::Approach:
                put(datafiles::kApproach1, 2, f.kHz);
                break;
        }
    }
    if (place.navKHz > 0) {
        if (place.kind == PlaceKind::Ndb)
            put(datafiles::kNdb, 1, place.navKHz);
        else if (!isAirportKind(place.kind))
            put(datafiles::kVor, 1, place.navKHz);
    }

    // ILS lines by runway: "04R 109.50 IJFK 031T" (T: a true course).
    std::vector<const Localizer*> locs;
    for (const auto& l : place.localizers) locs.push_back(&l);
    std::stable_sort(locs.begin(), locs.end(),
                     [](const Localizer* a, const Localizer* b) { return a->runway < b->runway; });
    for (size_t i = 0; i < locs.size() && i < datafiles::kIlsLines; ++i) {
        char course[8];
        long c = std::lround(locs[i]->course) % 360;
        if (c == 0 && locs[i]->magnetic) c = 360;
        std::snprintf(course, sizeof course, "%03ld%s", c, locs[i]->magnetic ? "" : "T");
        std::string line = locs[i]->runway + " " + frequencyText(locs[i]->kHz) + " " +
                           locs[i]->ident + " " + course;
        r.ilsLines[i] = cut(plainUpper(line), 20);
    }

    r.scenery = cut(sceneryNote, 30);
    // The fields have no hemisphere; the comment carries it (and tenths of
    // a minute) for the navigation program.
    r.comments = datafiles::positionNoteText(place.lat, place.lon);
    return r;
}

}  // namespace dbimport
