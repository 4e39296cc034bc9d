// The button bar and the view tabs, the keys, and what each of them does.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datafiles/Settings.h"
#include "kit/Kit.h"
#include "navigate/core/Nearby.h"
#include "navigate/core/Plan.h"
#include "navigate/core/RouteFinder.h"
#include "navigate/core/SavedRoute.h"
#include "navigate/core/TextFormat.h"
#include "navigate/outputs/CommandLine.h"
#include "navigate/outputs/Exports.h"
#include "navigate/outputs/FlightPlanImport.h"
#include "navigate/outputs/Kneeboard.h"
#include "navigate/screens/BalanceView.h"
#include "navigate/screens/LoadDialog.h"
#include "navigate/screens/ScreenState.h"

namespace navigate::screens {

// ---- Buttons and keys ----

void showView(Screen& s, View v) {
    // The scroll position belongs to one view, so it is reset only on a change; pressing the tab
    // of the view already shown keeps it.
    if (s.view != v) s.topRow = 0;
    s.view = v;
    drawView(s);
}

// A key counts at once. A mouse press counts only if TrackButtonPress says so, and the button is
// drawn up again before its action runs.
bool pressed(kit::Frame* frame, kit::ClickArea* area) {
    if (kit::IsKeyArea(area)) return true;
    if (!kit::TrackButtonPress(frame, area)) return false;
    kit::DrawButtonUp(frame, area);
    return true;
}

void chartPressed(kit::Frame* f, kit::ClickArea* a) {
    Screen& s = screenOf(f);
    if (pressed(f, a)) showView(s, View::Chart);
}
void logPressed(kit::Frame* f, kit::ClickArea* a) {
    Screen& s = screenOf(f);
    if (pressed(f, a)) showView(s, View::Log);
}
void radioPressed(kit::Frame* f, kit::ClickArea* a) {
    Screen& s = screenOf(f);
    if (pressed(f, a)) showView(s, View::Radio);
}
void balancePressed(kit::Frame* f, kit::ClickArea* a) {
    Screen& s = screenOf(f);
    if (!pressed(f, a)) return;
    bool warning = false;
    // Reports the balance already in the plan; nothing is computed again here.
    std::string status = balanceStatus(s.plan, warning);
    setStatus(s, status, warning);
    showView(s, View::Balance);
}

// Legs count from 0 in the log and from 1 on the screen, so leg 0 reads "leg 1, ...". The index
// must be valid, since it is not checked.
std::string legName(const Screen& s, int leg) {
    const Leg& l = s.plan.log.legs[leg];
    return textf("leg %d, %s - %s", leg + 1, s.plan.route[l.from].ident.c_str(),
                 s.plan.route[l.to].ident.c_str());
}

// The list of choices may be shorter than the log, a missing entry meaning no choice of its own.
// It has to be called before writing to a leg's entry; it only grows the list, so earlier choices
// stay.
void ensureLegChoices(Screen& s) {
    Plan& p = s.plan;
    if (p.choices.legs.size() < p.log.legs.size()) p.choices.legs.resize(p.log.legs.size());
}

void altitudePressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screenOf(f);
    // Without legs there is nothing to set, and a selected index would have no leg behind it.
    if (s.plan.log.legs.empty()) return;
    bool one = s.selectedLeg >= 0;
    std::string question =
        one ? "Altitude of " + legName(s, s.selectedLeg) + " in feet (empty: the VFR altitude):"
            : std::string("Altitude of every leg in feet (empty: the VFR altitude of each leg):");
    std::string initial;
    // Reading does not grow the list, so the size is tested first; a leg beyond its end starts
    // with an empty field.
    if (one && s.plan.choices.legs.size() > static_cast<size_t>(s.selectedLeg) &&
        s.plan.choices.legs[s.selectedLeg].altitudeFt)
        initial = textf("%.0f", *s.plan.choices.legs[s.selectedLeg].altitudeFt);
    else if (!one && s.plan.choices.altitudeFt)
        initial = textf("%.0f", *s.plan.choices.altitudeFt);
    std::optional<std::string> answer = askText(question, initial, 5);
    // No answer leaves everything as it is, while an empty answer goes on and clears the altitude.
    if (!answer) return;
    std::optional<double> value;
    if (!answer->empty()) {
        double v;
        if (!parseWholeNumber(*answer, 0, 50000, v)) {
            setStatus(s, "An altitude is a whole number of feet from 0 to 50000.", true);
            return;
        }
        value = v;
    }
    if (one) {
        ensureLegChoices(s);
        s.plan.choices.legs[s.selectedLeg].altitudeFt = value;
    } else {
        s.plan.choices.altitudeFt = value;
        // An altitude for the whole route replaces those of single legs, which would otherwise
        // remain as exceptions. Clearing it removes them as well.
        for (LegChoice& c : s.plan.choices.legs) c.altitudeFt.reset();
    }
    // The choices are only inputs; the log has to follow them before the view is drawn.
    recompute(s);
    setStatus(s, value ? textf("Altitude %.0f ft for %s.", *value,
                               one ? legName(s, s.selectedLeg).c_str() : "every leg")
                       : std::string("The VFR hemispheric altitudes."));
    drawView(s);
}

void windPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screenOf(f);
    if (s.plan.log.legs.empty()) return;
    bool one = s.selectedLeg >= 0;
    std::string question =
        one ? "Wind of " + legName(s, s.selectedLeg) +
                  " as DDD/KT, from degrees true (empty: the route's wind):"
            : std::string("Wind of the whole route as DDD/KT, from degrees true:");
    // Offers the wind in force for the leg: its own if it has one, otherwise the route's.
    Wind current = s.plan.choices.wind;
    if (one && s.plan.choices.legs.size() > static_cast<size_t>(s.selectedLeg) &&
        s.plan.choices.legs[s.selectedLeg].wind)
        current = *s.plan.choices.legs[s.selectedLeg].wind;
    std::optional<std::string> answer = askText(
        question,
        textf("%03ld/%ld", std::lround(current.fromDegrees), std::lround(current.speedKt)), 7);
    if (!answer) return;
    Wind w;
    // Empty means "use the route's wind" only for a selected leg. For the whole route an empty
    // answer goes to parseWind like other text.
    bool clear = one && answer->empty();
    if (!clear && !parseWind(*answer, w)) {
        setStatus(s, "A wind is DDD/KT: degrees true from 0 to 360, knots from 0 to 250.", true);
        return;
    }
    if (one) {
        ensureLegChoices(s);
        if (clear)
            s.plan.choices.legs[s.selectedLeg].wind.reset();
        else
            s.plan.choices.legs[s.selectedLeg].wind = w;
    } else {
        s.plan.choices.wind = w;
        // As with altitudes, a wind for the whole route removes the winds of single legs.
        for (LegChoice& c : s.plan.choices.legs) c.wind.reset();
    }
    recompute(s);
    // When the wind was cleared, w was never filled in, so the message must not show it.
    setStatus(s, clear ? "The route's wind for " + legName(s, s.selectedLeg) + "."
                       : textf("Wind %03ld/%ld for %s.", std::lround(w.fromDegrees),
                               std::lround(w.speedKt),
                               one ? legName(s, s.selectedLeg).c_str() : "the whole route"));
    drawView(s);
}

// Makes the route again; when no chain holds, offers the direct legs or
// another leg length.
void routeAgain(Screen& s) {
    // Goes round only after a valid new length. It ends when a chain holds, when the route is
    // manual, when the direct legs are accepted, or when the question is cancelled or answered
    // badly.
    for (;;) {
        kit::SetPointerShape(kit::kHourglassPointer);
        makeRoute(s.plan, s.index);
        kit::SetPointerShape(kit::kArrowPointer);
        if (!s.plan.chainFailed || s.plan.manual) break;
        std::vector<std::string> lines = wrapped(s.plan.routeMessage, kit::ScreenMaxX() - 4 * s.h);
        // The reason is put on the status line first, so the pilot can read it while answering.
        setStatus(s, s.plan.routeMessage, true);
        if (kit::AskYesNo(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2, "Fly the direct legs"))
            break;
        std::optional<std::string> answer = askText(
            "Longest leg of the chain in NM (1 to 1000):", textf("%.0f", s.plan.legLengthNm), 4);
        double v = 0;
        if (!answer || !parseNumber(*answer, 1, 1000, v)) {
            // Declining both offers still leaves a route to show: the direct one through the
            // chosen points.
            s.plan.route = directRoute(s.plan.chosen);
            break;
        }
        s.plan.legLengthNm = v;
    }
    // Choices and selection go by leg index, and in the new route the same index may be another
    // leg. The altitude and wind of the whole route are kept.
    s.plan.choices.legs.clear();
    s.selectedLeg = -1;
    recompute(s);
    kit::SetPointerShape(kit::kHourglassPointer);
    // The places follow from the route, so they are looked up again once it is final.
    s.nearby = nearbyPlaces(s.plan.route, kNearbyNm, kNearbyMax);
    kit::SetPointerShape(kit::kArrowPointer);
    // The failure stays set when the direct legs were taken, so it is reported ahead of the log's
    // warnings. The number of legs appears only when there is nothing to warn of.
    if (s.plan.chainFailed)
        setStatus(s, s.plan.routeMessage + " The direct legs are shown.", true);
    else if (!s.plan.log.warnings.empty())
        setStatus(s, s.plan.log.warnings.front(), true);
    else
        setStatus(s, textf("%zu legs.", s.plan.log.legs.size()));
}

void legLengthPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screenOf(f);
    // Refused before asking, because a new length would have no effect on points that are kept.
    if (s.plan.manual) {
        setStatus(s, "A manual or recalled route keeps its points: the leg length chooses a chain.",
                  true);
        return;
    }
    std::optional<std::string> answer = askText(
        "Longest leg of the chain in NM (1 to 1000):", textf("%.0f", s.plan.legLengthNm), 4);
    if (!answer) return;
    double v;
    if (!parseNumber(*answer, 1, 1000, v)) {
        setStatus(s, "A leg length is a number of nautical miles from 1 to 1000.", true);
        return;
    }
    s.plan.legLengthNm = v;
    // May ask further questions and leave a length other than v in the plan.
    routeAgain(s);
    // routeAgain draws neither the title nor the view, so both are drawn here.
    drawTitle(s);
    drawView(s);
}

void savePressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screenOf(f);
    // The flag is true only for a manual route that was not itself recalled.
    SaveResult r = saveRoute(s.plan.route, !s.plan.inputs.recalled && s.plan.manual);
    setStatus(s, r.ok ? "Saved as " + r.fileName + "." : r.message, !r.ok);
}

std::string defaultName(const Screen& s, const char* extension) {
    const Route& r = s.plan.route;
    // Gives for example "KBOS-KJFK.fms". The route must have at least one point, as front() and
    // back() need one.
    return r.front().ident + "-" + r.back().ident + extension;
}

void exportPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screenOf(f);
    std::optional<std::string> name =
        askText("Export to the file (.fms X-Plane, .pln Flight Simulator, .fpl Garmin, .gpx GPX):",
                defaultName(s, ".fms"), 60);
    // An empty name is treated like a cancelled question.
    if (!name || name->empty()) return;
    ExportResult r = exportRoute(*name, s.plan.route, s.plan.log);
    // On success the message holds the file's name, on failure the reason, so it serves both
    // sentences.
    setStatus(s, r.ok ? "Exported to " + r.message + "." : r.message, !r.ok);
}

void printPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screenOf(f);
    std::optional<std::string> name =
        askText("Print the log and the radio card to the PDF file:", defaultName(s, ".pdf"), 60);
    if (!name || name->empty()) return;
    const auto& settings = datafiles::liveSettings();
    KneeboardResult r = writeKneeboard(
        *name, s.plan.route, s.plan.log, s.plan.inputs.aircraft,
        {settings.distanceUnit, settings.fuelUnit, s.plan.inputs.aircraft.speedsInKnots != 0},
        s.plan.load.given ? &s.plan.balance : nullptr);
    setStatus(s, r.ok ? textf("Printed to %s (%d pages).", r.message.c_str(), r.pages) : r.message,
              !r.ok);
}

void importPressed(kit::Frame* f, kit::ClickArea* a) {
    Screen& s = screenOf(f);
    if (!pressed(f, a)) return;
    std::optional<std::string> name =
        askText("Import the flight plan (.fms, .pln, .fpl, .gpx) as a saved route:", "", 60);
    if (!name || name->empty()) return;
    // The plan on the screen is not touched; the flight plan becomes a saved route under the name
    // in the result.
    ImportResult r = importFlightPlan(*name);
    setStatus(s, r.ok ? "Imported " + *name + " as " + r.fileName + "." : r.message, !r.ok);
}

// LOAD: the weights and the fuel at the ramp, then the W/B view.
void loadPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    Screen& s = screenOf(f);
    std::optional<std::string> answer = askLoad(s.plan, datafiles::liveSettings().fuelUnit);
    if (!answer) return;
    std::string message;
    // A refused answer has changed nothing in the plan, so there is nothing to undo or compute
    // again.
    if (!takeLoadAnswer(s.plan, *answer, message)) {
        setStatus(s, message, true);
        return;
    }
    // The answer is only stored so far; the balance must be computed from it before its status is
    // read.
    recompute(s);
    bool warning = false;
    std::string status = balanceStatus(s.plan, warning);
    setStatus(s, status, warning);
    showView(s, View::Balance);
}

void exitPressed(kit::Frame* f, kit::ClickArea* a) {
    if (!pressed(f, a)) return;
    kit::KitExit(0);
}

// Selecting a leg: a click on its row, or Up and Down.
void selectLeg(Screen& s, int leg) {
    int n = static_cast<int>(s.plan.log.legs.size());
    // Holds the index between -1 (no leg) and the last leg: with 5 legs, 7 becomes 4 and -3
    // becomes -1. Callers may therefore pass a value one too far.
    s.selectedLeg = n == 0 ? -1 : std::clamp(leg, -1, n - 1);
    if (s.view == View::Log && s.selectedLeg >= 0) {
        // Scrolls just enough to show the leg. With 10 rows shown from row 0, selecting 12 gives
        // 12 - 10 + 1 = 3, so it becomes the bottom row.
        int shown = logRowsShown(s);
        if (s.selectedLeg < s.topRow) s.topRow = s.selectedLeg;
        if (s.selectedLeg >= s.topRow + shown) s.topRow = s.selectedLeg - shown + 1;
    }
    if (s.selectedLeg >= 0) {
        const Leg& l = s.plan.log.legs[s.selectedLeg];
        setStatus(
            s,
            textf(
                "Leg %d selected: %s - %s. ALTITUDE and WIND now change this leg (Esc: all legs).",
                s.selectedLeg + 1, s.plan.route[l.from].ident.c_str(),
                s.plan.route[l.to].ident.c_str()));
    } else {
        setStatus(s, "ALTITUDE and WIND change every leg.");
    }
    drawView(s);
}

void viewClicked(kit::Frame* f, kit::ClickArea*) {
    Screen& s = screenOf(f);
    if (s.view != View::Log) return;
    // Counted from the first leg's row, past a margin of 2 pixels and the heading; a negative
    // result is a click above the legs.
    int y = kit::MouseY() - (s.viewRect.y1 + 2 + logRowHeight(s));
    if (y < 0) return;
    // With rows 12 pixels high and row 4 on top, a click at y = 30 gives 4 + 30 / 12 = 6.
    int row = s.topRow + y / logRowHeight(s);
    // The space below the last row selects nothing, and a click on the selected leg releases it.
    if (row < s.topRow + logRowsShown(s) && row < static_cast<int>(s.plan.log.legs.size()))
        selectLeg(s, row == s.selectedLeg ? -1 : row);
}

void keyUp(kit::Frame* f, kit::ClickArea*) {
    Screen& s = screenOf(f);
    // With no leg selected or the first one, Up goes to the first leg; it never releases the
    // selection.
    selectLeg(s, s.selectedLeg <= 0 ? 0 : s.selectedLeg - 1);
}
void keyDown(kit::Frame* f, kit::ClickArea*) {
    Screen& s = screenOf(f);
    // From no selection (-1) this gives the first leg; past the last one selectLeg holds it there.
    selectLeg(s, s.selectedLeg + 1);
}
void keyPage(Screen& s, int direction) {
    // The log moves by the rows it shows, the other views by 4; the top row does not go below 0.
    int step = s.view == View::Log ? logRowsShown(s) : 4;
    s.topRow = std::max(0, s.topRow + direction * step);
    drawView(s);
}
void keyPgUp(kit::Frame* f, kit::ClickArea*) {
    Screen& s = screenOf(f);
    keyPage(s, -1);
}
void keyPgDn(kit::Frame* f, kit::ClickArea*) {
    Screen& s = screenOf(f);
    keyPage(s, 1);
}
void keyEsc(kit::Frame* f, kit::ClickArea*) {
    Screen& s = screenOf(f);
    // Esc only releases a leg; with none selected it does nothing.
    if (s.selectedLeg >= 0) selectLeg(s, -1);
}

// Makes a key area without a button, so pressed() lets the action run at once.
void bindLetter(kit::Frame* frame, char letter, kit::ClickAction action) {
    kit::DefineKeyClickAreaAnyShift(frame, nullptr, kit::ScanCodeOfLetter(letter), 0, action);
}

void drawButtons(Screen& s) {
    int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    auto letter = [](char c) { return kit::ScanCodeOfLetter(c); };
    const kit::RowButton buttons[] = {
        {"ALTITUDE", altitudePressed, letter('A')},    {"WIND", windPressed, letter('W')},
        {"LEG LENGTH", legLengthPressed, letter('G')}, {"SAVE ROUTE", savePressed, letter('S')},
        {"EXPORT", exportPressed, letter('E')},        {"PRINT", printPressed, letter('P')},
        {"IMPORT", importPressed, letter('I')},        {"EXIT", exitPressed, letter('X')},
    };
    // Shares the width the buttons leave free among the eight of them: 160 spare pixels give gaps
    // of 20. On a narrow screen the gap stays at 2.
    int gap = std::max(2, (maxX - kit::RowButtonsWidth(buttons)) / 8);
    int bh = s.h + s.h / 2 + 2;
    int y = maxY - bh - s.h / 2;
    kit::BeginFrameDrawing(s.frame);
    kit::FillSolidRect(0, y - s.h / 2, maxX, maxY, kit::kLightGrey);
    kit::ButtonRowLayout bar;
    bar.lead = bar.gap = gap;
    bar.y = y;
    bar.height = bh;
    bar.captionY = bh / 2 - s.h / 2;
    kit::DrawButtonRow(s.frame, buttons, bar);
    // The views, top right in the title band, as wide as "RADIO" with two
    // "S" each side and two pixels apart.
    const kit::RowButton views[] = {{"CHART", chartPressed, letter('C')},
                                    {"LOG", logPressed, letter('L')},
                                    {"RADIO", radioPressed, letter('R')},
                                    {"W/B", balancePressed, letter('B')}};
    int tabW = kit::WideButtonWidth("RADIO");
    int bandH = 2 * s.h + s.h / 2;
    kit::ButtonRowLayout tabs;
    // Each tab is 2 narrower than tabW and followed by a gap of 2, so four take exactly 4 * tabW,
    // half a text height in from the right edge.
    tabs.x = maxX - 4 * tabW - s.h / 2;
    tabs.gap = 2;
    tabs.y = s.h / 4;
    // Leaves a quarter of the text height above and below: with h = 16 the band is 40 high and the
    // tabs run from 4 to 36.
    tabs.height = bandH - s.h / 4 - s.h / 4;
    tabs.captionY = (bandH - s.h / 2) / 2 - s.h / 2;
    const int tabWidths[] = {tabW - 2, tabW - 2, tabW - 2, tabW - 2};
    kit::FillSolidRect(tabs.x - 2, 0, maxX, bandH, kit::kLightGrey);
    kit::DrawButtonRow(s.frame, views, tabs, tabWidths);
    // L already opens the log, so LOAD answers to O.
    bindLetter(s.frame, 'O', loadPressed);  // LOAD, also from the other views
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanUp), 0, keyUp);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanDown), 0, keyDown);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanPgUp), 0, keyPgUp);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanPgDn), 0, keyPgDn);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 0, keyEsc);
    kit::DefineKeyClickArea(s.frame, nullptr, kit::MakeKeyCode(0, kit::ScanCodeOfChar(' ')), 0,
                            nextStatusPage);
    kit::EndFrameDrawing();
    // The view takes what lies between the title band and the status line. This must be set before
    // the click area below, and viewClicked counts its rows from it.
    s.viewRect = {2, bandH + 2, maxX - 2, y - s.h / 2 - statusHeight(s) - 4};
    kit::DefineMouseClickArea(s.frame, s.viewRect.x1, s.viewRect.y1, s.viewRect.x2, s.viewRect.y2,
                              kit::kLeftButton, viewClicked);
    // A click on the status line turns its page just as the space bar does.
    kit::DefineMouseClickArea(s.frame, 0, statusY(s), maxX, statusY(s) + statusHeight(s),
                              kit::kLeftButton, nextStatusPage);
}

}  // namespace navigate::screens
