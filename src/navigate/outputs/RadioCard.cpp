/*
 * Walks the route once and makes one entry a point: airports list what their record's slots hold,
 * other points get a single line from navFrequency.
 */
#include "navigate/outputs/RadioCard.h"

namespace navigate {
namespace {

// Strips blanks at both ends: " 118.30 " has a = 1 and b = 6, so six characters from 1 are kept.
// All blanks or nothing gives an empty string, which callers take as unused.
std::string trimmed(std::string_view s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

}  // namespace

std::vector<RadioEntry> radioCard(const Route& route) {
    using namespace datafiles;
    // The order here is the order on the card. Paired slots share a label, so an airport may show
    // two ATIS lines.
    static const struct {
        FrequencySlot slot;
        const char* label;
    } airportSlots[] = {
        {kAtis1, "ATIS"},           {kAtis2, "ATIS"},           {kClearance1, "CLEARANCE"},
        {kClearance2, "CLEARANCE"}, {kGround, "GROUND"},        {kTower, "TOWER"},
        {kUnicom, "UNICOM"},        {kDeparture1, "DEPARTURE"}, {kDeparture2, "DEPARTURE"},
        {kApproach1, "APPROACH"},   {kApproach2, "APPROACH"},
    };
    std::vector<RadioEntry> card;
    for (size_t i = 0; i < route.size(); ++i) {
        const RoutePoint& p = route[i];
        RadioEntry e;
        e.point = i;
        e.title = p.ident + "  " + p.name;
        if (p.kind == PointKind::Airport) {
            for (const auto& s : airportSlots) {
                std::string f = trimmed(p.record.frequencies[s.slot].view());
                if (!f.empty()) e.lines.push_back({s.label, f});
            }
            for (const auto& ils : p.record.ilsLines) {
                std::string line = trimmed(ils.view());
                if (!line.empty()) e.lines.push_back({"ILS", line});
            }
        } else {
            std::string f = navFrequency(p);
            e.lines.push_back({p.kind == PointKind::Ndb ? "NDB" : kindText(p.kind),
                               f.empty() ? std::string("-") : f});
        }
        // Added even when no line was found, so card[i] stays the entry of route[i].
        card.push_back(std::move(e));
    }
    return card;
}

}  // namespace navigate
