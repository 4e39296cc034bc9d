#include "navigate/Kneeboard.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "dos/File.h"
#include "dos/HostPath.h"
#include "navigate/Exports.h"
#include "navigate/KneeboardBalance.h"
#include "navigate/LogText.h"
#include "navigate/TextFormat.h"

namespace navigate {
namespace {

constexpr double kPageWidth = 5.5 * 72, kPageHeight = 8.5 * 72;  // points
constexpr double kMargin = 20;
constexpr double kType = 11;  // the log's lines, readable at arm's length
constexpr double kRow = 21;   // room to write between the lines
constexpr double kTitleType = 14;

struct Page {
    cairo_t* cr;
    double y = 0;
    int pages = 1;
};

void font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void text(cairo_t* cr, double x, double y, const std::string& s) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

void rule(cairo_t* cr, double y, double width = 0.5) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, kMargin, y);
    cairo_line_to(cr, kPageWidth - kMargin, y);
    cairo_stroke(cr);
}

void newPageIfFull(Page& p, double need) {
    if (p.y + need <= kPageHeight - kMargin) return;
    cairo_show_page(p.cr);
    ++p.pages;
    p.y = kMargin + kTitleType;
}

}  // namespace

KneeboardResult writeKneeboard(std::string_view fileName, const Route& route, const NavLog& log,
                               const datafiles::AircraftRecord& aircraft, const KneeboardUnits& u,
                               const Balance* balance) {
    KneeboardResult result;
    std::string name(fileName);
    if (!outputFolderExists(name, result.message)) return result;
    // Drawn to a temporary file beside the target, then renamed over it.
    std::string temp = name + ".part";
    std::string hostTemp = dos::hostPath(temp);
    cairo_surface_t* surface = cairo_pdf_surface_create(hostTemp.c_str(), kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    Page page{cr, kMargin + kTitleType};
    cairo_set_source_rgb(cr, 0, 0, 0);

    const char* dist = distanceUnitText(u.distanceUnit);
    const char* fuel = fuelUnitText(u.fuelUnit);
    // Title: the route and the aircraft.
    font(cr, kTitleType, true);
    text(cr, kMargin, page.y, route.front().ident + " - " + route.back().ident);
    font(cr, 9, false);
    page.y += 14;
    text(cr, kMargin, page.y,
         std::string(aircraft.nNumber.view()) + "  " + std::string(aircraft.typeName.view()));
    page.y += 12;
    if (!log.legs.empty()) {
        const Leg& first = log.legs.front();
        text(cr, kMargin, page.y,
             textf("WIND %03ld/%ld KT   START-UP + TAKE-OFF %.1f %s",
                   std::lround(first.wind.fromDegrees), std::lround(first.wind.speedKt),
                   log.startupFuel + log.takeoffFuel, fuel));
    }
    page.y += 16;

    // The log: one leg a line.
    font(cr, 8, true);
    const double cols[] = {0, 48, 96, 126, 160, 190, 218, 256, 290, 326};
    const char* heads[] = {"TO", "FREQ", "MC", "ALT", "MH", "GS", dist, "ETE", fuel, "ATA"};
    for (size_t c = 0; c < 10; ++c) text(cr, kMargin + cols[c], page.y, heads[c]);
    page.y += 4;
    rule(cr, page.y, 1);
    font(cr, kType, false);
    for (const Leg& l : log.legs) {
        newPageIfFull(page, kRow);
        if (page.y == kMargin + kTitleType) font(cr, kType, false);
        page.y += kRow - 6;
        const RoutePoint& to = route[l.to];
        std::string cells[] = {
            to.ident.substr(0, 6),
            navFrequency(to).substr(0, 6),
            wholeDegrees(l.magneticCourse),
            textf("%ld", std::lround(l.altitudeFt / 100)),  // hundreds of feet, as on charts
            wholeDegrees(l.magneticHeading),
            textf("%ld", std::lround(speedInUnit(l.groundSpeedKt, u.knots))),
            textf("%.0f", distanceInUnit(l.distanceNm, u.distanceUnit)),
            hoursMinutes(l.minutes),
            textf("%.1f", l.fuel),
            "____",
        };
        for (size_t c = 0; c < 10; ++c) text(cr, kMargin + cols[c], page.y, cells[c]);
        page.y += 6;
        rule(cr, page.y);
    }
    newPageIfFull(page, 4 * 14);
    page.y += 16;
    font(cr, 10, true);
    if (!log.legs.empty()) {
        const Leg& last = log.legs.back();
        text(cr, kMargin, page.y,
             textf("TOTAL %.0f %s  %s  FUEL %.1f %s", distanceInUnit(last.totalNm, u.distanceUnit),
                   dist, hoursMinutes(last.totalMinutes).c_str(), last.totalFuel, fuel));
        page.y += 14;
    }
    font(cr, 10, false);
    text(cr, kMargin, page.y,
         textf("AT %s %.1f %s  RESERVE 30 MIN %.1f %s", route.back().ident.c_str(),
               log.fuelAtDestination, fuel, log.reserveFuel, fuel));
    page.y += 14;
    for (const std::string& w : log.warnings) {
        newPageIfFull(page, 14);
        font(cr, 8, true);
        text(cr, kMargin, page.y, w.substr(0, 72));
        page.y += 12;
    }
    if (balance) {  // the weight and balance, when the load was given
        newPageIfFull(page, kneeboardBalanceHeight(*balance));
        page.y = drawKneeboardBalance(cr, kMargin, page.y, kPageWidth - 2 * kMargin, *balance,
                                      u.fuelUnit);
    }

    // The radio card on its own page.
    cairo_show_page(cr);
    ++page.pages;
    page.y = kMargin + kTitleType;
    font(cr, kTitleType, true);
    text(cr, kMargin, page.y, "RADIO");
    page.y += 8;
    for (const RadioEntry& e : radioCard(route)) {
        newPageIfFull(page, 18 + 15 * static_cast<double>(e.lines.size() > 0 ? 1 : 0));
        page.y += 16;
        font(cr, 10.5, true);
        text(cr, kMargin, page.y, e.title.substr(0, 40));
        rule(cr, page.y + 3);
        font(cr, 10.5, false);
        for (const RadioLine& l : e.lines) {
            newPageIfFull(page, 14);
            page.y += 14;
            text(cr, kMargin + 10, page.y, l.label);
            text(cr, kMargin + 110, page.y, l.value);
        }
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    // cairo's toy fonts keep fontconfig's patterns for the life of the
    // program; give them back, so that a printed log leaves nothing behind
    // (the next PDF loads them again).
    cairo_debug_reset_static_data();
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS) {
        dos::eraseIfExists(temp);
        result.message =
            name + ": the PDF could not be written (" + cairo_status_to_string(status) + ").";
        return result;
    }
    dos::renameFile(temp, name);
    result.ok = true;
    result.pages = page.pages;
    result.message = name;
    return result;
}

}  // namespace navigate
