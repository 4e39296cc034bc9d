/*
 * Lays out the weight and balance section in two passes. The warnings are wrapped first, so that
 * the height of heading, rows and warning lines is known and asked for with one need() call; only
 * then is anything drawn, with page.y moving down before each line. When the balance is not ok
 * there is no table, and its problem text is printed in the place of the warnings.
 */
#include "navigate/outputs/KneeboardBalance.h"

#include <string>
#include <vector>

#include "navigate/core/TextFormat.h"

namespace navigate {
namespace {

constexpr double kHeading = 16, kRow = 14, kWarningRow = 11;
constexpr double kType = 10, kWarningType = 8;

}  // namespace

void drawKneeboardBalance(KneeboardPage& page, const Balance& b, int fuelUnit) {
    const double width = page.right() - page.left();
    // The warnings' lines, to keep the whole section on one page.
    page.font(kWarningType, true);
    // wrap() measures in the current font, so the warning font has to be set before this loop and
    // again before the lines are drawn.
    std::vector<std::string> warnings;
    for (const std::string& w : b.ok() ? b.warnings : std::vector<std::string>{b.problem})
        for (const std::string& line : page.wrap(w, width)) warnings.push_back(line);
    // One row for the column heads and one for each point: three points and two warning lines ask
    // for 16 + 14 * 4 + 11 * 2 + 4 = 98 points.
    const double rows = b.ok() ? 1 + static_cast<double>(b.points.size()) : 0;
    page.need(kHeading + kRow * rows + kWarningRow * static_cast<double>(warnings.size()) + 4);

    page.y += kHeading;
    page.font(kType, true);
    page.text(page.left(), page.y, "WEIGHT AND BALANCE");
    if (b.ok()) {
        // Figures right-aligned in their columns: fuel, pounds, inches,
        // pound-inches; then the verdict.
        const double x = page.left();
        const double ends[] = {x + 110, x + 170, x + 230, x + 295};
        page.y += kRow;
        page.font(kWarningType, true);
        const std::string heads[] = {fuelUnitText(fuelUnit), "LB", "C.G. IN", "LB-IN"};
        for (int c = 0; c < 4; ++c) page.textRight(ends[c], page.y, heads[c]);
        page.rule(page.y + 3);
        for (const BalancePoint& p : b.points) {
            page.y += kRow;
            // Without a centre of gravity a point cannot count as within, even if nothing was
            // passed.
            const bool within = p.totals.centreOfGravity && p.passed == 0;
            page.font(kType, !within);
            page.text(x, page.y, p.title);
            if (!p.known) {
                page.textRight(ends[3], page.y, "-");
                continue;
            }
            const std::string cells[] = {
                textf("%.1f", p.fuel), std::to_string(p.totals.weight),
                p.totals.centreOfGravity ? loadsheet::decimalText(*p.totals.centreOfGravity, 2)
                                         : "-",
                std::to_string(loadsheet::momentPoundInches(b.figures, p.totals))};
            for (int c = 0; c < 4; ++c) page.textRight(ends[c], page.y, cells[c]);
            page.text(ends[3] + 12, page.y, within ? "WITHIN" : "OUTSIDE");
        }
    }
    page.y += 2;
    page.font(kWarningType, true);
    for (const std::string& line : warnings) {
        page.y += kWarningRow;
        page.text(page.left(), page.y, line);
    }
    page.y += 4;
}

}  // namespace navigate
