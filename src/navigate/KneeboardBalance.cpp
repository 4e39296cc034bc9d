#include "navigate/KneeboardBalance.h"

#include <string>
#include <vector>

#include "navigate/TextFormat.h"

namespace navigate {
namespace {

constexpr double kHeading = 12, kRow = 14, kWarningRow = 11;
constexpr size_t kWarningChars = 72;  // 8 points across the page

void font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void text(cairo_t* cr, double x, double y, const std::string& s) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// A sentence in lines of at most kWarningChars, broken at blanks.
std::vector<std::string> lines(const std::string& sentence) {
    std::vector<std::string> out;
    std::string line;
    size_t start = 0;
    while (start < sentence.size()) {
        size_t end = sentence.find(' ', start);
        if (end == std::string::npos) end = sentence.size();
        const std::string word = sentence.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > kWarningChars) {
            out.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace

double kneeboardBalanceHeight(const Balance& b) {
    if (!b.ok()) return kHeading + kRow;
    double h = kHeading + kRow * (1 + static_cast<double>(b.points.size()));
    for (const std::string& w : b.warnings) h += kWarningRow * static_cast<double>(lines(w).size());
    return h;
}

double drawKneeboardBalance(cairo_t* cr, double x, double y, double width, const Balance& b,
                            int fuelUnit) {
    y += kHeading + 4;
    font(cr, 10, true);
    text(cr, x, y, "WEIGHT AND BALANCE");
    if (!b.ok()) {
        y += kRow;
        font(cr, 8, true);
        text(cr, x, y, lines(b.problem).front());
        return y;
    }
    const double cols[] = {0, 70, 140, 190, 245, 305};
    y += kRow;
    font(cr, 8, true);
    const std::string heads[] = {"", fuelUnitText(fuelUnit), "LB", "C.G. IN", "LB-IN", ""};
    for (size_t c = 0; c < 6; ++c) text(cr, x + cols[c], y, heads[c]);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, x, y + 3);
    cairo_line_to(cr, x + width, y + 3);
    cairo_stroke(cr);
    for (const BalancePoint& p : b.points) {
        y += kRow;
        const bool within = p.totals.centreOfGravity && p.passed == 0;
        font(cr, 10, !within);
        const std::string cells[] = {
            p.title,
            textf("%.1f", p.fuel),
            std::to_string(p.totals.weight),
            p.totals.centreOfGravity ? loadsheet::decimalText(*p.totals.centreOfGravity, 2) : "-",
            std::to_string(loadsheet::momentPoundInches(b.figures, p.totals)),
            within ? "WITHIN" : "OUTSIDE",
        };
        for (size_t c = 0; c < 6; ++c) text(cr, x + cols[c], y, cells[c]);
    }
    font(cr, 8, true);
    y += 2;
    for (const std::string& w : b.warnings)
        for (const std::string& line : lines(w)) {
            y += kWarningRow;
            text(cr, x, y, line);
        }
    return y;
}

}  // namespace navigate
