#include "navigate/outputs/Kneeboard.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "dos/OutputFile.h"
#include "navigate/core/TextFormat.h"
#include "navigate/outputs/KneeboardBalance.h"
#include "navigate/outputs/KneeboardChart.h"
#include "navigate/outputs/KneeboardPage.h"
#include "navigate/outputs/LogText.h"

namespace navigate {
namespace {

constexpr double kType = 11;  // the log's lines, readable at arm's length
constexpr double kRow = 21;   // room to write between the lines
constexpr double kHeadType = 8;
constexpr double kTitleType = 14;
constexpr double kNoteType = 8;
constexpr double kLeastGap = 7, kMostGap = 16;  // between the log's columns

// The log's columns: what heads them, and figures to the right.
enum Column { kTo, kFreq, kMc, kAlt, kMh, kGs, kDist, kEte, kFuel, kAta, kColumns };
constexpr bool kRight[kColumns] = {false, false, true, true, true, true, true, true, true, false};

using Row = std::array<std::string, kColumns>;

struct LogTable {
    Row heads;
    Row departure;              // the TO cell, the fuel of start-up and take-off, the time off
    std::string departureText;  // name and elevation, across the middle columns
    std::vector<Row> legs;
    double type = kType;
    double x[kColumns] = {};      // left edge of each column
    double width[kColumns] = {};  // widest cell
};

std::string oneTenth(double v) {
    return textf("%.1f", v);
}

LogTable makeTable(const Route& route, const NavLog& log, const KneeboardUnits& u) {
    LogTable t;
    t.heads = {"TO",
               "FREQ",
               "MC",
               "ALT",
               "MH",
               "GS",
               distanceUnitText(u.distanceUnit),
               "ETE",
               fuelUnitText(u.fuelUnit),
               "ATA"};
    const RoutePoint& dep = route.front();
    t.departure[kTo] = dep.ident.substr(0, 8);
    t.departure[kEte] = "OFF";
    t.departure[kFuel] = oneTenth(log.startupFuel + log.takeoffFuel);
    t.departure[kAta] = "____";
    t.departureText = dep.name + textf("  %ld FT", std::lround(dep.elevationFt));
    for (const Leg& l : log.legs) {
        const RoutePoint& to = route[l.to];
        const std::string none = "-";  // a leg that cannot be flown
        t.legs.push_back({
            to.ident.substr(0, 8),
            navFrequency(to).substr(0, 7),
            wholeDegrees(l.magneticCourse),
            textf("%ld", std::lround(l.altitudeFt / 100)),  // hundreds of feet, as on charts
            l.flyable ? wholeDegrees(l.magneticHeading) : none,
            l.flyable ? textf("%ld", std::lround(speedInUnit(l.groundSpeedKt, u.knots))) : none,
            textf("%.0f", distanceInUnit(l.distanceNm, u.distanceUnit)),
            l.flyable ? hoursMinutes(l.minutes) : none,
            l.flyable ? oneTenth(l.fuel) : none,
            "____",
        });
    }
    return t;
}

// Each column as wide as its widest cell, the gaps shared out; a type one
// size smaller at a time until the row fits the page.
void sizeColumns(KneeboardPage& page, LogTable& t) {
    double room = page.right() - page.left();
    for (t.type = kType;; t.type -= 0.5) {
        double sum = 0;
        for (int c = 0; c < kColumns; ++c) {
            page.font(kHeadType, true);
            double w = page.textWidth(t.heads[c]);
            page.font(t.type, false);
            w = std::max(w, page.textWidth(t.departure[c]));
            for (const Row& r : t.legs) w = std::max(w, page.textWidth(r[c]));
            t.width[c] = w;
            sum += w;
        }
        double gap = (room - sum) / (kColumns - 1);
        if (gap >= kLeastGap || t.type <= 7) {
            gap = std::clamp(gap, 0.0, kMostGap);
            double x = page.left();
            for (int c = 0; c < kColumns; ++c) {
                t.x[c] = x;
                x += t.width[c] + gap;
            }
            return;
        }
    }
}

void drawCells(const KneeboardPage& page, const LogTable& t, const Row& r) {
    for (int c = 0; c < kColumns; ++c) {
        if (r[c].empty()) continue;
        if (kRight[c])
            page.textRight(t.x[c] + t.width[c], page.y, r[c]);
        else
            page.text(t.x[c], page.y, r[c]);
    }
}

void drawHeads(KneeboardPage& page, const LogTable& t) {
    page.font(kHeadType, true);
    drawCells(page, t, t.heads);
    page.y += 4;
    page.rule(page.y, 1);
}

// Lines of text across the page, broken where they are too long for it.
void paragraph(KneeboardPage& page, const std::string& s, double size, bool bold, double lead) {
    page.font(size, bold);
    for (const std::string& line : page.wrap(s, page.right() - page.left())) {
        page.need(lead);
        page.font(size, bold);
        page.y += lead;
        page.text(page.left(), page.y, line);
    }
}

// What a pilot who adds up the rounded rows gets: the distance, the time
// and the fuel (start-up and take-off included) as printed.
std::string rowSums(const LogTable& t, const NavLog& log, const KneeboardUnits& u,
                    const Leg& last) {
    long dist = 0, minutes = 0, fuelTenths = std::lround((log.startupFuel + log.takeoffFuel) * 10);
    for (const Leg& l : log.legs) {
        dist += std::lround(distanceInUnit(l.distanceNm, u.distanceUnit));
        minutes += std::lround(l.minutes);
        fuelTenths += std::lround(l.fuel * 10);
    }
    bool same = dist == std::lround(distanceInUnit(last.totalNm, u.distanceUnit)) &&
                minutes == std::lround(last.totalMinutes) &&
                fuelTenths == std::lround(last.totalFuel * 10);
    if (same || !log.unflyable.empty()) return {};
    return textf(
        "The rows as printed add to %ld %s, %s and %.1f %s: the totals are of the "
        "unrounded figures.",
        dist, t.heads[kDist].c_str(), hoursMinutes(static_cast<double>(minutes)).c_str(),
        fuelTenths / 10.0, t.heads[kFuel].c_str());
}

void drawLog(KneeboardPage& page, const Route& route, const NavLog& log,
             const datafiles::AircraftRecord& aircraft, const KneeboardUnits& u) {
    const char* fuel = fuelUnitText(u.fuelUnit);
    std::string title = route.front().ident + " - " + route.back().ident;
    page.font(kTitleType, true);
    page.text(page.left(), page.y, title);
    page.font(9, false);
    page.y += 14;
    page.text(page.left(), page.y,
              std::string(aircraft.nNumber.view()) + "  " + std::string(aircraft.typeName.view()));
    page.y += 12;
    if (!log.legs.empty()) {
        const Leg& first = log.legs.front();
        page.text(page.left(), page.y,
                  textf("WIND %03ld/%ld KT   START-UP + TAKE-OFF %.1f %s",
                        std::lround(first.wind.fromDegrees), std::lround(first.wind.speedKt),
                        log.startupFuel + log.takeoffFuel, fuel));
    }
    page.y += 16;

    LogTable t = makeTable(route, log, u);
    sizeColumns(page, t);
    drawHeads(page, t);
    page.setHeading([&](KneeboardPage& p) {
        p.font(9, false);
        p.text(p.left(), p.y, title + " (continued)");
        p.y += 16;
        drawHeads(p, t);
    });
    // The departure: the fuel before the first leg, the time off to write in.
    page.need(kRow);
    page.y += kRow - 6;
    page.font(t.type, false);
    drawCells(page, t, t.departure);
    page.font(t.type - 2, false);
    std::string across = t.departureText;
    double room = t.x[kEte] - t.x[kFreq] - kLeastGap;
    while (!across.empty() && page.textWidth(across) > room) across.pop_back();
    page.text(t.x[kFreq], page.y, across);
    page.y += 6;
    page.rule(page.y);
    for (const Row& r : t.legs) {
        page.need(kRow);
        page.y += kRow - 6;
        page.font(t.type, false);
        drawCells(page, t, r);
        page.y += 6;
        page.rule(page.y);
    }
    // What follows the rows (the totals, the warnings) goes on under the
    // route's name alone.
    page.setHeading([&](KneeboardPage& p) {
        p.font(9, false);
        p.text(p.left(), p.y, title + " (continued)");
        p.y += 4;
    });

    page.y += 2;
    if (!log.legs.empty()) {
        const Leg& last = log.legs.back();
        std::string total = textf("TOTAL %.0f %s  ", distanceInUnit(last.totalNm, u.distanceUnit),
                                  t.heads[kDist].c_str());
        if (log.unflyable.empty())
            total += textf("%s  FUEL %.1f %s", hoursMinutes(last.totalMinutes).c_str(),
                           last.totalFuel, fuel);
        else
            total += "cannot be flown: " + log.unflyable;
        paragraph(page, total, 10, true, 14);
    }
    std::string reserve = textf("RESERVE 30 MIN %.1f %s", log.reserveFuel, fuel);
    if (log.unflyable.empty()) {
        paragraph(
            page,
            textf("AT %s %.1f %s  ", route.back().ident.c_str(), log.fuelAtDestination, fuel) +
                reserve,
            10, false, 14);
    } else {
        paragraph(page, "AT " + route.back().ident + "  cannot be flown: " + log.unflyable, 10,
                  false, 14);
        paragraph(page, reserve, 10, false, 14);
    }
    if (!log.legs.empty())
        if (std::string sums = rowSums(t, log, u, log.legs.back()); !sums.empty())
            paragraph(page, sums, kNoteType, false, 11);
    page.y += 4;
    for (const std::string& w : log.warnings) paragraph(page, w, kNoteType, true, 11);
    page.setHeading({});
}

void drawRadioCard(KneeboardPage& page, const Route& route) {
    page.newPage();
    page.font(kTitleType, true);
    page.text(page.left(), page.y, "RADIO");
    page.setHeading([](KneeboardPage& p) {
        p.font(kTitleType, true);
        p.text(p.left(), p.y, "RADIO (continued)");
    });
    page.y += 8;
    for (const RadioEntry& e : radioCard(route)) {
        page.need(18 + (e.lines.empty() ? 0 : 15));
        page.y += 16;
        page.font(10.5, true);
        page.text(page.left(), page.y, e.title.substr(0, 40));
        page.rule(page.y + 3);
        page.font(10.5, false);
        for (const RadioLine& l : e.lines) {
            page.need(14);
            page.font(10.5, false);
            page.y += 14;
            page.text(page.left() + 10, page.y, l.label);
            page.text(page.left() + 110, page.y, l.value);
        }
        if (page.failed()) return;
    }
    page.setHeading({});
}

cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<dos::OutputFile*>(closure);
    return out->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

KneeboardResult writeKneeboard(std::string_view fileName, const Route& route, const NavLog& log,
                               const datafiles::AircraftRecord& aircraft, const KneeboardUnits& u,
                               const Balance* balance) {
    KneeboardResult result;
    std::string name(fileName);
    // Written as every output is (beside and renamed over a file; into a
    // FIFO or a device directly), page by page as cairo puts them out.
    dos::OutputFile out(name);
    if (!out.ok()) {
        result.message = out.error();
        return result;
    }
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        writeToOutput, &out, KneeboardPage::kWidth, KneeboardPage::kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    KneeboardPage page(cr);

    // The sections, each from the top of a page. Sections after the log
    // (its own file each) are drawn here, through `page`, before the radio
    // card.
    drawLog(page, route, log, aircraft, u);
    if (!page.failed() && balance) drawKneeboardBalance(page, *balance, u.fuelUnit);
    if (!page.failed() && page.newPage()) drawKneeboardChartPage(cr, route, u.distanceUnit);
    if (!page.failed()) drawRadioCard(page, route);

    int pages = page.pages();
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    // cairo's toy fonts keep fontconfig's patterns for the life of the
    // program; give them back, so that a printed log leaves nothing behind
    // (the next PDF loads them again).
    cairo_debug_reset_static_data();
    FcFini();
    if (status == CAIRO_STATUS_SUCCESS && out.ok()) out.commit();
    if (!out.ok()) {
        result.message = out.error();  // the file's own failure says most
        return result;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        result.message =
            name + ": the PDF could not be drawn (" + cairo_status_to_string(status) + ").";
        return result;
    }
    result.ok = true;
    result.pages = pages;
    result.message = name;
    return result;
}

}  // namespace navigate
