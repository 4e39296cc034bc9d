/*
 * Turns another program's flight plan into a saved route in three stages: read and parse the text,
 * match the points to the database, save. The file's extension picks one of four parsers, and all
 * of them fill the same Parse object with points in flying order or leave one message and no
 * points. Matching then scans the letter files once for all points together and builds a record
 * for each point that found no partner. Settings are loaded before the first import of a
 * command-line run. A failure at any stage comes back as a result with ok false and a message,
 * which runImports prints before going on to the next file.
 */
#include "navigate/outputs/FlightPlanImport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "datafiles/LetterFiles.h"
#include "datafiles/PositionNote.h"
#include "datafiles/Settings.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "navigate/core/RouteFinder.h"
#include "navigate/outputs/Exports.h"

namespace navigate {
namespace {

std::string upper(std::string_view s) {
    return dos::upperCase(s);
}

std::string trimmed(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

// Empty text is refused too, so a GPX point without a name does not pass as having an identifier.
bool upperAlnum(std::string_view s) {
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return !s.empty();
}

// A whole decimal number, nothing else.
bool number(std::string_view text, double& value) {
    std::string t = trimmed(text);
    // The character check comes before strtod because strtod would also take "inf", "nan" and
    // hexadecimal, none of which belongs in a plan.
    if (t.empty() || t.find_first_not_of("0123456789.+-eE") != std::string::npos) return false;
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    // The end pointer must reach the terminator, so "12-5" fails where strtod stops at the minus.
    // An overflow such as "1e999" comes back as infinity and fails the finite test.
    return end && *end == 0 && std::isfinite(value);
}

// What the four parsers share: the file's name for messages and the result being built. fail()
// always returns false, so a parser can leave with "return p.fail(...)", and it drops the points
// gathered so far so that a failed plan never carries half a route.
struct Parse {
    std::string file;
    PlanFile out;
    bool fail(const std::string& where, const std::string& what) {
        out.ok = false;
        out.points.clear();
        out.message = file + (where.empty() ? "" : ", " + where) + ": " + what;
        return false;
    }
    // `where` names the line or element, made only for a message (finding
    // an element's line takes a pass over the text).
    template <typename Where>
    bool position(const Where& where, double lat, double lon, PlanPoint& p) {
        // Each range is tested as "not inside", so a NaN, for which every comparison is false, is
        // refused as well. The limits themselves, 90 and 180, are allowed.
        if (!(lat >= -90 && lat <= 90) || !(lon >= -180 && lon <= 180))
            return fail(where(), "the position " + std::to_string(lat) + ", " +
                                     std::to_string(lon) + " is out of range.");
        p.position = {lat, lon};
        return true;
    }
};

// Other comes back in two senses that only `known` tells apart. For "INTERSECTION" or "USER" it is
// a definite kind that the database record must share; for a word not listed here `known` is false
// and a record of any kind may match.
PointKind kindOfText(std::string_view text, bool& known) {
    std::string t = upper(trimmed(text));
    known = true;
    if (t == "AIRPORT") return PointKind::Airport;
    if (t == "VOR") return PointKind::Vor;
    if (t == "VOR-DME" || t == "VORDME") return PointKind::VorDme;
    if (t == "VORTAC") return PointKind::Vortac;
    if (t == "NDB") return PointKind::Ndb;
    if (t == "USER" || t == "USER WAYPOINT" || t == "POINT" || t == "INTERSECTION" || t == "INT" ||
        t == "INT-VRP")
        return PointKind::Other;
    known = false;
    return PointKind::Other;
}

// ---- X-Plane 1100 ----

bool parseFms(Parse& p, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    bool header = false, version = false;
    while (std::getline(in, line)) {
        ++n;
        std::string t = trimmed(line);
        // The first line is only noted here and judged with the second, so a file of one line gets
        // the "too short" message after the loop.
        if (n == 1) {
            header = t == "I" || t == "A";
            continue;
        }
        if (n == 2) {
            version = t.rfind("1100", 0) == 0 && upper(t).find("VERSION") != std::string::npos;
            if (!header || !version)
                return p.fail("line " + std::to_string(header ? 2 : 1),
                              "not an X-Plane 1100 flight plan (it starts with \"I\" and "
                              "\"1100 Version\").");
            continue;
        }
        if (t.empty()) continue;
        std::istringstream fields(t);
        std::string type;
        fields >> type;
        // Waypoint lines start with a numeric type code. Everything else below the header, such as
        // a cycle or departure line, starts with a word and is passed over.
        if (type.find_first_not_of("0123456789") != std::string::npos) continue;  // a keyword
        auto where = [n] { return "line " + std::to_string(n); };
        std::string ident, via, alt, lat, lon;
        // Split at white space, as in "1 KJFK ADEP 0 40.64 -73.78". A missing field leaves lon
        // empty, which the next test catches. The altitude must be a number but is not kept, and
        // fields after the longitude are ignored.
        fields >> ident >> via >> alt >> lat >> lon;
        double latV, lonV, altV;
        if (lon.empty() || !number(alt, altV) || !number(lat, latV) || !number(lon, lonV))
            return p.fail(where(),
                          "a waypoint is type, identifier, via, altitude, latitude and "
                          "longitude.");
        PlanPoint point;
        point.ident = upper(ident);
        // Codes longer than four digits become 0, and so Other, which keeps atoi away from values
        // too large for an int.
        int code = type.size() <= 4 ? std::atoi(type.c_str()) : 0;
        point.kindKnown = true;
        // Codes without a case here still count as a known kind, so such a point matches only
        // database records of kind Other.
        point.kind = code == 1   ? PointKind::Airport
                     : code == 2 ? PointKind::Ndb
                     : code == 3 ? PointKind::Vor
                                 : PointKind::Other;
        if (!p.position(where, latV, lonV, point)) return false;
        p.out.points.push_back(point);
    }
    if (n < 2) return p.fail("", "not an X-Plane 1100 flight plan (it is too short).");
    return true;
}

// ---- XML ----

int lineOf(const std::string& text, ptrdiff_t offset) {
    // pugixml gives a negative offset when it has none for a node. The 0 returned then makes
    // elementAt leave the line out of its text.
    if (offset < 0) return 0;
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::string elementAt(const std::string& text, pugi::xml_node node, const char* name, int index) {
    std::string s = std::string(name) + " " + std::to_string(index);
    int line = lineOf(text, node.offset_debug());
    if (line > 0) s += " (line " + std::to_string(line) + ")";
    return s;
}

// The document belongs to the caller, whose nodes stay valid only as long as it lives. load_buffer
// parses a copy, so `text` stays unchanged and offsets can still be turned into line numbers.
bool loadXml(Parse& p, const std::string& text, pugi::xml_document& doc, const char* root,
             const char* what) {
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r)
        return p.fail("line " + std::to_string(lineOf(text, r.offset)),
                      std::string("not XML (") + r.description() + ").");
    if (!doc.child(root))
        return p.fail("", std::string("not ") + what + " (no " + root + " element).");
    return true;
}

// "N51° 28' 12.00"" or "W0° 27' 42.00"": a hemisphere and three numbers.
bool worldAngle(std::string_view text, char positive, char negative, double& value) {
    // For N51° 28' 12.00" the parts are 51, 28 and 12, giving 51 + 28/60 + 12/3600 = 51.47. The
    // sign comes from the hemisphere letter alone: W0° 27' 42.00" gives about -0.4617.
    std::string t = trimmed(text);
    if (t.empty()) return false;
    char h = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    if (h != positive && h != negative) return false;
    double parts[3] = {0, 0, 0};
    int got = 0;
    size_t i = 1;
    while (i < t.size() && got < 3) {
        // Whatever stands between the numbers is skipped byte by byte, so the degree sign may be
        // in any encoding, or absent.
        while (i < t.size() && !(std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.'))
            ++i;
        size_t start = i;
        while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) ++i;
        // No digits are left, only a closing mark such as the seconds quote. Parts not found stay
        // 0, so "N51" reads as 51 degrees.
        if (i == start) break;
        if (!number(t.substr(start, i - start), parts[got])) return false;
        ++got;
    }
    if (got == 0 || parts[1] >= 60 || parts[2] >= 60) return false;
    value = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (h == negative) value = -value;
    return true;
}

bool worldPosition(std::string_view text, double& lat, double& lon) {
    std::string t(text);
    // The text is latitude, longitude and usually an altitude, parted by commas. The second comma
    // is optional, and what follows it is not read.
    size_t a = t.find(','), b = a == std::string::npos ? a : t.find(',', a + 1);
    if (a == std::string::npos) return false;
    return worldAngle(t.substr(0, a), 'N', 'S', lat) &&
           worldAngle(t.substr(a + 1, b == std::string::npos ? b : b - a - 1), 'E', 'W', lon);
}

bool parsePln(Parse& p, const std::string& text) {
    pugi::xml_document doc;
    if (!loadXml(p, text, doc, "SimBase.Document", "a Flight Simulator flight plan")) return false;
    pugi::xml_node plan = doc.child("SimBase.Document").child("FlightPlan.FlightPlan");
    if (!plan) return p.fail("", "not a Flight Simulator flight plan (no FlightPlan.FlightPlan).");
    int index = 0;
    for (pugi::xml_node w : plan.children("ATCWaypoint")) {
        ++index;
        auto where = [&] { return elementAt(text, w, "ATCWaypoint", index); };
        PlanPoint point;
        std::string icao = trimmed(w.child("ICAO").child_value("ICAOIdent"));
        // The ICAO identifier goes first; the id attribute serves only when that is missing or
        // blank. Both may be empty, and the point is then kept without an identifier.
        point.ident = upper(icao.empty() ? trimmed(w.attribute("id").value()) : icao);
        point.kind = kindOfText(w.child_value("ATCWaypointType"), point.kindKnown);
        double lat, lon;
        if (!worldPosition(w.child_value("WorldPosition"), lat, lon))
            return p.fail(where(), "the WorldPosition \"" +
                                       trimmed(w.child_value("WorldPosition")) +
                                       "\" cannot be read.");
        if (!p.position(where, lat, lon, point)) return false;
        p.out.points.push_back(point);
    }
    return true;
}

// Works in two passes, because route points hold no position, only a reference to the waypoint
// table. The first pass files each waypoint under identifier, type and country; the second walks
// the route in order and copies the entries, so a waypoint flown over twice appears twice.
bool parseFpl(Parse& p, const std::string& text) {
    pugi::xml_document doc;
    if (!loadXml(p, text, doc, "flight-plan", "a Garmin flight plan")) return false;
    pugi::xml_node fp = doc.child("flight-plan");
    std::map<std::string, PlanPoint> table;
    int index = 0;
    for (pugi::xml_node w : fp.child("waypoint-table").children("waypoint")) {
        ++index;
        auto where = [&] { return elementAt(text, w, "waypoint", index); };
        PlanPoint point;
        point.ident = upper(trimmed(w.child_value("identifier")));
        std::string type = trimmed(w.child_value("type"));
        point.kind = kindOfText(type, point.kindKnown);
        point.name = trimmed(w.child_value("comment"));
        double lat, lon;
        if (point.ident.empty()) return p.fail(where(), "a waypoint has no identifier.");
        if (!number(w.child_value("lat"), lat) || !number(w.child_value("lon"), lon))
            return p.fail(where(), "a waypoint needs lat and lon in degrees.");
        if (!p.position(where, lat, lon, point)) return false;
        // The key looks like "JFK/VOR/K6", in upper case on both sides. The type and country keep
        // apart waypoints that share an identifier; for two entries with the same key the later
        // one stands.
        table[point.ident + "/" + upper(type) + "/" +
              upper(trimmed(w.child_value("country-code")))] = point;
    }
    index = 0;
    for (pugi::xml_node r : fp.child("route").children("route-point")) {
        ++index;
        auto where = [&] { return elementAt(text, r, "route-point", index); };
        std::string key = upper(trimmed(r.child_value("waypoint-identifier"))) + "/" +
                          upper(trimmed(r.child_value("waypoint-type"))) + "/" +
                          upper(trimmed(r.child_value("waypoint-country-code")));
        auto found = table.find(key);
        if (found == table.end())
            return p.fail(where(), "the waypoint " + trimmed(r.child_value("waypoint-identifier")) +
                                       " is not in the waypoint table.");
        p.out.points.push_back(found->second);
    }
    return true;
}

bool parseGpx(Parse& p, const std::string& text) {
    pugi::xml_document doc;
    if (!loadXml(p, text, doc, "gpx", "a GPX file")) return false;
    pugi::xml_node gpx = doc.child("gpx");
    // The first route with points, else the points of the first track.
    std::vector<pugi::xml_node> nodes;
    const char* name = "rtept";
    for (pugi::xml_node rte : gpx.children("rte")) {
        for (pugi::xml_node pt : rte.children("rtept")) nodes.push_back(pt);
        if (!nodes.empty()) break;
    }
    // Tracks count only when no route had a point. All segments of the chosen track are joined in
    // file order.
    if (nodes.empty()) {
        name = "trkpt";
        for (pugi::xml_node trk : gpx.children("trk")) {
            for (pugi::xml_node seg : trk.children("trkseg"))
                for (pugi::xml_node pt : seg.children("trkpt")) nodes.push_back(pt);
            if (!nodes.empty()) break;
        }
    }
    int index = 0;
    for (pugi::xml_node pt : nodes) {
        ++index;
        auto where = [&] { return elementAt(text, pt, name, index); };
        PlanPoint point;
        std::string ident = upper(trimmed(pt.child_value("name")));
        // A GPX name is free text. "KJFK" can be looked up as an identifier, while "Lunch stop"
        // has a space and leaves ident empty, so it only serves as the point's name below.
        if (upperAlnum(ident) && ident.size() <= 12) point.ident = ident;
        point.name = trimmed(pt.child_value("desc"));
        if (point.name.empty()) point.name = trimmed(pt.child_value("name"));
        point.kind = kindOfText(pt.child_value("type"), point.kindKnown);
        // The symbol is a second hint, asked only when the type element did not settle the kind.
        if (!point.kindKnown && upper(trimmed(pt.child_value("sym"))) == "AIRPORT") {
            point.kind = PointKind::Airport;
            point.kindKnown = true;
        }
        double lat, lon;
        if (!number(pt.attribute("lat").value(), lat) || !number(pt.attribute("lon").value(), lon))
            return p.fail(where(), std::string("a ") + name + " needs lat and lon in degrees.");
        if (!p.position(where, lat, lon, point)) return false;
        p.out.points.push_back(point);
    }
    return true;
}

// VOR kinds match one another because a file may be less exact than the database: code 3 of an
// .fms file is read as a plain VOR, whatever the station's record says.
bool compatible(const PlanPoint& want, PointKind have) {
    if (!want.kindKnown) return true;
    if (isVorKind(want.kind) && isVorKind(have)) return true;
    return want.kind == have;
}

}  // namespace

PlanFile parseFlightPlan(std::string_view fileName, const std::string& text) {
    Parse p;
    p.file = std::string(fileName);
    p.out.ok = true;
    bool ok = false;
    switch (exportFormatOf(fileName)) {
        case ExportFormat::Fms:
            ok = parseFms(p, text);
            break;
        case ExportFormat::Pln:
            ok = parsePln(p, text);
            break;
        case ExportFormat::Fpl:
            ok = parseFpl(p, text);
            break;
        case ExportFormat::Gpx:
            ok = parseGpx(p, text);
            break;
        case ExportFormat::Unknown:
            p.fail("", "a flight plan to import ends in .fms, .pln, .fpl or .gpx.");
            return p.out;
    }
    if (!ok) return p.out;
    // Parsing can succeed with too few points, for example from a plan without waypoints; fail()
    // then turns the result into a refusal.
    if (p.out.points.size() < 2) {
        p.fail("", p.out.points.empty()
                       ? "the file holds no points."
                       : "the file holds one point: a route needs a departure and a destination.");
        return p.out;
    }
    return p.out;
}

PlanFile readFlightPlan(std::string_view fileName) {
    std::string name(fileName);
    if (!dos::fileExists(name) || dos::directoryExists(name)) {
        PlanFile f;
        f.message = name + " was not found.";
        return f;
    }
    dos::File file = dos::File::open(name, dos::File::Mode::Read);
    // A flight plan is small; a file far larger is no flight plan.
    constexpr uint64_t kLargest = 16u << 20;
    // Tested before the text is allocated, so a huge file costs no memory. Exactly 16 MB still
    // passes.
    if (file.size() > kLargest) {
        PlanFile f;
        f.message = name + " is larger than any flight plan (16 MB).";
        return f;
    }
    std::string text(file.size(), '\0');
    file.read(text.data(), text.size());
    return parseFlightPlan(name, text);
}

// Builds a "W" record from the file's data alone. A point without an identifier is numbered from
// its place in the plan: index 4 gives "WPT5", stored as id "PT5" with "WPT5" in the description.
// Identifiers of up to three characters fit the id and leave the description empty.
datafiles::NavaidRecord userWaypointRecord(const PlanPoint& point, size_t index) {
    std::string ident = point.ident.empty() ? "WPT" + std::to_string(index + 1) : point.ident;
    ident = ident.substr(0, 10);
    datafiles::NavaidRecord r{};
    r.id = ident.size() > 3 ? ident.substr(ident.size() - 3) : ident;
    if (ident.size() > 3) r.description = ident;
    std::string name = upper(point.name.empty() ? ident : point.name);
    std::string clean;
    // Only printable ASCII is kept, so the bytes of an accented letter drop out. The cut to 20
    // comes afterwards and counts only what remains.
    for (char c : name)
        if (c >= 32 && c < 127) clean += c;
    r.name = clean.substr(0, 20);
    r.navaidType = "W";
    auto dm = [](double v, datafiles::CountedString<3>& d, datafiles::CountedString<2>& m) {
        // Rounding to whole minutes before splitting lets a carry reach the degrees: 51.9999 is
        // 3119.99 minutes, rounds to 3120 and gives 52 and 0, never 51 and 60. The sign is lost
        // here; the note in the comments is made from the signed, unrounded position.
        long all = std::lround(std::fabs(v) * 60);
        d = std::to_string(all / 60);
        m = std::to_string(all % 60);
    };
    dm(point.position.lat, r.latDegrees, r.latMinutes);
    dm(point.position.lon, r.lonDegrees, r.lonMinutes);
    r.comments = datafiles::positionNoteText(point.position.lat, point.position.lon);
    return r;
}

// Returns one route point for each plan point, in the same order. Identifiers are indexed first so
// that a single pass over the database serves the whole plan; each maps to a list, as a plan may
// name the same one more than once.
Route matchToDatabase(const std::vector<PlanPoint>& points) {
    std::map<std::string, std::vector<size_t>> wanted;
    for (size_t i = 0; i < points.size(); ++i)
        if (!points[i].ident.empty()) wanted[points[i].ident].push_back(i);
    std::vector<double> best(points.size(), std::numeric_limits<double>::infinity());
    Route route(points.size());
    std::vector<bool> matched(points.size(), false);
    // The letter files that are there: a scan would create the others.
    auto visit = [&](char, uint32_t, const datafiles::NavaidRecord& r) {
        // Without a latitude or longitude there is no distance to compare.
        if (r.latDegrees.empty() || r.lonDegrees.empty()) return;
        auto found = wanted.find(wholeIdentifier(r));
        if (found == wanted.end()) return;
        PointKind kind = kindOfType(r.navaidType.view());
        GeoPosition at = datafiles::recordPosition(r);
        for (size_t i : found->second) {
            if (!compatible(points[i], kind)) continue;
            double d = sphericalDistanceNm(at, points[i].position);
            // Keeps the nearest record within the limit. With candidates at 2.5, 1.4 and 0.3 NM
            // the first is refused, the second taken and the third replaces it. At equal distance
            // the record scanned first stays.
            if (d > kImportMatchNm || d >= best[i]) continue;
            best[i] = d;
            route[i] = makePoint(r);
            matched[i] = true;
        }
    };
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        if (datafiles::isLetterFileCharacter(c) && dos::fileExists(datafiles::letterFilePath(c)))
            datafiles::scanLetter(c, visit);
    // Points without an identifier were never looked up and end here too, along with those whose
    // candidates were too far off or of another kind.
    for (size_t i = 0; i < points.size(); ++i)
        if (!matched[i]) route[i] = makePoint(userWaypointRecord(points[i], i));
    return route;
}

ImportResult importFlightPlan(std::string_view fileName) {
    ImportResult r;
    PlanFile plan = readFlightPlan(fileName);
    if (!plan.ok) {
        r.message = plan.message;
        return r;
    }
    // The route is kept in the result even when the save that follows fails.
    r.route = matchToDatabase(plan.points);
    SaveResult saved = saveRoute(r.route, true);
    r.ok = saved.ok;
    r.fileName = saved.fileName;
    r.message = saved.message;
    return r;
}

// One bad file does not stop the others. Names of saved routes go to standard output and messages
// to standard error, so a script can read the names alone and still learn of a failure from the
// status.
int runImports(const std::vector<std::string>& files) {
    datafiles::loadSettings();
    int status = 0;
    for (const std::string& file : files) {
        ImportResult r = importFlightPlan(file);
        if (!r.ok) {
            std::fprintf(stderr, "navigate: %s\n", r.message.c_str());
            status = 1;
            continue;
        }
        std::printf("%s\n", r.fileName.c_str());
    }
    std::fflush(stdout);
    return status;
}

}  // namespace navigate
