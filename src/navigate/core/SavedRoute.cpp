/*
 * Writes a route to a numbered file and turns its records back into points. saveRoute finds a free
 * number, has savedRecords put a marker before each name, and hands the bytes to the output
 * writer. viaPoint decides which single point gets the "!" marker. recalledPoint undoes the
 * marking, and the savedVia it sets steers viaPoint when the recalled route is saved again.
 */
#include "navigate/core/SavedRoute.h"

#include "datafiles/DatabaseLock.h"
#include "datafiles/RouteFiles.h"
#include "datafiles/Settings.h"
#include "dos/OutputFile.h"

namespace navigate {

// The separate passes make the order of preference hold over the whole route: a saved mark on
// point 3 wins over an overfly flag on point 1. The departure and destination are never
// candidates.
size_t viaPoint(const Route& route, bool manual) {
    if (route.size() < 3) return route.size();
    for (size_t i = 1; i + 1 < route.size(); ++i)
        if (route[i].savedVia) return i;
    for (size_t i = 1; i + 1 < route.size(); ++i)
        if (route[i].overfly) return i;
    for (size_t i = 1; i + 1 < route.size(); ++i)
        if (route[i].fromChain) return i;
    return manual ? 1 : route.size();
}

std::vector<datafiles::NavaidRecord> savedRecords(const Route& route, bool manual) {
    // When there is no VIA point this is route.size(), which no index equals, so every name gets
    // "*".
    size_t via = viaPoint(route, manual);
    std::vector<datafiles::NavaidRecord> records;
    for (size_t i = 0; i < route.size(); ++i) {
        datafiles::NavaidRecord r = route[i].record;
        std::string name(route[i].record.name.view());
        if (i == via) {
            // A mark from an earlier save is kept as it was.
            char kind = route[i].savedVia
                            ? route[i].savedVia
                            : static_cast<char>(route[i].overfly     ? ViaKind::Overfly
                                                : route[i].fromChain ? ViaKind::Chain
                                                                     : ViaKind::Manual);
            r.name = std::string("!") + kind + name;
        } else {
            r.name = "*" + name;
        }
        records.push_back(r);
    }
    return records;
}

SaveResult saveRoute(const Route& route, bool manual) {
    // The free number is picked and taken under the database's lock, so that
    // two saves at once do not pick the same.
    datafiles::DatabaseLock lock(datafiles::dataPath(), datafiles::LockKind::Exclusive);
    SaveResult s;
    // Takes the lowest free number: with 1, 2 and 4 in use, the new route becomes 3.
    uint32_t n = 1;
    while (n <= datafiles::kMaxRouteNumber && datafiles::routeExists(n)) ++n;
    if (n > datafiles::kMaxRouteNumber) {
        s.message =
            "All 999 saved routes are taken: delete one in VELTARIS (PREVIOUS ROUTE) "
            "to save this one.";
        return s;
    }
    std::vector<datafiles::NavaidRecord> records = savedRecords(route, manual);
    s.number = n;
    s.fileName = datafiles::routeFileName(n);
    // Outside the letter files: written as every output is, so that a
    // failure is told and leaves what stood at the name as it was.
    s.message = dos::writeOutput(s.fileName,
                                 std::string_view(reinterpret_cast<const char*>(records.data()),
                                                  records.size() * datafiles::kNavaidRecordSize));
    s.ok = s.message.empty();
    return s;
}

RoutePoint recalledPoint(const datafiles::NavaidRecord& saved) {
    datafiles::NavaidRecord r = saved;
    // The view looks into `saved`, not the copy `r`, so assigning r.name does not disturb it.
    std::string_view name = saved.name.view();
    bool via = !name.empty() && name[0] == '!';
    char kind = via && name.size() > 1 ? name[1] : 0;
    if (!name.empty() && name[0] == '*')
        r.name = std::string(name.substr(1));
    else if (via)
        r.name = std::string(name.substr(std::min<size_t>(2, name.size())));
    RoutePoint p = makePoint(r);
    p.overfly = via && kind == static_cast<char>(ViaKind::Overfly);
    p.fromChain = via && kind == static_cast<char>(ViaKind::Chain);
    // "!OBOSTON" gives the name "BOSTON", overfly set and savedVia 'O'. A lone "!" has no kind
    // letter and counts as Manual, with an empty name.
    if (via) p.savedVia = kind ? kind : static_cast<char>(ViaKind::Manual);
    return p;
}

}  // namespace navigate
