#include "dbimport/XPlaneNav.h"

#include <cmath>

#include "dbimport/Fields.h"
#include "dbimport/Geo.h"

namespace dbimport {
namespace {

bool endsWithWord(std::string_view text, std::string_view word, std::string_view& before) {
    if (text.size() < word.size()) return false;
    if (text.substr(text.size() - word.size()) != word) return false;
    std::string_view head = text.substr(0, text.size() - word.size());
    if (!head.empty() && head.back() != ' ' && head.back() != '\t') return false;
    before = trim(head);
    return true;
}

}  // namespace

void NavReader::splitVorName(std::string_view full, PlaceKind& kind, std::string_view& name) {
    static constexpr std::pair<std::string_view, PlaceKind> kSuffixes[] = {
        {"VORTAC", PlaceKind::Vortac},  {"VOR-DME", PlaceKind::VorDme},
        {"VOR/DME", PlaceKind::VorDme}, {"VORDME", PlaceKind::VorDme},
        {"VOR", PlaceKind::Vor},
    };
    for (const auto& [suffix, k] : kSuffixes) {
        std::string_view before;
        if (endsWithWord(full, suffix, before) && !before.empty()) {
            kind = k;
            name = before;
            return;
        }
    }
    kind = PlaceKind::Vor;
    name = full;
}

std::string_view NavReader::ndbName(std::string_view full) {
    static constexpr std::string_view kSuffixes[] = {"NDB-DME", "NDB/DME", "NDB", "LOM", "LMM"};
    for (std::string_view suffix : kSuffixes) {
        std::string_view before;
        if (endsWithWord(full, suffix, before) && !before.empty()) return before;
    }
    return full;
}

void NavReader::line(std::string_view text, uint64_t lineNumber) {
    if (ended_) return;
    int code = leadingCode(text);
    if (code < 0) {
        if (!trim(text).empty()) report_.bad(lineNumber, "no row code");
        return;
    }
    if (code == 99) {
        ended_ = true;
        return;
    }
    if (code < 2 || code > 5) return;
    report_.dataLine();
    Fields f(text);
    auto lat = toDouble(f[1]), lon = toDouble(f[2]);
    auto elevation = toDouble(f[3]);
    auto frequency = toLong(f[4]);
    auto variation = toDouble(f[6]);
    size_t nameField = regionFields_ ? 10 : 8;
    if (code == 4 || code == 5) nameField = regionFields_ ? 11 : 10;
    if (f.size() < nameField || !lat || !lon || !validLatitude(*lat) || !validLongitude(*lon) ||
        !elevation || !frequency || *frequency <= 0 || !variation) {
        report_.bad(lineNumber, "navaid row " + std::to_string(code) +
                                    " without position, elevation, frequency or identifier");
        return;
    }

    if (code == 4 || code == 5) {
        Localizer loc;
        loc.ident = std::string(f[7]);
        loc.runway = std::string(f[regionFields_ ? 10 : 9]);
        loc.kHz = *frequency * 10;
        double bearing = *variation;
        // From version 1150 on the magnetic front course rides along:
        // magnetic x 360 + true.
        if (bearing >= 360) {
            double magnetic = std::floor(bearing / 360);
            loc.course = magnetic;
            loc.magnetic = true;
        } else {
            loc.course = bearing;
        }
        catalogue_.localizers[std::string(f[8])].push_back(std::move(loc));
        return;
    }

    Place p;
    p.ident = std::string(f[7]);
    p.lat = *lat;
    p.lon = *lon;
    p.hasPosition = true;
    p.elevationFt = std::lround(*elevation);
    p.fromSimulator = true;
    if (regionFields_ && f[9].size() <= 2) p.icaoRegion = std::string(f[9]);
    std::string_view full = f.rest(nameField);
    if (code == 2) {
        p.kind = PlaceKind::Ndb;
        p.navKHz = *frequency;
        p.name = std::string(ndbName(full));
    } else {
        std::string_view name;
        splitVorName(full, p.kind, name);
        p.name = std::string(name);
        p.navKHz = *frequency * 10;
        p.magVariation = *variation;
    }
    if (p.name.empty()) p.name = p.ident;
    p.order = catalogue_.nextOrder();
    catalogue_.addPlace(std::move(p));
}

}  // namespace dbimport
