#pragma once
// The pages of the kneeboard PDF as its sections draw them: 5.5 x 8.5
// inches (half a letter sheet), from the top down, in DejaVu Sans Mono. A
// section writes at `y` (the baseline of its last line), asks for room
// before each line with need(), and so breaks the page where it is full;
// the heading it sets is drawn at the top of every page it breaks to (the
// log's column heads, "RADIO (continued)").

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace navigate {

class KneeboardPage {
  public:
    static constexpr double kWidth = 5.5 * 72, kHeight = 8.5 * 72;  // points
    static constexpr double kMargin = 20;
    static constexpr double kTop = kMargin + 14;  // the first baseline of a page

    explicit KneeboardPage(cairo_t* cr) : cr_(cr) {}

    cairo_t* cr() const { return cr_; }
    double left() const { return kMargin; }
    double right() const { return kWidth - kMargin; }
    double bottom() const { return kHeight - kMargin; }
    int pages() const { return pages_; }
    // cairo or the file failed: nothing more is drawn (the caller tells why).
    bool failed() const;

    double y = kTop;

    // Room for `height` below y, else a new page (with the heading).
    void need(double height);
    // Ends this page; the next starts at the top with the heading. False
    // when the page could not be put out.
    bool newPage();
    // Drawn at the top of each page that need() or newPage() starts; an
    // empty function for none.
    void setHeading(std::function<void(KneeboardPage&)> heading) { heading_ = std::move(heading); }

    void font(double size, bool bold) const;
    void text(double x, double baseline, const std::string& s) const;
    // Ending at `x`, for figures in a column.
    void textRight(double x, double baseline, const std::string& s) const;
    double textWidth(const std::string& s) const;
    void rule(double baseline, double lineWidth = 0.5) const;
    // The text in lines no wider than `width` in the current font, broken
    // at spaces (a word longer than the line is cut).
    std::vector<std::string> wrap(const std::string& text, double width) const;

  private:
    cairo_t* cr_;
    int pages_ = 1;
    std::function<void(KneeboardPage&)> heading_;
};

}  // namespace navigate
