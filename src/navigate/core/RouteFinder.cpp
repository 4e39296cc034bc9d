#include "navigate/core/RouteFinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <queue>
#include <span>

#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"

namespace navigate {

using Vec = std::array<double, 3>;

namespace {

constexpr double kEarthRadiusNm = 6371008.8 / kMetresPerNauticalMile;  // mean radius
// Each leg costs this much more than its length, so that of chains equally
// short the one with fewer navaids (fewer frequencies to set) wins.
constexpr double kLegPenaltyNm = 0.05;
// The sphere and the ellipsoid differ by less than this share of a
// distance; legs within it of the limit are measured on the ellipsoid.
constexpr double kSphereError = 0.0068;

}  // namespace

Vec unitVector(const GeoPosition& p) {
    double la = p.lat * M_PI / 180, lo = p.lon * M_PI / 180;
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}

namespace {

struct Chord {
    double operator()(const Vec& a, const Vec& b) const {
        double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
};

double arcNm(const Vec& a, const Vec& b) {
    double c = Chord()(a, b);
    return 2 * std::asin(std::min(1.0, c / 2)) * kEarthRadiusNm;
}

double chordOfNm(double nm) {
    return 2 * std::sin(std::min(M_PI, nm / kEarthRadiusNm) / 2);
}

// Within the leg length: on the sphere when clearly so, else on the ellipsoid.
bool legFits(const GeoPosition& a, const GeoPosition& b, double sphereNm, double limitNm) {
    if (sphereNm <= limitNm * (1 - kSphereError)) return true;
    if (sphereNm > limitNm * (1 + kSphereError)) return false;
    return inverse(a, b).distanceNm <= limitNm;
}

}  // namespace

// The navaids in cells of one degree of latitude by one of longitude, sorted
// into one array by cell (each cell's navaids stand together, in the order
// of their numbers), with only the cells that hold any listed: a search
// looks only at the cells that a circle of the leg length touches, and the
// index is made without a table of every cell of the globe to fill.
struct NavaidIndex::Impl {
    static constexpr int kRows = 180, kColumns = 360;
    // The records in runs (one a letter file), each kept where it was made.
    std::vector<std::vector<datafiles::NavaidRecord>> runs;
    std::vector<const datafiles::NavaidRecord*> records;
    std::vector<GeoPosition> positions;
    std::vector<Vec> vectors;
    std::vector<int> cells;      // the cells that hold navaids, in order
    std::vector<int> cellStart;  // where each of those starts in inCells; then the end
    std::vector<int> inCells;    // navaid numbers, cell by cell

    static int row(double lat) {
        return std::clamp(static_cast<int>(std::floor(lat + 90)), 0, kRows - 1);
    }
    static int column(double lon) {
        int c = static_cast<int>(std::floor(lon + 180));
        return ((c % kColumns) + kColumns) % kColumns;
    }

    // A run of records with their places and points on the sphere.
    void adopt(std::vector<datafiles::NavaidRecord> run, const std::vector<GeoPosition>& places,
               const std::vector<Vec>& points) {
        runs.push_back(std::move(run));  // a moved vector keeps its records where they are
        for (const datafiles::NavaidRecord& r : runs.back()) records.push_back(&r);
        positions.insert(positions.end(), places.begin(), places.end());
        vectors.insert(vectors.end(), points.begin(), points.end());
    }
    void build() {
        std::vector<std::pair<int, int>> keyed(positions.size());  // cell, navaid number
        for (size_t i = 0; i < positions.size(); ++i)
            keyed[i] = {row(positions[i].lat) * kColumns + column(positions[i].lon),
                        static_cast<int>(i)};
        std::sort(keyed.begin(), keyed.end());
        cells.clear();
        cellStart.clear();
        inCells.resize(keyed.size());
        for (size_t j = 0; j < keyed.size(); ++j) {
            if (j == 0 || keyed[j].first != keyed[j - 1].first) {
                cells.push_back(keyed[j].first);
                cellStart.push_back(static_cast<int>(j));
            }
            inCells[j] = keyed[j].second;
        }
        cellStart.push_back(static_cast<int>(keyed.size()));
    }
    // The navaids of the cells of row r from column `from` to column `to`.
    template <typename Visit>
    void inColumns(int r, int from, int to, Visit visit) const {
        auto c = std::lower_bound(cells.begin(), cells.end(), r * kColumns + from);
        for (; c != cells.end() && *c <= r * kColumns + to; ++c) {
            size_t k = static_cast<size_t>(c - cells.begin());
            for (int j = cellStart[k]; j < cellStart[k + 1]; ++j) visit(inCells[j]);
        }
    }
    // Every navaid whose chord to `place` is at most `chord`.
    void search(const Vec& place, double radiusNm, double chord, std::vector<int>& found) const {
        double lat = std::asin(std::clamp(place[2], -1.0, 1.0)) * 180 / M_PI;
        double lon = std::atan2(place[1], place[0]) * 180 / M_PI;
        double dLat = radiusNm / 60 + 0.01;
        int r1 = row(lat - dLat), r2 = row(lat + dLat);
        double widest = std::max(std::fabs(lat - dLat), std::fabs(lat + dLat));
        double cosLat = std::cos(std::min(89.9, widest) * M_PI / 180);
        double dLon = dLat / cosLat;
        int span = dLon >= 180 ? kColumns : static_cast<int>(std::ceil(dLon)) * 2 + 1;
        int c1 = column(lon - dLon);
        int last = c1 + std::min(span, kColumns) - 1;  // past the last column, on from the first
        auto near = [&](int i) {
            if (Chord()(vectors[i], place) <= chord) found.push_back(i);
        };
        for (int r = r1; r <= r2; ++r) {
            inColumns(r, c1, std::min(last, kColumns - 1), near);
            if (last >= kColumns) inColumns(r, 0, last - kColumns, near);
        }
    }
};

NavaidIndex::NavaidIndex() : impl_(new Impl) {}
NavaidIndex::~NavaidIndex() {
    delete impl_;
}
NavaidIndex::NavaidIndex(NavaidIndex&& o) noexcept : impl_(o.impl_) {
    o.impl_ = nullptr;
}
NavaidIndex& NavaidIndex::operator=(NavaidIndex&& o) noexcept {
    std::swap(impl_, o.impl_);
    return *this;
}

NavaidIndex NavaidIndex::fromPoints(std::vector<RoutePoint> points) {
    NavaidIndex index;
    std::vector<datafiles::NavaidRecord> run;
    std::vector<GeoPosition> places;
    std::vector<Vec> vectors;
    for (const RoutePoint& p : points) {
        run.push_back(p.record);
        places.push_back(p.position);
        vectors.push_back(navigate::unitVector(p.position));
    }
    index.impl_->adopt(std::move(run), places, vectors);
    index.impl_->build();
    return index;
}

namespace {

// What one letter file gives the index.
struct LetterNavaids {
    std::vector<datafiles::NavaidRecord> records;
    std::vector<GeoPosition> places;
    std::vector<Vec> vectors;
};

// The navaids of a run of records that a chain may use, added to what the
// letter gave before: the records picked by their first bytes, then only
// those copied and their places read.
void pickNavaids(std::span<const datafiles::NavaidRecord> records, bool vorOnly, bool simulatorOnly,
                 LetterNavaids& out) {
    constexpr size_t kAhead = 8;  // records fetched ahead of the one looked at
    std::vector<uint32_t> picked;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i + kAhead < records.size()) __builtin_prefetch(&records[i + kAhead].navaidType);
        const datafiles::NavaidRecord& r = records[i];
        PointKind kind = kindOfType(r.navaidType.view());
        if (!(isVorKind(kind) || (!vorOnly && kind == PointKind::Ndb))) continue;
        if (simulatorOnly && r.scenery.empty()) continue;
        if (r.latDegrees.empty() || r.lonDegrees.empty()) continue;  // no place given
        picked.push_back(static_cast<uint32_t>(i));
    }
    if (out.records.capacity() == 0) {  // room for most letters' navaids at once
        out.records.reserve(256);
        out.places.reserve(256);
        out.vectors.reserve(256);
    }
    for (uint32_t i : picked) {
        out.records.push_back(records[i]);
        out.places.push_back(datafiles::recordPosition(records[i]));
        out.vectors.push_back(navigate::unitVector(out.places.back()));
    }
}

}  // namespace

NavaidIndex NavaidIndex::fromDatabase(bool vorOnly) {
    bool simulatorOnly = datafiles::liveSettings().simulatorDataOnly != 0;
    std::array<LetterNavaids, 26> letters;
    datafiles::scanAllConcurrently(
        [&](char letter, std::span<const datafiles::NavaidRecord> records) {
            pickNavaids(records, vorOnly, simulatorOnly, letters[letter - 'A']);
        });
    NavaidIndex index;
    Impl& in = *index.impl_;
    size_t total = 0;
    for (const LetterNavaids& l : letters) total += l.records.size();
    in.records.reserve(total);
    in.positions.reserve(total);
    in.vectors.reserve(total);
    in.runs.reserve(letters.size());
    for (LetterNavaids& l : letters) in.adopt(std::move(l.records), l.places, l.vectors);
    in.build();
    return index;
}

size_t NavaidIndex::size() const {
    return impl_->records.size();
}

RoutePoint NavaidIndex::point(size_t i) const {
    RoutePoint p = makePoint(*impl_->records[i]);
    p.fromChain = true;
    return p;
}

const GeoPosition& NavaidIndex::position(size_t i) const {
    return impl_->positions[i];
}

const std::array<double, 3>& NavaidIndex::unitVector(size_t i) const {
    return impl_->vectors[i];
}

void NavaidIndex::within(const GeoPosition& place, double radiusNm, std::vector<int>& found) const {
    within(navigate::unitVector(place), radiusNm, found);
}

void NavaidIndex::within(const Vec& place, double radiusNm, std::vector<int>& found) const {
    found.clear();
    if (impl_->records.empty()) return;
    double radius = radiusNm * (1 + kSphereError);
    impl_->search(place, radius, chordOfNm(radius), found);
}

double sphericalDistanceNm(const GeoPosition& a, const GeoPosition& b) {
    return arcNm(unitVector(a), unitVector(b));
}

namespace {

// A* over the navaids from one chosen point to the next. Returns the
// navaids between them, in order, or false.
bool searchStretch(const RoutePoint& from, const RoutePoint& to, const NavaidIndex& index,
                   double limitNm, std::vector<int>& chain, double& farthestToGoNm, int& farthest) {
    const int n = static_cast<int>(index.size());
    const int start = n, goal = n + 1;  // the two ends beside the navaids
    auto position = [&](int i) -> const GeoPosition& {
        return i == start ? from.position : i == goal ? to.position : index.position(i);
    };
    Vec startVec = unitVector(from.position), goalVec = unitVector(to.position);
    auto vec = [&](int i) -> const Vec& {
        return i == start ? startVec : i == goal ? goalVec : index.unitVector(i);
    };
    auto heuristic = [&](int i) { return arcNm(vec(i), goalVec); };

    std::vector<double> cost(n + 2, std::numeric_limits<double>::infinity());
    std::vector<int> previous(n + 2, -1);
    std::vector<char> closed(n + 2, 0);
    using Entry = std::pair<double, int>;  // estimate, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[start] = 0;
    open.push({heuristic(start), start});
    farthestToGoNm = heuristic(start);
    farthest = start;
    std::vector<int> near;
    while (!open.empty()) {
        auto [estimate, node] = open.top();
        open.pop();
        if (closed[node]) continue;
        closed[node] = 1;
        if (node == goal) break;
        const GeoPosition& here = position(node);
        double toGo = estimate - cost[node];
        if (toGo < farthestToGoNm) {
            farthestToGoNm = toGo;
            farthest = node;
        }
        auto relax = [&](int next, double legNm) {
            if (closed[next]) return;
            double c = cost[node] + legNm + kLegPenaltyNm;
            if (c < cost[next]) {
                cost[next] = c;
                previous[next] = node;
                open.push({c + heuristic(next), next});
            }
        };
        const Vec& hereVec = vec(node);
        double toGoal = arcNm(hereVec, goalVec);
        if (legFits(here, to.position, toGoal, limitNm)) relax(goal, toGoal);
        index.within(hereVec, limitNm, near);
        for (int i : near) {
            if (i == node || closed[i]) continue;
            double d = arcNm(hereVec, index.unitVector(i));
            if (legFits(here, index.position(i), d, limitNm)) relax(i, d);
        }
    }
    if (!closed[goal]) return false;
    chain.clear();
    for (int v = previous[goal]; v != start && v >= 0; v = previous[v]) chain.push_back(v);
    std::reverse(chain.begin(), chain.end());
    return true;
}

std::string oneDecimal(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.0f", v);
    return s;
}

}  // namespace

Route directRoute(const Route& chosen) {
    return chosen;
}

ChainResult findChain(const Route& chosen, const NavaidIndex& index, double limitNm) {
    ChainResult result;
    if (chosen.size() < 2) return result;
    result.route.push_back(chosen.front());
    for (size_t k = 1; k < chosen.size(); ++k) {
        std::vector<int> chain;
        double toGo;
        int farthest;
        if (!searchStretch(chosen[k - 1], chosen[k], index, limitNm, chain, toGo, farthest)) {
            RoutePoint last = farthest >= static_cast<int>(index.size())
                                  ? chosen[k - 1]
                                  : index.point(static_cast<size_t>(farthest));
            result.route.clear();
            result.message = "No chain of navaids joins " + chosen[k - 1].ident + " and " +
                             chosen[k].ident + " with legs of at most " + oneDecimal(limitNm) +
                             " NM: it ends at " + last.ident + " " + last.name + ", " +
                             oneDecimal(toGo) + " NM short of " + chosen[k].ident + ".";
            return result;
        }
        for (int i : chain) result.route.push_back(index.point(static_cast<size_t>(i)));
        result.route.push_back(chosen[k]);
    }
    result.found = true;
    return result;
}

}  // namespace navigate
