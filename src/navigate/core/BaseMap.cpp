#include "navigate/core/BaseMap.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/OwnFiles.h"

namespace navigate {
namespace {

constexpr char kMagic[] = "VELTMAP1";
constexpr size_t kMagicSize = 8;
constexpr int32_t kMaxLon = 180 * BaseMap::kUnitsPerDegree;
constexpr int32_t kMaxLat = 90 * BaseMap::kUnitsPerDegree;

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    size_t offset() const { return at_; }
    size_t size() const { return bytes_.size(); }
    bool u8(uint8_t& v) {
        if (at_ >= bytes_.size()) return false;
        v = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    bool u32(uint32_t& v) {
        if (bytes_.size() - at_ < 4) return false;
        v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes_[at_ + i]);
        at_ += 4;
        return true;
    }
    bool i32(int32_t& v) {
        uint32_t u;
        if (!u32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b;
            if (!u8(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool zigzag(int64_t& v) {
        uint64_t u;
        if (!varint(u)) return false;
        v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
        return true;
    }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putVarint(std::string& out, uint64_t v) {
    do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        out += static_cast<char>(v ? b | 0x80 : b);
    } while (v);
}
void putZigzag(std::string& out, int64_t v) {
    putVarint(out, v >= 0 ? static_cast<uint64_t>(v) * 2 : static_cast<uint64_t>(-v) * 2 - 1);
}

// Offsets are counted after the magic word.
bool fail(std::string& problem, const std::string& what, size_t offset) {
    problem = what + " at byte " + std::to_string(offset + kMagicSize);
    return false;
}

bool readShape(Reader& in, BaseMap& map, MapShape& shape, bool closed, std::string& problem) {
    size_t start = in.offset();
    if (!in.i32(shape.west) || !in.i32(shape.south) || !in.i32(shape.east) || !in.i32(shape.north))
        return fail(problem, "the map ends inside a shape", start);
    if (shape.west > shape.east || shape.south > shape.north || shape.west < -kMaxLon ||
        shape.east > kMaxLon || shape.south < -kMaxLat || shape.north > kMaxLat)
        return fail(problem, "a shape's box is out of range", start);
    uint64_t ringCount;
    if (!in.varint(ringCount) || ringCount == 0 || ringCount > 1000000)
        return fail(problem, "a shape has no rings", start);
    shape.firstRing = static_cast<uint32_t>(map.rings.size());
    shape.ringCount = static_cast<uint32_t>(ringCount);
    for (uint64_t r = 0; r < ringCount; ++r) {
        uint64_t count;
        size_t ringStart = in.offset();
        if (!in.varint(count) || count < (closed ? 3u : 2u) || count > 10000000)
            return fail(problem, "a ring has too few points", ringStart);
        map.rings.push_back(
            {static_cast<uint32_t>(map.points.size()), static_cast<uint32_t>(count)});
        int64_t lon = 0, lat = 0;
        for (uint64_t p = 0; p < count; ++p) {
            int64_t dlon, dlat;
            if (!in.zigzag(dlon) || !in.zigzag(dlat))
                return fail(problem, "the map ends inside a ring", ringStart);
            lon += dlon;
            lat += dlat;
            // Points stay within the shape's box, so a box test is a test
            // of the shape.
            if (lon < shape.west || lon > shape.east || lat < shape.south || lat > shape.north)
                return fail(problem, "a point lies outside its shape's box", in.offset());
            map.points.push_back({static_cast<int32_t>(lon), static_cast<int32_t>(lat)});
        }
    }
    return true;
}

}  // namespace

const MapLayerData* BaseMap::layer(MapLayer kind, MapDetail detail) const {
    const MapLayerData* other = nullptr;
    for (const MapLayerData& l : layers) {
        if (l.kind != kind) continue;
        if (l.detail == detail) return &l;
        other = &l;
    }
    return other;
}

bool parseBaseMap(std::string_view bytes, BaseMap& map, std::string& problem) {
    map = BaseMap();
    if (bytes.size() < kMagicSize || bytes.substr(0, kMagicSize) != kMagic) {
        problem = "not a VELTARIS map file";
        return false;
    }
    Reader in(bytes.substr(kMagicSize));
    uint32_t units, layerCount;
    if (!in.u32(units) || units != BaseMap::kUnitsPerDegree)
        return fail(problem, "the map's unit is not 1/10000 degree", 0);
    if (!in.u32(layerCount) || layerCount > 64)
        return fail(problem, "the map's layer count is wrong", 4);
    BaseMap read;
    // Two bytes a point at the least: room for them all at once.
    read.points.reserve(in.size() / 4);
    for (uint32_t l = 0; l < layerCount; ++l) {
        size_t start = in.offset();
        uint8_t kind, detail, pad;
        uint32_t shapes, length;
        if (!in.u8(kind) || !in.u8(detail) || !in.u8(pad) || !in.u8(pad) || !in.u32(shapes) ||
            !in.u32(length))
            return fail(problem, "the map ends inside a layer's header", start);
        if (kind < 1 || kind > 4 || detail > 1)
            return fail(problem, "a layer of an unknown kind", start);
        if (length > in.size() - in.offset())
            return fail(problem, "a layer is longer than the file", start);
        size_t end = in.offset() + length;
        MapLayerData layer;
        layer.kind = static_cast<MapLayer>(kind);
        layer.detail = static_cast<MapDetail>(detail);
        bool closed = layer.kind == MapLayer::Land || layer.kind == MapLayer::Water;
        if (shapes > length) return fail(problem, "a layer holds more shapes than bytes", start);
        layer.shapes.resize(shapes);
        for (MapShape& s : layer.shapes) {
            if (!readShape(in, read, s, closed, problem)) return false;
            if (in.offset() > end) return fail(problem, "a shape runs past its layer", start);
        }
        if (in.offset() != end) return fail(problem, "a layer's length is wrong", start);
        read.layers.push_back(std::move(layer));
    }
    if (in.offset() != in.size()) return fail(problem, "bytes follow the last layer", in.offset());
    indexBaseMap(read);
    map = std::move(read);
    return true;
}

void indexBaseMap(BaseMap& map) {
    map.chunks.clear();
    for (MapRing& ring : map.rings) {
        ring.firstChunk = static_cast<uint32_t>(map.chunks.size());
        for (uint32_t start = 0; start < ring.pointCount; start += kMapChunk) {
            MapBox b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
            uint32_t end = std::min(start + kMapChunk, ring.pointCount);
            for (uint32_t i = start; i < end; ++i) {
                const MapPoint& p = map.points[ring.firstPoint + i];
                b.west = std::min(b.west, p.lon);
                b.east = std::max(b.east, p.lon);
                b.south = std::min(b.south, p.lat);
                b.north = std::max(b.north, p.lat);
            }
            map.chunks.push_back(b);
        }
    }
}

std::string encodeBaseMap(const BaseMap& map) {
    std::string out(kMagic, kMagicSize);
    putU32(out, BaseMap::kUnitsPerDegree);
    putU32(out, static_cast<uint32_t>(map.layers.size()));
    for (const MapLayerData& layer : map.layers) {
        std::string body;
        for (const MapShape& s : layer.shapes) {
            putU32(body, static_cast<uint32_t>(s.west));
            putU32(body, static_cast<uint32_t>(s.south));
            putU32(body, static_cast<uint32_t>(s.east));
            putU32(body, static_cast<uint32_t>(s.north));
            putVarint(body, s.ringCount);
            for (uint32_t r = 0; r < s.ringCount; ++r) {
                const MapRing& ring = map.rings[s.firstRing + r];
                putVarint(body, ring.pointCount);
                int64_t lon = 0, lat = 0;
                for (uint32_t p = 0; p < ring.pointCount; ++p) {
                    const MapPoint& pt = map.points[ring.firstPoint + p];
                    putZigzag(body, pt.lon - lon);
                    putZigzag(body, pt.lat - lat);
                    lon = pt.lon;
                    lat = pt.lat;
                }
            }
        }
        out += static_cast<char>(layer.kind);
        out += static_cast<char>(layer.detail);
        out += std::string(2, '\0');
        putU32(out, static_cast<uint32_t>(layer.shapes.size()));
        putU32(out, static_cast<uint32_t>(body.size()));
        out += body;
    }
    return out;
}

const BaseMap& installedBaseMap() {
    static const BaseMap map = [] {
        BaseMap m;
        std::string folder = dos::programDataDirectory();
        if (folder.empty()) return m;
        std::string name = folder + "/" + kBaseMapFileName;
        if (!dos::existsAsSpelled(name)) return m;
        dos::File file = dos::File::open(name, dos::File::Mode::Read);
        std::string bytes(file.size(), '\0');
        file.read(bytes.data(), bytes.size());
        std::string problem;
        parseBaseMap(bytes, m, problem);
        return m;
    }();
    return map;
}

}  // namespace navigate

namespace navigate {

MapDetail detailFor(const MapView& view) {
    return view.pixelsPerNm >= 1 ? MapDetail::Fine : MapDetail::Coarse;
}

bool alongDataEdge(const MapPoint& a, const MapPoint& b) {
    constexpr int32_t kEdgeLon = 180 * BaseMap::kUnitsPerDegree - 10;
    constexpr int32_t kEdgeLat = -89 * BaseMap::kUnitsPerDegree;
    if (a.lon == b.lon && std::abs(a.lon) >= kEdgeLon) return true;
    return a.lat <= kEdgeLat && b.lat <= kEdgeLat;
}

}  // namespace navigate
