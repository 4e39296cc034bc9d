#include "dbimport/ImportSummary.h"

#include <cstdio>
#include <iterator>

namespace dbimport {

std::string summaryText(const ImportSummary& s) {
    std::string out;
    char line[160];
    // The columns: kept, then the reasons for leaving out, in this order.
    static constexpr LeftOut kReasons[] = {LeftOut::LongId, LeftOut::BadId, LeftOut::Clash,
                                           LeftOut::Region, LeftOut::Kind,  LeftOut::NoPosition};
    static constexpr const char* kHeads[] = {"kept",   "long id", "bad id", "clash",
                                             "region", "kind",    "no pos."};
    constexpr size_t kColumns = std::size(kHeads);
    auto row = [&](const char* label, const std::array<uint64_t, kColumns>& v) {
        int n = std::snprintf(line, sizeof line, "%-16s", label);
        for (size_t c = 0; c < kColumns; ++c)
            n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %8llu",
                               static_cast<unsigned long long>(v[c]));
        out += line;
        out += '\n';
    };
    int n = std::snprintf(line, sizeof line, "%-16s", "");
    for (const char* h : kHeads)
        n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %8s", h);
    out += line;
    out += '\n';
    static constexpr PlaceKind kOrder[] = {
        PlaceKind::Airport, PlaceKind::Seaplane, PlaceKind::Heliport, PlaceKind::Vor,
        PlaceKind::VorDme,  PlaceKind::Vortac,   PlaceKind::Ndb};
    std::array<uint64_t, kColumns> total{};
    for (PlaceKind k : kOrder) {
        auto i = static_cast<size_t>(k);
        std::array<uint64_t, kColumns> v{};
        v[0] = s.kept[i];
        for (size_t c = 1; c < kColumns; ++c)
            v[c] = s.leftOut[i][static_cast<size_t>(kReasons[c - 1])];
        row(kindName(k), v);
        for (size_t c = 0; c < kColumns; ++c) total[c] += v[c];
    }
    row("total", total);
    std::snprintf(
        line, sizeof line,
        "%llu records, %llu ILS lines; %llu closed airports skipped; %llu malformed "
        "lines skipped\n",
        static_cast<unsigned long long>(s.records), static_cast<unsigned long long>(s.localizers),
        static_cast<unsigned long long>(s.closed), static_cast<unsigned long long>(s.badLines));
    out += line;
    if (s.lastThree > 0) {
        std::snprintf(line, sizeof line,
                      "%llu records have the last three characters of a longer identifier "
                      "(the whole one in the description)\n",
                      static_cast<unsigned long long>(s.lastThree));
        out += line;
    }
    if (s.digitFiles > 0) {
        std::snprintf(line, sizeof line,
                      "%llu records have identifiers that start with a digit (files 0.IDX to "
                      "9.IDX)\n",
                      static_cast<unsigned long long>(s.digitFiles));
        out += line;
    }
    return out;
}

}  // namespace dbimport
