/*
 * Wraps a cairo context for drawing text down a page. The font set last serves both drawing and
 * measuring, so font() has to come before textWidth(), textRight() and wrap(). The drawing methods
 * leave `y` alone: the sections move it, and only newPage() sets it back to the top.
 */
#include "navigate/outputs/KneeboardPage.h"

namespace navigate {

// The context and the surface behind it each keep their own error, so both are asked.
bool KneeboardPage::failed() const {
    return cairo_status(cr_) != CAIRO_STATUS_SUCCESS ||
           cairo_surface_status(cairo_get_target(cr_)) != CAIRO_STATUS_SUCCESS;
}

// Only makes room and does not move `y` down. A height greater than a whole page still gets just
// one new page.
void KneeboardPage::need(double height) {
    if (y + height <= bottom()) return;
    newPage();
}

bool KneeboardPage::newPage() {
    cairo_show_page(cr_);
    ++pages_;
    y = kTop;
    // The page is out: a full disk or a size limit shows here, not only at
    // the end.
    if (failed()) return false;
    // The heading starts at kTop and may move `y` on, so a section continues below it.
    if (heading_) heading_(*this);
    return !failed();
}

void KneeboardPage::font(double size, bool bold) const {
    cairo_select_font_face(cr_, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

void KneeboardPage::text(double x, double baseline, const std::string& s) const {
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, s.c_str());
}

void KneeboardPage::textRight(double x, double baseline, const std::string& s) const {
    text(x - textWidth(s), baseline, s);
}

double KneeboardPage::textWidth(const std::string& s) const {
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    // The advance, not the inked width, so that blanks count too.
    return e.x_advance;
}

void KneeboardPage::rule(double baseline, double lineWidth) const {
    cairo_set_line_width(cr_, lineWidth);
    cairo_move_to(cr_, left(), baseline);
    cairo_line_to(cr_, right(), baseline);
    cairo_stroke(cr_);
}

std::vector<std::string> KneeboardPage::wrap(const std::string& text, double width) const {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) {
            // Two spaces set figures apart within a line ("188 NM  1:38").
            if (!line.empty()) line += ' ';
            continue;
        }
        std::string longer = line.empty() ? word : line + " " + word;
        if (textWidth(longer) <= width) {
            line = longer;
            continue;
        }
        // A double space at the break leaves a blank at the line's end, which is cut off here.
        if (!line.empty()) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
        // A word wider than the line alone is cut where it fills it.
        while (textWidth(word) > width && word.size() > 1) {
            // At least one character is taken each time, so the loop ends even when the width is
            // less than one character.
            size_t n = word.size() - 1;
            while (n > 1 && textWidth(word.substr(0, n)) > width) --n;
            lines.push_back(word.substr(0, n));
            word = word.substr(n);
        }
        line = word;
    }
    // An empty text gives one empty line, never an empty list.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace navigate
