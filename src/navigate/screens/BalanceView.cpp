/*
 * Draws the plan's balance from the top down, with the figures in a panel on the left and the
 * chart in what is left of the width. The column positions and the height reached so far carry
 * through the whole drawing, and the LOAD button is put in before the chart so that it is there
 * even when no chart can be drawn. An answer to LOAD is checked here and stored in the plan, but
 * the figures change only once the caller has computed them again.
 */
#include "navigate/screens/BalanceView.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "datafiles/Settings.h"
#include "loadsheet/EnvelopeChart.h"
#include "navigate/core/TextFormat.h"
#include "navigate/outputs/LoadOption.h"
#include "navigate/screens/ScreenState.h"

namespace navigate {
namespace {

// The screens' colours; the verdict "within" in the airports' blue.
using screens::kBand;
using screens::kBandText;
using screens::kInk;
using screens::kPaper;
using screens::kWarning;
constexpr int kWithin = screens::kAirport;

// The one LOAD button, shared by the draw and drop functions; null while there is none.
kit::ClickArea* loadButton = nullptr;

// Lines of at most `width` pixels, broken at blanks.
std::vector<std::string> wrap(const std::string& text, int width) {
    // Fills each line with as many words as fit. With room for ten characters, "OUTSIDE AFT LIMIT"
    // gives "OUTSIDE" and "AFT LIMIT".
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word that is too wide by itself is still taken when the line is empty, so it runs over
        // the width instead of being cut.
        if (!line.empty() && kit::TextWidth(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A dot of the chart's, as a key beside the point's name.
void keyDot(int x, int y, int colour) {
    kit::SetFillStyle(kit::kSolidFill, colour);
    kit::SetColour(kInk);
    kit::FillEllipse(x, y, 3, 3);
}

}  // namespace

void dropBalanceButton(kit::Frame* frame) {
    if (loadButton != nullptr) kit::RemoveMouseClickArea(frame, loadButton);
    // Cleared so that a second call does not remove the same area twice.
    loadButton = nullptr;
}

void drawBalanceView(kit::Frame* frame, const kit::Rect& a, const Plan& plan,
                     kit::ClickAction load) {
    // Each drawing adds a new button, so the one from the last drawing has to go first.
    dropBalanceButton(frame);
    const kit::BitmapFont* font = kit::CurrentFont();
    const int h = kit::FontHeight();
    const int row = h + h / 3;
    const int s = kit::TextWidth("S");
    const Balance& b = plan.balance;
    const int fuelUnit = datafiles::liveSettings().fuelUnit;
    kit::FillSolidRect(a.x1, a.y1, a.x2, a.y2, kPaper);
    kit::SetColour(kInk);
    kit::DrawRectangle(a.x1, a.y1, a.x2, a.y2);

    // The panel's columns: the point (with its dot), pounds, inches, moment.
    const int dotRoom = 3 * s;
    // Columns are as wide as sample texts in the current font, so they follow a change of font.
    // colX holds left edges; x ends as the right edge of the moment column.
    int colX[4] = {a.x1 + s, a.x1 + s + dotRoom + kit::TextWidth("TAKE-OFF") + s, 0, 0};
    int x = colX[1];
    x += kit::TextWidth("99999") + s;
    colX[2] = x;
    x += kit::TextWidth("999.99") + s;
    colX[3] = x;
    x += kit::TextWidth("9999999");
    // The heading may be wider than the columns, so the panel takes the larger of the two.
    const int panelRight = std::max(x, a.x1 + s + kit::TextWidth("WEIGHT AND BALANCE")) + s;
    const int textWidth = panelRight - a.x1 - 2 * s;

    int y = a.y1 + h / 2;
    kit::FillSolidRect(a.x1 + 1, y - 1, panelRight, y + h + 1, kBand);
    kit::SetColour(kBandText);
    kit::WriteText(a.x1 + s, y, "WEIGHT AND BALANCE");
    y += row + h / 2;

    // The load, each station that holds something, and the fuel.
    kit::SetColour(kInk);
    const StationLoad& l = plan.load.load;
    const std::pair<const char*, int> stations[] = {
        {"PILOT", l.pilot},        {"COPILOT", l.copilot}, {"ROW 2", l.row2},
        {"ROW 3", l.row3},         {"ROW 4", l.row4},      {"FWD BAG.", l.forwardBaggage},
        {"AFT BAG.", l.aftBaggage}};
    bool any = false;
    for (auto [name, pounds] : stations) {
        // A station at zero gets no row; if all of them are zero, the single line below stands in
        // for the list.
        if (pounds == 0) continue;
        any = true;
        kit::WriteText(colX[0], y, name);
        const std::string w = std::to_string(pounds) + " LB";
        // Right-aligned on the edge of the inches column, so weights and fuel line up with the
        // figures below.
        kit::WriteText(colX[2] + kit::TextWidth("999.99") - kit::TextWidth(w), y, w);
        y += row;
    }
    if (!any) {
        kit::WriteText(colX[0], y, "NO LOAD GIVEN");
        y += row;
    }
    if (b.ok()) {
        // The points are read only when the balance is ok. Point 0 is the ramp, whose fuel is
        // shown even if the pilot gave none; the label then says full.
        const std::string fuel = textf("%.1f %s", b.points[0].fuel, fuelUnitText(fuelUnit));
        kit::WriteText(colX[0], y, plan.load.rampFuel ? "FUEL" : "FUEL, FULL");
        kit::WriteText(colX[2] + kit::TextWidth("999.99") - kit::TextWidth(fuel), y, fuel);
        y += row;
    }
    y += h / 2;

    const int buttonH = h + h / 2 + 2;
    // Measured up from the bottom of the view, which makes it the limit for the verdict's lines.
    const int buttonY = a.y2 - buttonH - h / 2;
    std::optional<std::string> chartFault;
    if (b.ok()) {
        // The three points: weight, centre of gravity, moment; red when outside.
        kit::SetColour(kInk);
        const char* heads[] = {"", "LB", "IN", "LB-IN"};
        // Right edges of the columns, each one space short of the next column; entry 0 is only a
        // filler for the title.
        const int ends[] = {0, colX[2] - s, colX[3] - s, x};
        for (int c = 1; c < 4; ++c) kit::WriteText(ends[c] - kit::TextWidth(heads[c]), y, heads[c]);
        y += row;
        for (size_t i = 0; i < b.points.size(); ++i) {
            const BalancePoint& p = b.points[i];
            // A point that is not known is not coloured as a warning, but a known one without a
            // centre of gravity is, even if it passes no limit.
            const bool within = !p.known || (p.totals.centreOfGravity && p.passed == 0);
            if (i == 1) keyDot(colX[0] + s, y + h / 2, loadsheet::EnvelopeChart::kTakeoffDotColour);
            if (i == 2) keyDot(colX[0] + s, y + h / 2, loadsheet::EnvelopeChart::kLandingDotColour);
            kit::SetColour(within ? kInk : kWarning);
            kit::WriteText(colX[0] + dotRoom, y, p.title);
            std::string cells[] = {
                "", std::to_string(p.totals.weight),
                p.totals.centreOfGravity ? loadsheet::decimalText(*p.totals.centreOfGravity, 2)
                                         : "-",
                std::to_string(loadsheet::momentPoundInches(b.figures, p.totals))};
            // Replaces figures that mean nothing for an unknown point, while its title keeps its
            // row.
            if (!p.known) cells[1] = cells[2] = cells[3] = "-";
            for (int c = 1; c < 4; ++c)
                kit::WriteText(ends[c] - kit::TextWidth(cells[c]), y, cells[c]);
            y += row;
        }
        y += h / 2;
        // The verdict: each point outside and the limits it passes.
        std::vector<std::string> verdict;
        for (const BalancePoint& p : b.points)
            if (p.passed != 0)
                verdict.push_back(std::string(p.title) + ": " + loadsheet::limitNames(p.passed));
        // The colour must be chosen before the heading goes in, because after that the list is
        // never empty.
        kit::SetColour(verdict.empty() ? kWithin : kWarning);
        verdict.insert(verdict.begin(),
                       verdict.empty() ? "WITHIN THE ENVELOPE" : "OUTSIDE THE ENVELOPE");
        for (const std::string& v : verdict)
            for (const std::string& line : wrap(v, textWidth)) {
                // Leaves only the inner loop, but y never goes back up, so later lines stop at the
                // same test and none reaches the button.
                if (y + h > buttonY - h / 2) break;
                kit::WriteText(colX[0], y, line);
                y += row;
            }
        // Tried at the origin before anything is drawn. The width and height must stay the same as
        // in the layout used for the real chart below.
        chartFault = loadsheet::envelopeFault(
            loadsheet::chartLayoutIn(font, 0, 0, a.x2 - panelRight - 2 * s, a.y2 - a.y1 - 2 * s),
            b.figures);
    }
    // The reason takes the chart's place on the right, starting at the height the panel's text has
    // reached.
    if (!b.ok() || chartFault) {
        kit::SetColour(kWarning);
        for (const std::string& line :
             wrap(b.ok() ? *chartFault : b.problem, a.x2 - panelRight - 2 * s)) {
            kit::WriteText(panelRight + s, y, line);
            y += row;
        }
    }

    const int bw = kit::WideButtonWidth("LOAD");
    // Drawn before the return below, so a load can still be entered when the present one gives no
    // balance or no chart.
    loadButton = kit::DrawLabelledButton(frame, colX[0], buttonY, colX[0] + bw, buttonY + buttonH,
                                         (bw - kit::TextWidth("LOAD")) / 2, buttonH / 2 - h / 2,
                                         "LOAD", load);
    if (!b.ok() || chartFault) return;

    // The chart in the rest of the view, a margin all round.
    const loadsheet::ChartLayout layout = loadsheet::chartLayoutIn(
        font, panelRight + s, a.y1 + s, a.x2 - panelRight - 2 * s, a.y2 - a.y1 - 2 * s);
    loadsheet::EnvelopeChart chart(b.figures, layout);
    chart.drawOn(frame);
    // Without a landing (a leg that cannot be flown) only the take-off.
    chart.plotPath(b.points[1].totals, b.points[b.points[2].known ? 2 : 1].totals);
    // The caller's font is put back after the chart has drawn.
    kit::SelectFont(font);
}

// Works on local copies and stores them only after both checks, so a refused answer leaves the
// plan as it was.
bool takeLoadAnswer(Plan& plan, const std::string& text, std::string& message) {
    LoadAnswer answer;
    if (!parseLoad(text, true, answer, message)) {
        message = "LOAD: " + message + ".";
        return false;
    }
    LoadChoice choice{answer.load, answer.fuel, true};
    // Checked against the log as it stands, before the new load has been worked into it.
    if (std::optional<std::string> fuel =
            rampFuelProblem(choice, plan.log, datafiles::liveSettings().fuelUnit)) {
        message = *fuel;
        return false;
    }
    plan.load = choice;
    return true;
}

std::string balanceStatus(const Plan& plan, bool& warning) {
    const Balance& b = plan.balance;
    // A balance that could not be computed counts as a warning too, and its problem comes before
    // the list, which is not read in that case.
    warning = !b.ok() || !b.warnings.empty();
    if (!b.ok()) return b.problem;
    if (!b.warnings.empty()) return b.warnings.front();
    return textf("Within the envelope at the ramp, take-off and landing (%ld lb at take-off).",
                 static_cast<long>(b.points[1].totals.weight));
}

}  // namespace navigate
