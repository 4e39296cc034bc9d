/*
 * Writes a route as X-Plane, Flight Simulator, Garmin or GPX text, chosen by the file name's
 * extension. exportRoute picks the format, has one of the four text builders make the whole
 * document in memory, and passes it to writeTextFile, so nothing is written for an unknown
 * extension. The builders share small helpers for numbers, times, identifiers and XML, and a table
 * of type names for each format that has one. They read the first and last points of the route
 * directly, so the route must not be empty. Leg i - 1 of the log is the one that reaches point i.
 */
#include "navigate/outputs/Exports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "dos/OutputFile.h"

namespace navigate {
namespace {

// Changes A to Z only, so the result does not depend on the locale.
std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// fmt may hold one or two conversions for doubles; with one, the second argument is ignored. The
// result is cut at 63 characters.
std::string format(const char* fmt, double a, double b = 0) {
    char s[64];
    std::snprintf(s, sizeof s, fmt, a, b);
    return s;
}

std::string isoTime(std::time_t when) {
    std::tm utc{};
    // gmtime_r fills the local struct, not a shared static one, and gives UTC, which the Z at the
    // end of the text promises.
    gmtime_r(&when, &utc);
    char s[32];
    std::strftime(s, sizeof s, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return s;
}

// Letters and digits only, upper case, at most `max` (Garmin's identifiers).
std::string alnumUpper(std::string_view s, size_t max) {
    // Other characters are dropped, not replaced: "ab-1" gives "AB1". The result is empty when the
    // text holds no letter or digit.
    std::string r;
    for (char c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) r += c;
        if (r.size() == max) break;
    }
    return r;
}

std::string xmlText(const pugi::xml_document& doc) {
    std::ostringstream out;
    // The encoding is fixed to match the UTF-8 that the builders declare. They append their own
    // declaration node, so pugixml adds none.
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// The text is passed raw; pugixml escapes characters such as & and < when the document is saved,
// so escaping here would do it twice.
pugi::xml_node textChild(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node n = parent.append_child(name);
    n.text().set(text.c_str());
    return n;
}

// "N42° 21' 46.70",W71° 0' 23.10",+000019.00" as the simulator writes it.
std::string worldPosition(const GeoPosition& p, double altitudeFt) {
    auto part = [](double v, char pos, char neg) {
        double a = std::fabs(v);
        int d = static_cast<int>(a);
        double mFull = (a - d) * 60;
        int m = static_cast<int>(mFull);
        double s = (mFull - m) * 60;
        // From 59.995 on, "%.2f" would print 60.00, so the second is carried over. For 10.99999972
        // the parts are 10, 59 and 59.999; the carry makes them 11, 0 and 0.00.
        if (s >= 59.995) {
            s = 0;
            if (++m == 60) {
                m = 0;
                ++d;
            }
        }
        char t[48];
        // The letter carries the sign, since the parts come from the absolute value. The two
        // escaped bytes are the degree sign in UTF-8.
        std::snprintf(t, sizeof t, "%c%d\xC2\xB0 %d' %.2f\"", v < 0 ? neg : pos, d, m, s);
        return std::string(t);
    };
    char alt[32];
    // The width of ten counts the sign, the zeros and the decimals: 4500 gives "+004500.00".
    std::snprintf(alt, sizeof alt, "%+010.2f", altitudeFt);
    return part(p.lat, 'N', 'S') + "," + part(p.lon, 'E', 'W') + "," + alt;
}

// There is no default label, so a compiler can warn when a new PointKind has no case. fmsText also
// compares the result with 28 to tell which identifiers to clean.
int fmsType(PointKind k) {
    switch (k) {
        case PointKind::Airport:
            return 1;
        case PointKind::Ndb:
            return 2;
        case PointKind::Vor:
        case PointKind::VorDme:
        case PointKind::Vortac:
            return 3;
        case PointKind::Other:
            break;
    }
    return 28;  // a place by its coordinates
}

const char* plnType(PointKind k) {
    switch (k) {
        case PointKind::Airport:
            return "Airport";
        case PointKind::Ndb:
            return "NDB";
        case PointKind::Vor:
        case PointKind::VorDme:
        case PointKind::Vortac:
            return "VOR";
        case PointKind::Other:
            break;
    }
    return "User";
}

// fplText writes this name both in the waypoint table and in the route, and uses it in the key
// that finds duplicates.
const char* fplType(PointKind k) {
    switch (k) {
        case PointKind::Airport:
            return "AIRPORT";
        case PointKind::Ndb:
            return "NDB";
        case PointKind::Vor:
        case PointKind::VorDme:
        case PointKind::Vortac:
            return "VOR";
        case PointKind::Other:
            break;
    }
    return "USER WAYPOINT";
}

// The codes a navaid's state takes from the airports of the United States
// and Canada near it; elsewhere a state of two characters is the ICAO
// region (MAY "EG", CTR of Chiang Rai "VT"), which some of these spell too.
bool northAmericanStateCode(std::string_view code) {
    // std::less<> lets count() look up a string_view without building a string. The set is built
    // once, on the first call.
    static const std::set<std::string, std::less<>> codes = {
        "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL",
        "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE",
        "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD",
        "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "PR", "VI", "GU", "AS", "MP",
        "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};
    return codes.count(code) > 0;
}

bool inNorthAmerica(const GeoPosition& p) {
    // The United States with Alaska and Hawaii, and Canada.
    return p.lat > 17 && (p.lon < -52 || p.lon > 170);
}

}  // namespace

// Gives the two-character region, or an empty string when none can be told. "EGLL" gives "EG" from
// its own code. "KBOS" with state "MA" goes on to the state, which is a state code inside the box,
// and gives nothing.
std::string icaoRegion(const RoutePoint& p) {
    if (p.kind == PointKind::Other) return {};
    // An airport's four-letter code names its region, outside the countries
    // whose codes name none (K, C) and the letters that begin no ICAO code.
    if (p.kind == PointKind::Airport && p.ident.size() == 4 &&
        std::string_view("KCPIJQX").find(p.ident[0]) == std::string_view::npos) {
        std::string code = alnumUpper(p.ident.substr(0, 2), 2);
        if (code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0]))) return code;
    }
    // Else the region the record holds as its state.
    std::string state = alnumUpper(p.record.state.view(), 2);
    if (state.size() != 2 || !std::isalpha(static_cast<unsigned char>(state[0]))) return {};
    // Both tests are needed: "VT" at longitude -72 is Vermont and is dropped, while "VT" at
    // longitude 100 is a region and is kept.
    if (northAmericanStateCode(state) && inNorthAmerica(p.position)) return {};
    // For airports only: a navaid whose state is "K6" keeps it as its region.
    if (p.kind == PointKind::Airport && (state[0] == 'K' || state[0] == 'C')) return {};
    return state;
}

namespace {

double legAltitude(const NavLog& log, size_t point) {
    // A point flies at the altitude of the leg that reaches it; the
    // departure and the destination at their elevations (the caller).
    if (point == 0 || point > log.legs.size()) return 0;
    return log.legs[point - 1].altitudeFt;
}

}  // namespace

ExportFormat exportFormatOf(std::string_view name) {
    // The last dot counts and case does not: "trip.v2.FMS" is Fms. A name without a dot is
    // Unknown.
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return ExportFormat::Unknown;
    std::string ext = lower(name.substr(dot + 1));
    if (ext == "fms") return ExportFormat::Fms;
    if (ext == "pln") return ExportFormat::Pln;
    if (ext == "fpl") return ExportFormat::Fpl;
    if (ext == "gpx") return ExportFormat::Gpx;
    return ExportFormat::Unknown;
}

// Gives the cycle as two digits of the year and two of its number. On 2020-02-01, 30 days after
// the epoch, one whole cycle has passed; the current one began on 2020-01-30, day 29 of the year
// counted from 0, so 29 / 28 + 1 = 2 gives "2002".
std::string airacCycle(std::time_t when) {
    // Cycles are 28 days from an effective date; 2020-01-02 began 2001.
    constexpr std::time_t kEpoch = 1577923200;  // 2020-01-02 00:00 UTC
    constexpr std::time_t kCycle = 28 * 86400;
    std::time_t start = kEpoch + ((when - kEpoch) / kCycle) * kCycle;
    // Division rounds toward zero, so a time before the epoch would not land on the start of its
    // cycle; it gets the first cycle, 2001, instead.
    if (when < kEpoch) start = kEpoch;
    std::tm s{};
    gmtime_r(&start, &s);
    int year = s.tm_year + 1900;
    int number = s.tm_yday / 28 + 1;
    char t[16];
    std::snprintf(t, sizeof t, "%02d%02d", year % 100, number);
    return t;
}

// The highest leg stands for the whole flight, since the plan file has one cruising altitude; 0
// when the log has no legs.
double cruiseAltitudeOf(const NavLog& log) {
    double a = 0;
    for (const Leg& l : log.legs) a = std::max(a, l.altitudeFt);
    return a;
}

std::string dataCycle(const Route& route) {
    // The import notes "X-PLANE NAV810 CYCLE 2013.10" (or "CYCLE 1802");
    // of points from imports of different cycles, the newest.
    std::string newest;
    for (const RoutePoint& p : route) {
        std::string_view note = p.record.scenery.view();
        size_t at = note.find("CYCLE ");
        if (at == std::string_view::npos) continue;
        std::string_view c = note.substr(at + 6);
        // Cuts at the next space; when there is none, find gives npos and the rest of the note is
        // kept.
        c = c.substr(0, c.find(' '));
        auto digits = [](std::string_view d) {
            return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
        };
        std::string cycle;
        // "2013.10" becomes "1310" from the characters at 2 and 5, while "1802" is taken as it is.
        // A note in another form leaves cycle empty and is passed over.
        if (c.size() == 7 && c[4] == '.' && digits(c.substr(0, 4)) && digits(c.substr(5)))
            cycle = std::string(c.substr(2, 2)) + std::string(c.substr(5, 2));
        else if (c.size() == 4 && digits(c))
            cycle = std::string(c);
        // Years of cycles start in 1990 at the earliest: "9901" is older than "1310".
        auto key = [](const std::string& y) { return (y[0] >= '9' ? "19" : "20") + y; };
        if (!cycle.empty() && (newest.empty() || key(cycle) > key(newest))) newest = cycle;
    }
    return newest;
}

// Builds the X-Plane 11 style text, one line for each point. The cycle of the points' own data
// comes first; the one reckoned from the clock is used only when no point names a cycle.
std::string fmsText(const Route& route, const NavLog& log, std::time_t when) {
    std::string cycle = dataCycle(route);
    std::string t = "I\n1100 Version\nCYCLE " + (cycle.empty() ? airacCycle(when) : cycle) + "\n";
    const RoutePoint& dep = route.front();
    const RoutePoint& des = route.back();
    bool depAirport = dep.kind == PointKind::Airport, desAirport = des.kind == PointKind::Airport;
    t += (depAirport ? "ADEP " : "DEP ") + dep.ident + "\n";
    t += (desAirport ? "ADES " : "DES ") + des.ident + "\n";
    t += "NUMENR " + std::to_string(route.size()) + "\n";
    for (size_t i = 0; i < route.size(); ++i) {
        const RoutePoint& p = route[i];
        std::string via = "DRCT";
        // The words here must agree with the ADEP and ADES lines above: an end that is not an
        // airport is written with DEP or DES and stays DRCT.
        if (i == 0 && depAirport) via = "ADEP";
        if (i + 1 == route.size() && desAirport) via = "ADES";
        double alt = (i == 0 || i + 1 == route.size()) ? p.elevationFt : legAltitude(log, i);
        // Fields are separated by spaces, so a blank inside a place's own identifier would shift
        // the columns; cleaning removes it. An identifier left empty gets its position counted
        // from 1, such as WPT3 for i = 2.
        std::string ident = fmsType(p.kind) == 28 ? alnumUpper(p.ident, 12) : p.ident;
        if (ident.empty()) ident = "WPT" + std::to_string(i + 1);
        t += std::to_string(fmsType(p.kind)) + " " + ident + " " + via + " " + format("%.6f", alt) +
             " " + format("%.6f %.6f", p.position.lat, p.position.lon) + "\n";
    }
    return t;
}

// Builds the Flight Simulator plan: the header with both ends first, then a waypoint for each
// point of the route, the ends included again.
std::string plnText(const Route& route, const NavLog& log) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node base = doc.append_child("SimBase.Document");
    base.append_attribute("Type") = "AceXML";
    base.append_attribute("version") = "1,0";
    textChild(base, "Descr", "AceXML Document");
    pugi::xml_node plan = base.append_child("FlightPlan.FlightPlan");
    const RoutePoint& dep = route.front();
    const RoutePoint& des = route.back();
    // One radio navaid anywhere in the route is enough to make its type VOR.
    bool chain = std::any_of(route.begin(), route.end(), [](const RoutePoint& p) {
        return p.kind != PointKind::Airport && p.kind != PointKind::Other;
    });
    textChild(plan, "Title", dep.ident + " to " + des.ident);
    textChild(plan, "FPType", "VFR");
    textChild(plan, "RouteType", chain ? "VOR" : "Direct");
    textChild(plan, "CruisingAlt", format("%.0f", cruiseAltitudeOf(log)));
    textChild(plan, "DepartureID", dep.ident);
    textChild(plan, "DepartureLLA", worldPosition(dep.position, dep.elevationFt));
    textChild(plan, "DestinationID", des.ident);
    textChild(plan, "DestinationLLA", worldPosition(des.position, des.elevationFt));
    textChild(plan, "Descr", dep.ident + ", " + des.ident);
    textChild(plan, "DepartureName", dep.name);
    textChild(plan, "DestinationName", des.name);
    pugi::xml_node version = plan.append_child("AppVersion");
    textChild(version, "AppVersionMajor", "11");
    textChild(version, "AppVersionBuild", "282174");
    for (size_t i = 0; i < route.size(); ++i) {
        const RoutePoint& p = route[i];
        pugi::xml_node w = plan.append_child("ATCWaypoint");
        w.append_attribute("id") = p.ident.c_str();
        textChild(w, "ATCWaypointType", plnType(p.kind));
        // The ends lie on the ground at their elevations, and the points between them take the
        // altitude of the leg that reaches them, as in fmsText.
        double alt = (i == 0 || i + 1 == route.size()) ? p.elevationFt : legAltitude(log, i);
        textChild(w, "WorldPosition", worldPosition(p.position, alt));
        // A place known only by its coordinates gets no ICAO element, since it has no identifier
        // to look up.
        if (p.kind != PointKind::Other) {
            pugi::xml_node icao = w.append_child("ICAO");
            // A navaid's identifier is unique only within its region.
            if (p.kind != PointKind::Airport)
                if (std::string region = icaoRegion(p); !region.empty())
                    textChild(icao, "ICAORegion", region);
            textChild(icao, "ICAOIdent", p.ident);
        }
    }
    return xmlText(doc);
}

// Builds the Garmin plan in two parts: a table of waypoints, then a route that refers to them by
// identifier, type and country code. These three must be written alike in both parts or a route
// point finds no waypoint.
std::string fplText(const Route& route, std::time_t when) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node fp = doc.append_child("flight-plan");
    fp.append_attribute("xmlns") = "http://www8.garmin.com/xmlschemas/FlightPlan/v1";
    textChild(fp, "created", isoTime(when));
    pugi::xml_node table = fp.append_child("waypoint-table");
    // Each waypoint once in the table (by identifier, type and country).
    std::set<std::string> listed;
    std::vector<std::string> ids;
    for (size_t i = 0; i < route.size(); ++i) {
        const RoutePoint& p = route[i];
        std::string id = alnumUpper(p.ident, 12);
        // Places without a kind are named by position, so two of them cannot share an entry in the
        // table even when their identifiers are alike.
        if (id.empty() || p.kind == PointKind::Other) id = "WPT" + std::to_string(i + 1);
        // Stored before the duplicate test, so ids keeps one entry for each route point and ids[i]
        // below stays in range.
        ids.push_back(id);
        std::string key = id + "/" + fplType(p.kind) + "/" + icaoRegion(p);
        // A route that returns to its departure lists that airport once, though the route part
        // names it twice.
        if (!listed.insert(key).second) continue;
        pugi::xml_node w = table.append_child("waypoint");
        textChild(w, "identifier", id);
        textChild(w, "type", fplType(p.kind));
        textChild(w, "country-code", icaoRegion(p));
        textChild(w, "lat", format("%.6f", p.position.lat));
        textChild(w, "lon", format("%.6f", p.position.lon));
        std::string comment;
        for (char c : p.name)
            if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '/')
                comment += c;
        textChild(w, "comment", comment.substr(0, 25));
    }
    pugi::xml_node r = fp.append_child("route");
    std::string name =
        alnumUpper(route.front().ident, 12) + " " + alnumUpper(route.back().ident, 12);
    // Two identifiers of at most 12 characters and a space make 25, so the cut does not shorten
    // them.
    textChild(r, "route-name", name.substr(0, 25));
    textChild(r, "flight-plan-index", "1");
    for (size_t i = 0; i < route.size(); ++i) {
        pugi::xml_node rp = r.append_child("route-point");
        textChild(rp, "waypoint-identifier", ids[i]);
        textChild(rp, "waypoint-type", fplType(route[i].kind));
        textChild(rp, "waypoint-country-code", icaoRegion(route[i]));
    }
    return xmlText(doc);
}

// Builds a GPX route. It takes no log: the points carry their own elevations, not the altitudes
// flown.
std::string gpxText(const Route& route, std::time_t when) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node gpx = doc.append_child("gpx");
    gpx.append_attribute("version") = "1.1";
    gpx.append_attribute("creator") = "VELTARIS navigate";
    gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
    pugi::xml_node meta = gpx.append_child("metadata");
    textChild(meta, "name", route.front().ident + " to " + route.back().ident);
    textChild(meta, "time", isoTime(when));
    pugi::xml_node rte = gpx.append_child("rte");
    textChild(rte, "name", route.front().ident + " to " + route.back().ident);
    for (const RoutePoint& p : route) {
        pugi::xml_node pt = rte.append_child("rtept");
        // The pointer comes from a temporary string that lives until the end of the statement;
        // pugixml copies the text, so nothing dangles.
        pt.append_attribute("lat") = format("%.6f", p.position.lat).c_str();
        pt.append_attribute("lon") = format("%.6f", p.position.lon).c_str();
        // GPX heights are metres: 19 ft times 0.3048 is 5.79 and is written as "5.8".
        textChild(pt, "ele", format("%.1f", p.elevationFt * 0.3048));
        textChild(pt, "name", p.ident);
        textChild(pt, "desc", p.name);
        textChild(pt, "sym", p.kind == PointKind::Airport ? "Airport" : "Navaid");
        textChild(pt, "type", kindText(p.kind));
    }
    return xmlText(doc);
}

// On failure the message is the sentence from writeOutput; on success it is the file name.
ExportResult writeTextFile(std::string_view fileName, const std::string& text) {
    std::string problem = dos::writeOutput(fileName, text);
    if (!problem.empty()) return {false, problem};
    return {true, std::string(fileName)};
}

ExportResult exportRoute(std::string_view fileName, const Route& route, const NavLog& log) {
    ExportFormat f = exportFormatOf(fileName);
    if (f == ExportFormat::Unknown) {
        return {false,
                std::string(fileName) +
                    ": the export format is told by the extension: .fms, .pln, .fpl or .gpx."};
    }
    std::time_t now = std::time(nullptr);
    // The last branch catches what the others leave, which is Gpx at this point; a new format
    // needs its own branch or it would be written as GPX.
    std::string text = f == ExportFormat::Fms   ? fmsText(route, log, now)
                       : f == ExportFormat::Pln ? plnText(route, log)
                       : f == ExportFormat::Fpl ? fplText(route, now)
                                                : gpxText(route, now);
    return writeTextFile(fileName, text);
}

}  // namespace navigate
