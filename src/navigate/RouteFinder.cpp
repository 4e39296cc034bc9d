#include "navigate/RouteFinder.h"

#include <GeographicLib/NearestNeighbor.hpp>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <queue>

#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"

namespace navigate {
namespace {

constexpr double kEarthRadiusNm = 6371008.8 / kMetresPerNauticalMile;  // mean radius
// Each leg costs this much more than its length, so that of chains equally
// short the one with fewer navaids (fewer frequencies to set) wins.
constexpr double kLegPenaltyNm = 0.05;
// The sphere and the ellipsoid differ by less than this share of a
// distance; legs within it of the limit are measured on the ellipsoid.
constexpr double kSphereError = 0.0068;

using Vec = std::array<double, 3>;

Vec unitVector(const GeoPosition& p) {
    double la = p.lat * M_PI / 180, lo = p.lon * M_PI / 180;
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}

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

struct NavaidIndex::Impl {
    std::vector<RoutePoint> points;
    std::vector<Vec> vectors;
    GeographicLib::NearestNeighbor<double, Vec, Chord> tree;

    void build() {
        vectors.clear();
        vectors.reserve(points.size());
        for (const auto& p : points) vectors.push_back(unitVector(p.position));
        tree.Initialize(vectors, Chord());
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
    index.impl_->points = std::move(points);
    index.impl_->build();
    return index;
}

NavaidIndex NavaidIndex::fromDatabase(bool vorOnly) {
    bool simulatorOnly = datafiles::liveSettings().simulatorDataOnly != 0;
    std::vector<RoutePoint> points;
    datafiles::scanAll([&](char, uint32_t, const datafiles::NavaidRecord& r) {
        PointKind kind = kindOfType(r.navaidType.view());
        if (!(isVorKind(kind) || (!vorOnly && kind == PointKind::Ndb))) return;
        if (simulatorOnly && r.scenery.empty()) return;
        if (r.latDegrees.empty() || r.lonDegrees.empty()) return;  // no place given
        points.push_back(makePoint(r));
        points.back().fromChain = true;
    });
    return fromPoints(std::move(points));
}

size_t NavaidIndex::size() const {
    return impl_->points.size();
}

const RoutePoint& NavaidIndex::point(size_t i) const {
    return impl_->points[i];
}

void NavaidIndex::within(const GeoPosition& place, double radiusNm, std::vector<int>& found) const {
    found.clear();
    if (impl_->points.empty()) return;
    impl_->tree.Search(impl_->vectors, Chord(), unitVector(place), found,
                       static_cast<int>(impl_->points.size()),
                       chordOfNm(radiusNm * (1 + kSphereError)));
}

double sphericalDistanceNm(const GeoPosition& a, const GeoPosition& b) {
    return arcNm(unitVector(a), unitVector(b));
}

namespace {

// A* over the navaids from one chosen point to the next. Returns the
// navaids between them, in order, or false.
bool searchStretch(const RoutePoint& from, const RoutePoint& to, const NavaidIndex& index,
                   double limitNm, std::vector<int>& chain, double& farthestToGoNm,
                   int& farthest) {
    const int n = static_cast<int>(index.size());
    const int start = n, goal = n + 1;  // the two ends beside the navaids
    auto position = [&](int i) -> const GeoPosition& {
        return i == start ? from.position : i == goal ? to.position : index.point(i).position;
    };
    Vec goalVec = unitVector(to.position);
    auto heuristic = [&](int i) { return arcNm(unitVector(position(i)), goalVec); };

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
        double toGoal = arcNm(unitVector(here), goalVec);
        if (legFits(here, to.position, toGoal, limitNm)) relax(goal, toGoal);
        index.within(here, limitNm, near);
        Vec hereVec = unitVector(here);
        for (int i : near) {
            if (i == node || closed[i]) continue;
            const GeoPosition& there = index.point(i).position;
            double d = arcNm(hereVec, unitVector(there));
            if (legFits(here, there, d, limitNm)) relax(i, d);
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
            const RoutePoint& last = farthest >= static_cast<int>(index.size())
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
