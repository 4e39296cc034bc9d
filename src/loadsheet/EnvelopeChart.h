#pragma once
// The envelope chart: a dark grey box right of "WEIGHT DATA" with the
// aircraft's centre-of-gravity envelope in blue on a red plot, a black grid
// of inches and hundreds of pounds, the four scales (inches below, tens of
// millimetres above, hundreds of pounds left, tens of kilograms right), the
// titles, and the loaded aircraft as a white dot.
//
// Geometry (W = ScreenMaxX, H = ScreenMaxY, h and "S" of the chart's font):
// in the calculator the frame stands at (W/3, H/8), CW = (W/3) * 2 - W/16
// wide and CH = (H/4) * 3 high; elsewhere in any box of CW x CH. The plot
// inside it at (MX, MY) = (width of "SSSSSS", 3h), PW x PH.
// The horizontal axis starts at x0 = trunc(F) - 1 inches and takes PPI
// pixels an inch; the vertical one starts at the empty weight E on the
// plot's bottom edge and takes PPW pixels a hundred pounds.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "kit/Geometry.h"
#include "loadsheet/LoadSheet.h"

namespace kit {
struct Frame;
struct BitmapFont;
}  // namespace kit

namespace loadsheet {

struct ChartLayout {
    const kit::BitmapFont* font = nullptr;  // labels and margins
    int maxX = 0, maxY = 0;                 // W and H
    int h = 0, s = 0;                       // font height and the width of "S"
    int left = 0, top = 0;                  // the frame's screen corner
    int cw = 0, ch = 0;
    int mx = 0, my = 0, pw = 0, ph = 0;
};

// The calculator's layout for the screen, in the font given (the one for
// the screen's height).
ChartLayout chartLayout(const kit::BitmapFont* font);
// A chart in the box (left, top) of cw x ch, with the same margins.
ChartLayout chartLayoutIn(const kit::BitmapFont* font, int left, int top, int cw, int ch);

struct ChartScale {
    int64_t x0 = 0;   // the inch at the plot's left edge
    int64_t nx = 0;   // inches across
    int64_t ny = 0;   // hundreds of pounds up
    int64_t ppi = 0;  // pixels an inch
    int64_t ppw = 0;  // pixels a hundred pounds
};

ChartScale chartScale(const ChartLayout& layout, const AircraftFigures& figures);

// Why these figures give no envelope to chart (the notice that names the
// figures to check), or nothing when they give one.
std::optional<std::string> envelopeFault(const ChartLayout& layout, const AircraftFigures& figures);

// The dot's place relative to the plot area's corner.
struct DotPosition {
    int64_t x = 0, y = 0;
};
DotPosition dotPosition(const ChartLayout& layout, const ChartScale& scale,
                        const AircraftFigures& figures, const Totals& totals);

class EnvelopeChart {
  public:
    // The figures must give an envelope (envelopeFault says nothing).
    EnvelopeChart(const AircraftFigures& figures, const ChartLayout& layout);
    // Drops the chart's frame, when it opened one.
    ~EnvelopeChart();
    EnvelopeChart(const EnvelopeChart&) = delete;
    EnvelopeChart& operator=(const EnvelopeChart&) = delete;

    // A frame of its own and the whole chart with its titles and scales.
    void open();
    // The whole chart drawn on a frame of another screen, the layout's box
    // in that frame's coordinates.
    void drawOn(kit::Frame* host);
    // The plot again: envelope and grid; the dot is gone.
    void redraw();
    // The plot again with the loaded aircraft's dot. A dot whose centre lies
    // off the plot area is not shown.
    void plot(const Totals& totals);
    // On a chart just drawn: the path of a flight, from the take-off to the
    // landing, as a white line between a white dot (take-off) and a yellow
    // one (landing); the line is cut at the plot's edges, and a dot whose
    // centre lies off the plot is not shown.
    void plotPath(const Totals& takeoff, const Totals& landing);

    static constexpr int kTakeoffDotColour = 15;
    static constexpr int kLandingDotColour = 14;

  private:
    static constexpr int kDotRadius = 3;
    static constexpr int kDotSide = 2 * kDotRadius + 1;

    void draw(bool first);
    void drawTitles();
    void drawLabels();
    void restoreUnderDot();
    void beginDrawing();
    bool dotOnPlot(const DotPosition& d) const;
    void drawDot(const DotPosition& d, int colour);

    AircraftFigures figures_;
    ChartLayout layout_;
    ChartScale scale_;
    kit::Frame* frame_ = nullptr;
    bool ownFrame_ = false;
    // The pixels under the dot.
    bool dotShown_ = false;
    int dotLeft_ = 0, dotTop_ = 0;  // frame coordinates
    std::array<uint8_t, kDotSide * kDotSide> underDot_{};
};

}  // namespace loadsheet
