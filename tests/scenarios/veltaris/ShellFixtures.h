#pragma once
// What the shell's scenarios share: aircraft records to start from, and
// the pointer limits and input fields of a dump.

#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"
#include "datafiles/AircraftRecord.h"
#include "kit/Font.h"

namespace scenario {

struct Mode {
    const char* name;
    int maxX, maxY;
    const kit::BitmapFont* (*font)();
};
inline const Mode kVga{"vga", 639, 479, kit::LargeFont};
inline const Mode kCga{"cga", 319, 199, kit::SmallFont};

inline datafiles::AircraftRecord aircraft(const std::string& nNumber, const std::string& type) {
    datafiles::AircraftRecord r{};
    r.nNumber = nNumber;
    r.typeName = type;
    r.speedsInKnots = 1;
    r.armUnits[0] = 1;
    return r;
}

inline std::string bytesOf(const std::vector<datafiles::AircraftRecord>& records) {
    std::string out(records.size() * sizeof(datafiles::AircraftRecord), '\0');
    if (!records.empty()) std::memcpy(out.data(), records.data(), out.size());
    return out;
}

// The "field X1 Y1 X2 Y2 TEXT" lines of a dump, in order.
struct Field {
    int x1, y1, x2, y2;
    std::string text;
    std::string clickAt() const {
        return "click " + std::to_string((x1 + x2) / 2) + " " + std::to_string((y1 + y2) / 2);
    }
};
inline std::vector<Field> fieldsOf(const Dump& d) {
    std::vector<Field> out;
    for (const std::string& line : d.lines) {
        std::istringstream w(line);
        std::string kind;
        w >> kind;
        if (kind != "field") continue;
        Field f{};
        w >> f.x1 >> f.y1 >> f.x2 >> f.y2;
        f.text = scenario::unquote(line);
        out.push_back(f);
    }
    return out;
}

inline std::array<int, 4> limitsOf(const Dump& d) {
    for (const std::string& line : d.lines) {
        if (line.rfind("mouse ", 0) != 0) continue;
        std::istringstream w(line);
        std::string word, limits;
        int x, y;
        std::array<int, 4> r{};
        w >> word >> x >> y >> limits >> r[0] >> r[1] >> r[2] >> r[3];
        return r;
    }
    return {};
}

inline std::array<int, 4> rectOf(const scenario::Frame& f) {
    return {f.x1, f.y1, f.x2, f.y2};
}

}  // namespace scenario
