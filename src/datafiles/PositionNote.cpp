#include "datafiles/PositionNote.h"

#include <cmath>
#include <cstdio>

#include "datafiles/TextNumber.h"

namespace datafiles {
namespace {

// Whole degrees and tenths of minutes of an angle's magnitude, rounded.
void degreesTenths(double angle, long& degrees, long& tenths) {
    long all = std::lround(std::fabs(angle) * 600.0);
    degrees = all / 600;
    tenths = all % 600;
}

bool digits(std::string_view s, size_t at, size_t n, long& value) {
    if (at + n > s.size()) return false;
    value = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// "DD MM.M" (latitude, 2 degree digits) or "DDD MM.M" at `at`.
bool angle(std::string_view s, size_t at, size_t degreeDigits, double& value) {
    long d, m, t;
    if (!digits(s, at, degreeDigits, d)) return false;
    at += degreeDigits;
    if (at >= s.size() || s[at] != ' ') return false;
    if (!digits(s, at + 1, 2, m) || at + 3 >= s.size() || s[at + 3] != '.' ||
        !digits(s, at + 4, 1, t))
        return false;
    if (m >= 60) return false;
    value = static_cast<double>(d) + (static_cast<double>(m) + t / 10.0) / 60.0;
    return true;
}

}  // namespace

std::string positionNoteText(double lat, double lon) {
    long latD, latT, lonD, lonT;
    degreesTenths(lat, latD, latT);
    degreesTenths(lon, lonD, lonT);
    char text[64];
    std::snprintf(text, sizeof text, "%c%02ld %02ld.%ld %c%03ld %02ld.%ld", lat < 0 ? 'S' : 'N',
                  latD, latT / 10, latT % 10, lon < 0 ? 'W' : 'E', lonD, lonT / 10, lonT % 10);
    return text;
}

std::optional<GeoPosition> readPositionNote(std::string_view s) {
    // N51 28.7 W000 27.3
    // 0123456789012345678
    if (s.size() < 18) return std::nullopt;
    if (s.size() > 18 && s[18] != ' ') return std::nullopt;
    if ((s[0] != 'N' && s[0] != 'S') || s[8] != ' ' || (s[9] != 'E' && s[9] != 'W'))
        return std::nullopt;
    GeoPosition p;
    if (!angle(s, 1, 2, p.lat) || !angle(s, 10, 3, p.lon)) return std::nullopt;
    if (p.lat > 90 || p.lon > 180) return std::nullopt;
    if (s[0] == 'S') p.lat = -p.lat;
    if (s[9] == 'W') p.lon = -p.lon;
    return p;
}

bool hasPositionNote(const NavaidRecord& record) {
    return readPositionNote(record.comments.view()).has_value();
}

GeoPosition recordPosition(const NavaidRecord& r) {
    long latDeg = textToInt16(r.latDegrees.view()), latMin = textToInt16(r.latMinutes.view());
    long lonDeg = textToInt16(withoutFirstBlank(r.lonDegrees.view()));
    long lonMin = textToInt16(r.lonMinutes.view());
    GeoPosition fields{latDeg + latMin / 60.0, lonDeg + lonMin / 60.0};
    std::optional<GeoPosition> note = readPositionNote(r.comments.view());
    if (!note) return {fields.lat, -fields.lon};
    auto sameMinutes = [](double noted, long deg, long min) {
        // The fields were rounded from the exact place, the note to tenths:
        // they agree within half a minute and its tenth.
        return std::fabs(std::fabs(noted) * 60.0 - static_cast<double>(deg * 60 + min)) <= 0.55;
    };
    if (sameMinutes(note->lat, latDeg, latMin) && sameMinutes(note->lon, lonDeg, lonMin))
        return *note;
    return {note->lat < 0 ? -fields.lat : fields.lat, note->lon < 0 ? -fields.lon : fields.lon};
}

}  // namespace datafiles
