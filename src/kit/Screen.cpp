// The screen buffer and the drawing operations.

#include "kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/Backend.h"
#include "kit/KitState.h"

namespace kit {

namespace {

// The 16 colours of the EGA and VGA palette.
constexpr uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

int linePattern = 0;  // position along the current line, for dotted lines

void plot(int sx, int sy, int colour, const Rect& clip) {
    if (!clip.contains(sx, sy)) return;
    KitState& s = state();
    uint8_t& p = s.pixels[static_cast<size_t>(sy) * s.width + sx];
    p = s.draw.writeMode == kXorMode ? static_cast<uint8_t>((p ^ colour) & 0x0F)
                                     : static_cast<uint8_t>(colour & 0x0F);
}

// One pixel of a line, obeying style, thickness and write mode.
void linePixel(int sx, int sy, bool steep, const Rect& clip) {
    KitState& s = state();
    bool on = s.draw.lineStyle != kDottedLine || (linePattern & 1) == 0;
    ++linePattern;
    if (!on) return;
    plot(sx, sy, s.draw.colour, clip);
    if (s.draw.thickness >= 3) {
        if (steep) {
            plot(sx - 1, sy, s.draw.colour, clip);
            plot(sx + 1, sy, s.draw.colour, clip);
        } else {
            plot(sx, sy - 1, s.draw.colour, clip);
            plot(sx, sy + 1, s.draw.colour, clip);
        }
    }
}

void screenLine(int x1, int y1, int x2, int y2, const Rect& clip) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool steep = -dy > dx;
    int err = dx + dy;
    for (;;) {
        linePixel(x1, y1, steep, clip);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

Rect toScreen(int x1, int y1, int x2, int y2) {
    const Rect& vp = state().draw.viewPort;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return {x1 + vp.x1, y1 + vp.y1, x2 + vp.x1, y2 + vp.y1};
}

// The outline points of an ellipse, each once.
std::vector<std::pair<int, int>> ellipsePoints(int xr, int yr) {
    std::vector<std::pair<int, int>> pts;
    if (xr <= 0 || yr <= 0) {
        for (int i = -xr; i <= xr; ++i) pts.push_back({i, 0});
        for (int i = -yr; i <= yr; ++i) pts.push_back({0, i});
    } else {
        auto add4 = [&](int x, int y) {
            pts.push_back({x, y});
            pts.push_back({-x, y});
            pts.push_back({x, -y});
            pts.push_back({-x, -y});
        };
        // Midpoint ellipse, both regions.
        double a2 = double(xr) * xr, b2 = double(yr) * yr;
        int x = 0, y = yr;
        double d1 = b2 - a2 * yr + 0.25 * a2;
        while (b2 * x < a2 * y) {
            add4(x, y);
            if (d1 < 0) {
                d1 += b2 * (2 * x + 3);
            } else {
                d1 += b2 * (2 * x + 3) + a2 * (-2 * y + 2);
                --y;
            }
            ++x;
        }
        double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
        while (y >= 0) {
            add4(x, y);
            if (d2 > 0) {
                d2 += a2 * (-2 * y + 3);
            } else {
                d2 += b2 * (2 * x + 2) + a2 * (-2 * y + 3);
                ++x;
            }
            --y;
        }
    }
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    return pts;
}

}  // namespace

uint32_t PaletteRgb(int colour) {
    return kPalette[colour & 0x0F];
}

const uint32_t* paletteColours() {
    return kPalette;
}

void initScreen(int width, int height) {
    KitState& s = state();
    s.width = width;
    s.height = height;
    s.pixels.assign(static_cast<size_t>(width) * height, 0);
    s.draw.viewPort = {0, 0, width - 1, height - 1};
    s.draw.clip = true;
    s.dirty = true;
}

void markDirty() {
    state().dirty = true;
}

DrawingState CurrentDrawingState() {
    return state().draw;
}

SavedDrawingState::SavedDrawingState() : saved_(state().draw) {}

SavedDrawingState::~SavedDrawingState() {
    state().draw = saved_;
}

Rect clipRect() {
    const KitState& s = state();
    Rect screen{0, 0, s.width - 1, s.height - 1};
    return s.draw.clip ? s.draw.viewPort.intersection(screen) : screen;
}

void putScreenPixel(int x, int y, int colour) {
    plot(x, y, colour, clipRect());
    markDirty();
}

void fillScreenRect(const Rect& r, int colour) {
    KitState& s = state();
    Rect c = r.intersection(clipRect());
    if (c.empty()) return;
    for (int y = c.y1; y <= c.y2; ++y)
        std::memset(&s.pixels[static_cast<size_t>(y) * s.width + c.x1], colour & 0x0F, c.width());
    forgetTextsUnder(c);
    markDirty();
}

int ScreenMaxX() {
    return state().width - 1;
}
int ScreenMaxY() {
    return state().height - 1;
}
int ScreenWidth() {
    return state().width;
}
int ScreenHeight() {
    return state().height;
}
const uint8_t* ScreenPixels() {
    return state().pixels.data();
}

void SetColour(int colour) {
    state().draw.colour = colour & 0x0F;
}
int GetColour() {
    return state().draw.colour;
}

void SetFillStyle(int pattern, int colour) {
    state().draw.fillPattern = pattern;
    state().draw.fillColour = colour & 0x0F;
}
int FillColour() {
    const KitState& s = state();
    return s.draw.fillPattern == kEmptyFill ? 0 : s.draw.fillColour;
}

void SetLineStyle(int style, int thickness) {
    state().draw.lineStyle = style;
    state().draw.thickness = thickness;
}

void SetWriteMode(int mode) {
    state().draw.writeMode = mode;
}
int GetWriteMode() {
    return state().draw.writeMode;
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    SetViewPort(Rect{x1, y1, x2, y2}, clip);
}
void SetViewPort(const Rect& r, bool clip) {
    state().draw.viewPort = r;
    state().draw.clip = clip;
}
Rect GetViewPort() {
    return state().draw.viewPort;
}
bool ViewPortClips() {
    return state().draw.clip;
}

void ClearViewPort() {
    const Rect& vp = state().draw.viewPort;
    fillScreenRect(vp, 0);
}

void PutPixel(int x, int y, int colour) {
    const Rect& vp = state().draw.viewPort;
    int saved = state().draw.writeMode;
    state().draw.writeMode = kCopyMode;
    putScreenPixel(x + vp.x1, y + vp.y1, colour);
    state().draw.writeMode = saved;
}

int GetPixel(int x, int y) {
    const KitState& s = state();
    int sx = x + s.draw.viewPort.x1, sy = y + s.draw.viewPort.y1;
    if (sx < 0 || sy < 0 || sx >= s.width || sy >= s.height) return -1;
    return s.pixels[static_cast<size_t>(sy) * s.width + sx];
}

void DrawLine(int x1, int y1, int x2, int y2) {
    const Rect& vp = state().draw.viewPort;
    linePattern = 0;
    screenLine(x1 + vp.x1, y1 + vp.y1, x2 + vp.x1, y2 + vp.y1, clipRect());
    markDirty();
}

void DrawDottedXorRectangle(int x1, int y1, int x2, int y2, int colour) {
    SavedDrawingState keep;
    SetColour(colour);
    SetWriteMode(kXorMode);
    SetLineStyle(kDottedLine, 1);
    DrawRectangle(x1, y1, x2, y2);
}

void DrawRectangle(int x1, int y1, int x2, int y2) {
    Rect r = toScreen(x1, y1, x2, y2);
    Rect clip = clipRect();
    // Each pixel once, so that exclusive-or twice gives the pixels back.
    linePattern = 0;
    screenLine(r.x1, r.y1, r.x2, r.y1, clip);
    if (r.y2 != r.y1) {
        if (r.y2 - r.y1 > 1) screenLine(r.x2, r.y1 + 1, r.x2, r.y2 - 1, clip);
        screenLine(r.x2, r.y2, r.x1, r.y2, clip);
        if (r.x2 != r.x1 && r.y2 - r.y1 > 1) screenLine(r.x1, r.y2 - 1, r.x1, r.y1 + 1, clip);
    }
    markDirty();
}

void FillBar(int x1, int y1, int x2, int y2) {
    fillScreenRect(toScreen(x1, y1, x2, y2), FillColour());
}

void FillSolidRect(int x1, int y1, int x2, int y2, int colour) {
    fillScreenRect(toScreen(x1, y1, x2, y2), colour);
}

void InvertRect(int x1, int y1, int x2, int y2) {
    KitState& s = state();
    Rect c = toScreen(x1, y1, x2, y2).intersection(clipRect());
    for (int y = c.y1; y <= c.y2; ++y) {
        uint8_t* row = &s.pixels[static_cast<size_t>(y) * s.width];
        for (int x = c.x1; x <= c.x2; ++x) row[x] ^= 0x0F;
    }
    markDirty();
}

void DrawEllipseArc(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    const KitState& s = state();
    int cx = x + s.draw.viewPort.x1, cy = y + s.draw.viewPort.y1;
    Rect clip = clipRect();
    bool full = endAngle - startAngle >= 360;
    double a0 = std::fmod(startAngle, 360.0);
    if (a0 < 0) a0 += 360;
    double span = endAngle - startAngle;
    for (auto [dx, dy] : ellipsePoints(xRadius, yRadius)) {
        if (!full) {
            double nx = xRadius > 0 ? double(dx) / xRadius : 0;
            double ny = yRadius > 0 ? double(-dy) / yRadius : 0;
            double a = std::atan2(ny, nx) * 180.0 / M_PI;
            if (a < 0) a += 360;
            double rel = a - a0;
            if (rel < 0) rel += 360;
            if (rel > span) continue;
        }
        plot(cx + dx, cy + dy, s.draw.colour, clip);
    }
    markDirty();
}

void FillEllipse(int x, int y, int xRadius, int yRadius) {
    KitState& s = state();
    int cx = x + s.draw.viewPort.x1, cy = y + s.draw.viewPort.y1;
    int colour = FillColour();
    Rect clip = clipRect();
    int saved = s.draw.writeMode;
    s.draw.writeMode = kCopyMode;
    for (int dy = -yRadius; dy <= yRadius; ++dy) {
        double t = yRadius > 0 ? double(dy) / yRadius : 0;
        int half =
            static_cast<int>(std::floor(xRadius * std::sqrt(std::max(0.0, 1 - t * t)) + 0.5));
        for (int dx = -half; dx <= half; ++dx) plot(cx + dx, cy + dy, colour, clip);
    }
    s.draw.writeMode = saved;
    DrawEllipseArc(x, y, 0, 360, xRadius, yRadius);
}

void FloodFill(int x, int y, int borderColour) {
    KitState& s = state();
    Rect clip = clipRect();
    int sx = x + s.draw.viewPort.x1, sy = y + s.draw.viewPort.y1;
    if (!clip.contains(sx, sy)) return;
    borderColour &= 0x0F;
    auto at = [&](int px, int py) -> uint8_t& {
        return s.pixels[static_cast<size_t>(py) * s.width + px];
    };
    if (at(sx, sy) == borderColour) return;
    int colour = FillColour();
    std::vector<uint8_t> seen(static_cast<size_t>(s.width) * s.height, 0);
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (seen[static_cast<size_t>(py) * s.width + px]) continue;
        // Extend the run left and right, then look above and below.
        int l = px, r = px;
        while (l - 1 >= clip.x1 && at(l - 1, py) != borderColour &&
               !seen[static_cast<size_t>(py) * s.width + l - 1])
            --l;
        while (r + 1 <= clip.x2 && at(r + 1, py) != borderColour &&
               !seen[static_cast<size_t>(py) * s.width + r + 1])
            ++r;
        for (int i = l; i <= r; ++i) {
            seen[static_cast<size_t>(py) * s.width + i] = 1;
            at(i, py) = static_cast<uint8_t>(colour);
        }
        for (int ny : {py - 1, py + 1}) {
            if (ny < clip.y1 || ny > clip.y2) continue;
            for (int i = l; i <= r; ++i)
                if (at(i, ny) != borderColour && !seen[static_cast<size_t>(ny) * s.width + i])
                    stack.push_back({i, ny});
        }
    }
    markDirty();
}

static void scrollRect(int x1, int y1, int x2, int y2, int pixels, bool up) {
    KitState& s = state();
    Rect r = toScreen(x1, y1, x2, y2).intersection(clipRect());
    if (r.empty() || pixels <= 0) return;
    int w = r.width();
    if (pixels < r.height()) {
        if (up) {
            for (int y = r.y1; y + pixels <= r.y2; ++y)
                std::memmove(&s.pixels[static_cast<size_t>(y) * s.width + r.x1],
                             &s.pixels[static_cast<size_t>(y + pixels) * s.width + r.x1], w);
        } else {
            for (int y = r.y2; y - pixels >= r.y1; --y)
                std::memmove(&s.pixels[static_cast<size_t>(y) * s.width + r.x1],
                             &s.pixels[static_cast<size_t>(y - pixels) * s.width + r.x1], w);
        }
    }
    shiftTextsIn(r, up ? -pixels : pixels);
    markDirty();
}

void ScrollRectUp(int x1, int y1, int x2, int y2, int pixels) {
    scrollRect(x1, y1, x2, y2, pixels, true);
}
void ScrollRectDown(int x1, int y1, int x2, int y2, int pixels) {
    scrollRect(x1, y1, x2, y2, pixels, false);
}

namespace {

void hline(int x1, int x2, int y, int colour) {
    fillScreenRect({x1, y, x2, y}, colour);
}
void vline(int x, int y1, int y2, int colour) {
    fillScreenRect({x, y1, x, y2}, colour);
}

// Outline, then bevel edges (two pixels wide where the box is large enough).
void bevelBox(const Rect& r, int light, int dark, int face) {
    fillScreenRect(r, 0);
    if (r.width() < 3 || r.height() < 3) return;
    Rect in{r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1};
    int edge = (in.width() >= 16 && in.height() >= 14) ? 2 : 1;
    fillScreenRect(in, face);
    for (int i = 0; i < edge; ++i) {
        hline(in.x1 + i, in.x2 - i, in.y1 + i, light);
        vline(in.x1 + i, in.y1 + i, in.y2 - i, light);
        hline(in.x1 + i, in.x2 - i, in.y2 - i, dark);
        vline(in.x2 - i, in.y1 + i, in.y2 - i, dark);
    }
}

}  // namespace

void DrawRaisedBox(int x1, int y1, int x2, int y2) {
    bevelBox(toScreen(x1, y1, x2, y2), kWhite, kDarkGrey, kLightGrey);
}

void DrawSunkenBox(int x1, int y1, int x2, int y2) {
    Rect r = toScreen(x1, y1, x2, y2);
    fillScreenRect(r, 0);
    if (r.width() < 3 || r.height() < 3) return;
    Rect in{r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1};
    fillScreenRect(in, kLightGrey);
    hline(in.x1, in.x2, in.y1, kDarkGrey);
    vline(in.x1, in.y1, in.y2, kDarkGrey);
}

int ShadowWidth() {
    return std::clamp(state().width / 160, 2, 6);
}

void DrawShadowBox(int x1, int y1, int x2, int y2) {
    Rect r = toScreen(x1, y1, x2, y2);
    int sw = std::min({ShadowWidth(), r.width() / 4, r.height() / 4});
    Rect face{r.x1, r.y1, r.x2 - sw, r.y2 - sw};
    fillScreenRect(face, 0);
    if (face.width() > 2 && face.height() > 2)
        fillScreenRect({face.x1 + 1, face.y1 + 1, face.x2 - 1, face.y2 - 1}, state().draw.boxFace);
    if (sw > 0) {
        fillScreenRect({r.x1 + sw, face.y2 + 1, r.x2, r.y2}, 0);
        fillScreenRect({face.x2 + 1, r.y1 + sw, r.x2, face.y2}, 0);
    }
}

void SetBoxFaceColour(int colour) {
    state().draw.boxFace = colour & 0x0F;
}
int BoxFaceColour() {
    return state().draw.boxFace;
}

}  // namespace kit
