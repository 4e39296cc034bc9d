#include "loadsheet/EnvelopeChart.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/Kit.h"

namespace loadsheet {

namespace {

constexpr const char* kPoundsTitle = "LOADED AIRPLANE WEIGHT (POUNDS X 100)";
constexpr const char* kKilogramsTitle = "LOADED AIRPLANE WEIGHT (KILOGRAMS X 10)";
constexpr const char* kInchesTitle = "AIRPLANE C.G. LOCATION-INCHES AFT OF DATUM";
constexpr const char* kMillimetresTitle = "AIRPLANE C.G. LOCATION-MMETERS AFT OF DATUM (X10)";

Real6 hundred() {
    return Real6(100);
}

int64_t truncated(Real6 value) {
    return value.trunc();
}

// The envelope's corners in frame coordinates.
struct Corners {
    int64_t xF, xA, xM, yB, yT, yM;
};

Corners corners(const ChartLayout& l, const ChartScale& s, const AircraftFigures& f) {
    Corners c;
    const Real6 x0(s.x0), ppi(s.ppi), ppw(s.ppw);
    c.xF = truncated(Real6(l.mx) + ppi * (f.forwardLimit - x0));
    c.xA = truncated(Real6(l.mx) + ppi * (f.aftLimit - x0));
    c.xM = truncated(Real6(c.xF) + Real6(c.xA - c.xF) / Real6(2));
    c.yB = l.ch - l.my;
    c.yT = truncated(Real6(c.yB) - ppw * (f.takeoffWeight / hundred() - f.emptyWeight / hundred()));
    c.yM = truncated(Real6(c.yB) - Real6(c.yB - c.yT) / Real6(2));
    return c;
}

// The weight lines stand at the whole hundreds of pounds from the empty
// weight up, so that each label names the weight its line stands for.
struct WeightLine {
    int64_t hundreds;
    int y;
};

std::vector<WeightLine> weightLines(const ChartLayout& l, const ChartScale& s,
                                    const AircraftFigures& f) {
    std::vector<WeightLine> lines;
    const int yB = l.ch - l.my;
    const int64_t e = f.emptyWeightPounds;
    // The first whole hundred at or above the empty weight.
    int64_t k = e >= 0 ? (e + 99) / 100 : -(-e / 100);
    for (;; ++k) {
        const int64_t y =
            truncated(Real6(yB) - Real6(s.ppw) * (Real6(k) - f.emptyWeight / hundred()));
        if (y < l.my) break;
        lines.push_back({k, static_cast<int>(y)});
    }
    return lines;
}

// Labels every `step` values, the step the smallest of 1, 2, 5, 10, 20, ...
// that leaves `need` pixels a label when lines stand `pitch` pixels apart.
int64_t labelStep(int64_t pitch, int need) {
    for (int64_t step = 1;; step *= 10)
        for (int64_t m : {1, 2, 5})
            if (m * step * pitch >= need) return m * step;
}

bool labelled(int64_t value, int64_t step) {
    return value % step == 0;
}

// The horizontal titles in the chart's font, or a smaller one where a title
// would reach past the box's face.
const kit::BitmapFont* horizontalTitleFont(const ChartLayout& l) {
    const int room = l.cw - kit::ShadowWidth() - 1 - l.s;
    const kit::BitmapFont* font = l.font;
    for (const kit::BitmapFont* smaller : {kit::LargeFont(), kit::MiddleFont(), kit::SmallFont()}) {
        if (kit::FontHeightOf(smaller) > kit::FontHeightOf(font)) continue;
        font = smaller;
        if (kit::TextWidthIn(font, kMillimetresTitle) <= room &&
            kit::TextWidthIn(font, kInchesTitle) <= room)
            break;
    }
    return font;
}

// The bottom title's top in frame coordinates: where the screen height puts
// it, or higher, so that it stays on the box's face.
int bottomTitleY(const ChartLayout& l, const kit::BitmapFont* font) {
    const int y = (l.maxY - l.maxY / 8 - l.h / 2 - l.h) - l.top;
    return std::min(y, l.ch - kit::ShadowWidth() - 1 - kit::FontHeightOf(font));
}

// The vertical titles keep the size for the screen height, condensed along
// the writing (to six tenths at most) so that they fit between the
// horizontal titles, and smaller where that is not enough or where they
// would crowd the labels beside them.
struct StrokedStyle {
    double size;
    double widthScale;
};

StrokedStyle verticalTitleStyle(const ChartLayout& l, const kit::BitmapFont* font, int across) {
    StrokedStyle style{l.maxY < 250 ? 3.0 : l.maxY < 400 ? 4.0 : 5.0, 1.0};
    while (style.size > 1 && kit::StrokedTextHeight(style.size) > across) style.size -= 0.1;
    const int above = l.ch / 2 - (l.h / 2 + kit::FontHeightOf(font) + 2);
    const int below = bottomTitleY(l, font) - 2 - l.ch / 2;
    const int room = 2 * std::min(above, below);
    const int full = kit::StrokedTextWidth(kKilogramsTitle, style.size);
    style.widthScale = std::clamp(static_cast<double>(room) / full, 0.6, 1.0);
    while (style.size > 1 &&
           kit::StrokedTextWidth(kKilogramsTitle, style.size, style.widthScale) > room)
        style.size -= 0.1;
    return style;
}

}  // namespace

ChartLayout chartLayoutIn(const kit::BitmapFont* font, int left, int top, int cw, int ch) {
    ChartLayout l;
    l.font = font;
    l.maxX = kit::ScreenMaxX();
    l.maxY = kit::ScreenMaxY();
    l.h = kit::FontHeightOf(font);
    l.s = kit::TextWidthIn(font, "S");
    l.left = left;
    l.top = top;
    l.cw = cw;
    l.ch = ch;
    l.mx = kit::TextWidthIn(font, "SSSSSS");
    l.my = 3 * l.h;
    l.pw = l.cw - 2 * l.mx;
    l.ph = l.ch - 2 * l.my;
    return l;
}

ChartLayout chartLayout(const kit::BitmapFont* font) {
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    return chartLayoutIn(font, maxX / 3, maxY / 8, (maxX / 3) * 2 - maxX / 16, (maxY / 4) * 3);
}

ChartScale chartScale(const ChartLayout& l, const AircraftFigures& f) {
    ChartScale s;
    s.x0 = f.forwardLimit.trunc() - 1;
    s.nx = ((f.aftLimit + Real6(2)) - (f.forwardLimit - Real6(1))).trunc();
    s.ny = ((f.takeoffWeight / hundred() + Real6(2)) - f.emptyWeight / hundred()).trunc();
    s.ppi = s.nx > 0 ? l.pw / s.nx : 0;
    s.ppw = s.ny > 0 ? l.ph / s.ny : 0;
    return s;
}

std::optional<std::string> envelopeFault(const ChartLayout& l, const AircraftFigures& f) {
    if (l.pw <= 0 || l.ph <= 0) return "The screen is too small for the envelope chart";
    if (f.aftLimit <= f.forwardLimit) return "The Aft Limit must be aft of the Forward Limit";
    if (f.takeoffWeight <= f.emptyWeight)
        return "The Maximum Takeoff Weight must be above the Empty Weight";
    const ChartScale s = chartScale(l, f);
    if (s.ppi <= 0) return "The Forward and Aft Limits are too far apart to chart";
    if (s.ppw <= 0) return "The Maximum Takeoff and Empty Weights are too far apart to chart";
    return std::nullopt;
}

DotPosition dotPosition(const ChartLayout& l, const ChartScale& s, const AircraftFigures& f,
                        const Totals& t) {
    DotPosition d;
    if (!t.centreOfGravity) return d;
    d.x = (Real6(s.ppi) * (*t.centreOfGravity - Real6(s.x0))).trunc();
    d.y = (Real6(l.ph) - Real6(s.ppw) * (Real6(t.weight) / hundred() - f.emptyWeight / hundred()))
              .trunc();
    return d;
}

EnvelopeChart::EnvelopeChart(const AircraftFigures& figures, const ChartLayout& layout)
    : figures_(figures), layout_(layout), scale_(chartScale(layout_, figures)) {}

void EnvelopeChart::open() {
    kit::SetBoxFaceColour(kit::kDarkGrey);
    frame_ = kit::OpenDialogBox(layout_.left, layout_.top, layout_.cw, layout_.ch);
    kit::SetFrameMovable(frame_, false);
    ownFrame_ = true;
    draw(true);
}

void EnvelopeChart::drawOn(kit::Frame* host) {
    frame_ = host;
    ownFrame_ = false;
    dotShown_ = false;
    beginDrawing();
    kit::SetBoxFaceColour(kit::kDarkGrey);
    kit::DrawShadowBox(0, 0, layout_.cw, layout_.ch);
    kit::EndFrameDrawing();
    draw(true);
}

// The view port on the chart's box, whose corner is (0, 0).
void EnvelopeChart::beginDrawing() {
    if (ownFrame_)
        kit::BeginFrameDrawing(frame_);
    else
        kit::BeginAreaDrawing(frame_, layout_.left, layout_.top, layout_.left + layout_.cw,
                              layout_.top + layout_.ch);
}

void EnvelopeChart::redraw() {
    restoreUnderDot();
    draw(false);
}

EnvelopeChart::~EnvelopeChart() {
    if (ownFrame_ && kit::FrameIsOpen(frame_)) kit::DropFrame(frame_);
}

void EnvelopeChart::draw(bool first) {
    const ChartLayout& l = layout_;
    beginDrawing();
    kit::SelectFont(l.font);
    kit::SetWriteMode(kit::kCopyMode);
    kit::SetLineStyle(kit::kSolidLine, 1);
    kit::FillSolidRect(l.mx, l.my, l.mx + l.pw, l.my + l.ph, kit::kRed);

    const Corners c = corners(l, scale_, figures_);
    kit::SetColour(kit::kBlue);
    const int64_t outline[][2] = {{c.xF, c.yB}, {c.xF, c.yM}, {c.xM, c.yT},
                                  {c.xA, c.yT}, {c.xA, c.yB}, {c.xF, c.yB}};
    for (size_t i = 0; i + 1 < std::size(outline); ++i)
        kit::DrawLine(static_cast<int>(outline[i][0]), static_cast<int>(outline[i][1]),
                      static_cast<int>(outline[i + 1][0]), static_cast<int>(outline[i + 1][1]));
    // The fill starts in the envelope's lower part, which lies inside the
    // outline whatever the limits; from the plot's centre, as the chart was
    // once filled, it would flood the whole chart where the envelope does not
    // cover that centre (limits a few inches apart).
    if (c.xA - c.xF >= 2 && c.yB - c.yM >= 2) {
        kit::SetFillStyle(kit::kSolidFill, kit::kBlue);
        kit::FloodFill(static_cast<int>((c.xF + c.xA) / 2), static_cast<int>((c.yB + c.yM) / 2),
                       kit::kBlue);
    }
    if (first) drawTitles();

    kit::SetColour(kit::kBlack);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    kit::DrawRectangle(l.mx, l.my, l.mx + l.pw, l.my + l.ph);
    for (int64_t i = 1; i <= scale_.nx; ++i) {
        const int x = static_cast<int>(l.mx + i * scale_.ppi);
        kit::DrawLine(x, l.ch - l.my, x, l.my);
    }
    for (const WeightLine& w : weightLines(l, scale_, figures_))
        kit::DrawLine(l.mx, w.y, l.cw - l.mx, w.y);
    if (first) drawLabels();
    kit::EndFrameDrawing();
}

void EnvelopeChart::drawTitles() {
    const ChartLayout& l = layout_;
    const kit::BitmapFont* font = horizontalTitleFont(l);
    // The room beside the weight labels: left of the pound labels (which
    // end one "S" before the plot), right of the kilogram labels (which
    // start half an "S" after it) up to the box's shadow.
    int poundsWidth = 0, kilogramsWidth = 0;
    for (const WeightLine& w : weightLines(l, scale_, figures_)) {
        poundsWidth = std::max(poundsWidth, kit::TextWidth(std::to_string(w.hundreds)));
        kilogramsWidth =
            std::max(kilogramsWidth, kit::TextWidth(std::to_string(tensOfKilograms(w.hundreds))));
    }
    const int leftX = l.s / 2;
    const int leftRoom = l.mx - l.s - poundsWidth - l.s / 2 - leftX;
    const int rightLabelsEnd = l.mx + l.pw + l.s / 2 + kilogramsWidth;
    // The last column of the box's face, inside its border and shadow.
    const int faceRight = l.cw - kit::ShadowWidth() - 1;
    const int rightX = std::max(l.cw - kit::TextWidth("SSSSS") / 2, rightLabelsEnd + l.s / 2);
    const StrokedStyle style =
        verticalTitleStyle(l, font, std::min(leftRoom, faceRight - (rightLabelsEnd + l.s / 2) + 1));
    const int across = kit::StrokedTextHeight(style.size);

    kit::SetColour(kit::kWhite);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyCentre);
    kit::WriteStrokedText(leftX, l.ch / 2, kPoundsTitle, style.size, kit::kVertical,
                          style.widthScale);
    kit::WriteStrokedText(std::min(rightX, faceRight + 1 - across), l.ch / 2, kKilogramsTitle,
                          style.size, kit::kVertical, style.widthScale);

    kit::SelectFont(font);
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    kit::WriteText(l.cw / 2, bottomTitleY(l, font), kInchesTitle);
    kit::WriteText(l.cw / 2, l.h / 2, kMillimetresTitle);
    kit::SelectFont(l.font);
}

void EnvelopeChart::drawLabels() {
    const ChartLayout& l = layout_;
    const ChartScale& s = scale_;
    kit::SelectFont(l.font);
    kit::SetColour(kit::kYellow);
    auto widest = [](auto first, auto last, auto text) {
        int w = 0;
        for (auto v = first; v <= last; ++v) w = std::max(w, kit::TextWidth(text(v)));
        return w;
    };
    auto inches = [](int64_t i) { return std::to_string(i); };
    auto millimetres = [](int64_t i) { return std::to_string(tensOfMillimetres(i)); };

    // Inches below, tens of millimetres above, each centred on its line.
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    const int64_t last = s.x0 + s.nx;
    const int64_t inchStep = labelStep(s.ppi, widest(s.x0, last, inches) + l.s);
    const int64_t mmStep = labelStep(s.ppi, widest(s.x0, last, millimetres) + l.s);
    for (int64_t i = 0; i <= s.nx; ++i) {
        const int x = static_cast<int>(l.mx + i * s.ppi);
        if (labelled(s.x0 + i, inchStep))
            kit::WriteText(x, l.ch - l.my + l.h / 2, inches(s.x0 + i));
        if (labelled(s.x0 + i, mmStep)) kit::WriteText(x, 2 * l.h, millimetres(s.x0 + i));
    }

    // Hundreds of pounds left, tens of kilograms right, centred on the line.
    const int64_t weightStep = labelStep(s.ppw, l.h + 2);
    for (const WeightLine& w : weightLines(l, s, figures_)) {
        if (!labelled(w.hundreds, weightStep)) continue;
        kit::SetTextJustify(kit::kJustifyRight, kit::kJustifyCentre);
        kit::WriteText(l.mx - l.s, w.y, std::to_string(w.hundreds));
        kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyCentre);
        kit::WriteText(l.mx + l.pw + l.s / 2, w.y, std::to_string(tensOfKilograms(w.hundreds)));
    }
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
}

bool EnvelopeChart::dotOnPlot(const DotPosition& d) const {
    return d.x >= 0 && d.x <= layout_.pw && d.y >= 0 && d.y <= layout_.ph;
}

// A dot outlined in black, centred on the plot at d (drawing begun).
void EnvelopeChart::drawDot(const DotPosition& d, int colour) {
    kit::SetFillStyle(kit::kSolidFill, colour);
    kit::SetColour(kit::kBlack);
    kit::FillEllipse(layout_.mx + static_cast<int>(d.x), layout_.my + static_cast<int>(d.y),
                     kDotRadius, kDotRadius);
}

void EnvelopeChart::plot(const Totals& totals) {
    redraw();
    if (!totals.centreOfGravity) return;
    const ChartLayout& l = layout_;
    const DotPosition d = dotPosition(l, scale_, figures_, totals);
    if (!dotOnPlot(d)) return;
    const int x = l.mx + static_cast<int>(d.x), y = l.my + static_cast<int>(d.y);
    beginDrawing();
    // Keep what lies under the dot: on the plot's edge it reaches into the
    // margin, which the next redraw does not paint.
    dotLeft_ = x - kDotRadius;
    dotTop_ = y - kDotRadius;
    for (int row = 0; row < kDotSide; ++row)
        for (int col = 0; col < kDotSide; ++col)
            underDot_[row * kDotSide + col] =
                static_cast<uint8_t>(kit::GetPixel(dotLeft_ + col, dotTop_ + row));
    dotShown_ = true;
    drawDot(d, kit::kWhite);
    kit::EndFrameDrawing();
}

void EnvelopeChart::plotPath(const Totals& takeoff, const Totals& landing) {
    if (!takeoff.centreOfGravity || !landing.centreOfGravity) return;
    const ChartLayout& l = layout_;
    const DotPosition a = dotPosition(l, scale_, figures_, takeoff);
    const DotPosition b = dotPosition(l, scale_, figures_, landing);
    // The line within the plot only: a view port on it clips the rest.
    kit::BeginAreaDrawing(frame_, (ownFrame_ ? 0 : l.left) + l.mx, (ownFrame_ ? 0 : l.top) + l.my,
                          (ownFrame_ ? 0 : l.left) + l.mx + l.pw,
                          (ownFrame_ ? 0 : l.top) + l.my + l.ph);
    kit::SetWriteMode(kit::kCopyMode);
    kit::SetLineStyle(kit::kSolidLine, 1);
    kit::SetColour(kit::kWhite);
    auto px = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -30000, 30000)); };
    kit::DrawLine(px(a.x), px(a.y), px(b.x), px(b.y));
    kit::EndFrameDrawing();
    beginDrawing();
    if (dotOnPlot(b)) drawDot(b, kLandingDotColour);
    if (dotOnPlot(a)) drawDot(a, kTakeoffDotColour);
    kit::EndFrameDrawing();
}

void EnvelopeChart::restoreUnderDot() {
    if (!dotShown_) return;
    beginDrawing();
    for (int row = 0; row < kDotSide; ++row)
        for (int col = 0; col < kDotSide; ++col)
            kit::PutPixel(dotLeft_ + col, dotTop_ + row, underDot_[row * kDotSide + col]);
    kit::EndFrameDrawing();
    dotShown_ = false;
}

}  // namespace loadsheet
