// Text in the built-in bitmap fonts and the stroked font.

#include "kit/Font.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/BitmapFont.h"
#include "kit/KitState.h"
#include "kit/Screen.h"

namespace kit {

const BitmapFont* SmallFont() {
    return &kSmallFontData;
}
const BitmapFont* MiddleFont() {
    return &kMiddleFontData;
}
const BitmapFont* LargeFont() {
    return &kLargeFontData;
}
const BitmapFont* TitleFont() {
    return &kTitleFontData;
}
const BitmapFont* DefaultWindowFont() {
    return &kLargeFontData;
}

namespace {

const BitmapFont* fontOrDefault(const BitmapFont* f) {
    return f ? f : &kLargeFontData;
}

const Glyph* glyphOf(const BitmapFont* f, unsigned char c) {
    if (c < f->firstChar || c > f->lastChar) c = '?';
    return &f->glyphs[c - f->firstChar];
}

int advanceOf(const BitmapFont* f, unsigned char c, bool proportional) {
    return proportional ? glyphOf(f, c)->advance : f->fixedAdvance;
}

int widthIn(const BitmapFont* f, std::string_view text, bool proportional) {
    int w = 0;
    for (unsigned char c : text) w += advanceOf(f, c, proportional);
    return w;
}

// Draws one glyph with its cell's top-left at screen (x, y).
void drawGlyph(const BitmapFont* f, unsigned char c, int x, int y, bool proportional, int colour,
               const Rect& clip) {
    const Glyph* g = glyphOf(f, c);
    int gx = x + g->left;
    if (!proportional) gx += (f->fixedAdvance - g->advance) / 2;
    KitState& s = state();
    for (int r = 0; r < f->height; ++r) {
        int sy = y + r;
        if (sy < clip.y1 || sy > clip.y2) continue;
        uint32_t bits = f->rows[g->firstRow + r];
        uint8_t* row = &s.pixels[static_cast<size_t>(sy) * s.width];
        for (int b = 0; bits; ++b, bits <<= 1) {
            if (!(bits & 0x80000000u)) continue;
            int sx = gx + b;
            if (sx >= clip.x1 && sx <= clip.x2) row[sx] = static_cast<uint8_t>(colour);
        }
    }
}

struct Run {
    int x;                // screen x of the first character drawn
    int width;            // pixels drawn
    size_t first, count;  // characters drawn
};

// Writes text from its top-left at screen (x, y), within clip and, with
// maxRight, only the characters that end at or before it.
Run drawRun(const BitmapFont* f, std::string_view text, int x, int y, int colour, bool underline,
            const Rect& clip, int maxRight = INT32_MAX) {
    bool prop = state().draw.proportional;
    Run run{x, 0, 0, 0};
    bool any = false;
    int pen = x;
    bool rowsVisible = y <= clip.y2 && y + f->height - 1 >= clip.y1;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = text[i];
        int adv = advanceOf(f, c, prop);
        if (pen + adv - 1 > maxRight) break;
        drawGlyph(f, c, pen, y, prop, colour, clip);
        bool visible = rowsVisible && pen <= clip.x2 && pen + adv - 1 >= clip.x1;
        if (visible) {
            if (!any) {
                run.x = pen;
                run.first = i;
                any = true;
            }
            run.count = i - run.first + 1;
        }
        pen += adv;
    }
    if (any) run.width = pen - run.x;
    if (underline && pen > x)
        fillScreenRect(Rect{x, y + f->height - 1, pen - 1, y + f->height - 1}.intersection(clip),
                       colour);
    markDirty();
    return run;
}

void writeJustified(int x, int y, std::string_view text, int style) {
    KitState& s = state();
    const BitmapFont* f = fontOrDefault(s.draw.font);
    int w = widthIn(f, text, s.draw.proportional);
    int sx = x + s.draw.viewPort.x1, sy = y + s.draw.viewPort.y1;
    if (s.draw.justifyH == kJustifyCentre)
        sx -= w / 2;
    else if (s.draw.justifyH == kJustifyRight)
        sx -= w;
    if (s.draw.justifyV == kJustifyCentre)
        sy -= f->height / 2;
    else if (s.draw.justifyV == kJustifyBottom)
        sy -= f->height;
    Rect clip = clipRect();
    if (style & kShadowedText) drawRun(f, text, sx + 1, sy + 1, 0, false, clip);
    Run run = drawRun(f, text, sx, sy, s.draw.colour, (style & kUnderlinedText) != 0, clip);
    if (run.count > 0)
        recordText(drawingFrameAt(run.x, sy), run.x, sy,
                   {run.x, sy, run.x + run.width - 1, sy + f->height - 1}, s.draw.colour,
                   std::string(text.substr(run.first, run.count)));
}

}  // namespace

void SelectFont(const BitmapFont* font) {
    state().draw.font = fontOrDefault(font);
}
const BitmapFont* CurrentFont() {
    return fontOrDefault(state().draw.font);
}
const char* FontName(const BitmapFont* font) {
    return fontOrDefault(font)->name;
}

int TextWidth(std::string_view text) {
    return widthIn(CurrentFont(), text, state().draw.proportional);
}
const BitmapFont* FontForScreen() {
    const int maxY = ScreenMaxY();
    if (maxY < 250) return SmallFont();
    if (maxY < 400) return MiddleFont();
    return LargeFont();
}

int ButtonWidth(std::string_view caption) {
    return TextWidth("S") + TextWidth(caption) + TextWidth("S");
}
int WideButtonWidth(std::string_view caption) {
    return TextWidth("SS") + TextWidth(caption) + TextWidth("SS");
}
int CharWidth(char c) {
    return advanceOf(CurrentFont(), static_cast<unsigned char>(c), state().draw.proportional);
}
int FontHeight() {
    return CurrentFont()->height;
}
int FontRowHeight() {
    return CurrentFont()->height + CurrentFont()->rowGap;
}
int TextWidthIn(const BitmapFont* font, std::string_view text) {
    return widthIn(fontOrDefault(font), text, state().draw.proportional);
}
int FontHeightOf(const BitmapFont* font) {
    return fontOrDefault(font)->height;
}
int FontRowHeightOf(const BitmapFont* font) {
    return fontOrDefault(font)->height + fontOrDefault(font)->rowGap;
}

void SetProportional(bool proportional) {
    state().draw.proportional = proportional;
}
bool IsProportional() {
    return state().draw.proportional;
}

void SetTextJustify(int horizontal, int vertical) {
    state().draw.justifyH = horizontal;
    state().draw.justifyV = vertical;
}
int TextJustifyHorizontal() {
    return state().draw.justifyH;
}
int TextJustifyVertical() {
    return state().draw.justifyV;
}

void WriteText(int x, int y, std::string_view text) {
    writeJustified(x, y, text, kPlainText);
}

void WriteStyledText(int x, int y, std::string_view text, int style) {
    writeJustified(x, y, text, style);
}

void SetMarkedControls(bool active) {
    state().draw.markedControls = active;
}
bool MarkedControlsActive() {
    return state().draw.markedControls;
}
void SetOtherFont(const BitmapFont* font) {
    state().draw.otherFont = font;
}
void SetMarkedTabWidth(int pixels) {
    state().draw.tabWidth = std::max(1, pixels);
}

namespace {

bool isControl(char c) {
    return c == '{' || c == '}' || c == '~' || c == '|' || c == '>';
}

// Walks a marked text: calls piece(font, text, x offset, underline) for each
// run of plain characters; returns the total width.
template <typename Piece>
int walkMarked(std::string_view text, int maxWidth, Piece piece) {
    KitState& s = state();
    const BitmapFont* base = fontOrDefault(s.draw.font);
    const BitmapFont* other = s.draw.otherFont ? s.draw.otherFont : &kTitleFontData;
    if (!s.draw.markedControls) {
        piece(base, text, 0, false);
        return widthIn(base, text, s.draw.proportional);
    }
    const BitmapFont* f = base;
    bool underline = false;
    int pen = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{') {
            f = other;
            ++i;
            continue;
        }
        if (c == '}') {
            f = base;
            ++i;
            continue;
        }
        if (c == '~') {
            underline = !underline;
            ++i;
            continue;
        }
        if (c == '|') {
            pen = (pen / s.draw.tabWidth + 1) * s.draw.tabWidth;
            ++i;
            continue;
        }
        if (c == '>') {
            // The rest, without its controls, ends at the width limit.
            std::string rest;
            for (size_t k = i + 1; k < text.size(); ++k)
                if (!isControl(text[k])) rest += text[k];
            int w = widthIn(f, rest, s.draw.proportional);
            if (maxWidth >= 0) pen = std::max(pen, maxWidth - w);
            piece(f, rest, pen, underline);
            return pen + w;
        }
        size_t j = i;
        while (j < text.size() && !isControl(text[j])) ++j;
        std::string_view run = text.substr(i, j - i);
        piece(f, run, pen, underline);
        pen += widthIn(f, run, s.draw.proportional);
        i = j;
    }
    return pen;
}

}  // namespace

int MarkedTextWidth(std::string_view text) {
    return walkMarked(text, -1, [](const BitmapFont*, std::string_view, int, bool) {});
}

void WriteMarkedText(int x, int y, std::string_view text, int maxWidth) {
    KitState& s = state();
    int sx = x + s.draw.viewPort.x1, sy = y + s.draw.viewPort.y1;
    int maxRight = maxWidth >= 0 ? sx + maxWidth - 1 : INT32_MAX;
    Rect clip = clipRect();
    std::string shown;
    int firstX = INT32_MIN, lastRight = 0, height = 0;
    walkMarked(text, maxWidth, [&](const BitmapFont* f, std::string_view run, int offset, bool ul) {
        Run r = drawRun(f, run, sx + offset, sy, s.draw.colour, ul, clip, maxRight);
        height = std::max<int>(height, f->height);
        if (r.count == 0) return;
        if (firstX == INT32_MIN) firstX = r.x;
        shown += run.substr(r.first, r.count);
        lastRight = r.x + r.width - 1;
    });
    if (!shown.empty())
        recordText(drawingFrameAt(firstX, sy), firstX, sy, {firstX, sy, lastRight, sy + height - 1},
                   s.draw.colour, shown);
}

// The stroked font.

namespace {

double strokeScale(double size) {
    return std::max(1.0, size) / 10.0;
}

int strokedAdvance(const StrokedGlyph& g) {
    return g.right - g.left;
}

const StrokedGlyph& strokedGlyph(unsigned char c) {
    const StrokedFont& f = kStrokedFontData;
    if (c < f.firstChar || c > f.lastChar) c = '?';
    return f.glyphs[c - f.firstChar];
}

}  // namespace

int StrokedTextWidth(std::string_view text, double size, double widthScale) {
    int units = 0;
    for (unsigned char c : text) units += strokedAdvance(strokedGlyph(c));
    return static_cast<int>(std::lround(units * strokeScale(size) * widthScale));
}

int StrokedTextHeight(double size) {
    const StrokedFont& f = kStrokedFontData;
    return static_cast<int>(std::lround((f.baseline - f.capTop) * strokeScale(size))) + 1;
}

void WriteStrokedText(int x, int y, std::string_view text, double size, int direction,
                      double widthScale) {
    KitState& s = state();
    const StrokedFont& f = kStrokedFontData;
    double k = strokeScale(size);
    double kAlong = k * widthScale;
    int length = StrokedTextWidth(text, size, widthScale);
    int height = StrokedTextHeight(size);
    // Extent across the writing (a) and along it (b), placed by the
    // justification; for vertical text the writing runs upwards.
    int left, top;
    if (direction == kVertical) {
        left = x - (s.draw.justifyH == kJustifyCentre  ? height / 2
                    : s.draw.justifyH == kJustifyRight ? height
                                                       : 0);
        int bottom = y + (s.draw.justifyV == kJustifyCentre ? length / 2
                          : s.draw.justifyV == kJustifyTop  ? length
                                                            : 0);
        top = bottom;  // the pen starts at the bottom
    } else {
        left = x - (s.draw.justifyH == kJustifyCentre  ? length / 2
                    : s.draw.justifyH == kJustifyRight ? length
                                                       : 0);
        top = y - (s.draw.justifyV == kJustifyCentre   ? height / 2
                   : s.draw.justifyV == kJustifyBottom ? height
                                                       : 0);
    }
    double pen = 0;
    // Strokes are solid whatever the line style.
    SavedDrawingState keep;
    s.draw.lineStyle = kSolidLine;
    for (unsigned char c : text) {
        const StrokedGlyph& g = strokedGlyph(c);
        bool down = false;
        int px = 0, py = 0;
        for (int i = 0; i < g.pointCount; ++i) {
            int gx = f.points[2 * (g.firstPoint + i)];
            int gy = f.points[2 * (g.firstPoint + i) + 1];
            if (gx == StrokedFont::kPenUp) {
                down = false;
                continue;
            }
            double along = pen + (gx - g.left) * kAlong;
            double across = (gy - f.capTop) * k;
            int qx, qy;
            if (direction == kVertical) {
                qx = left + static_cast<int>(std::lround(across));
                qy = top - static_cast<int>(std::lround(along));
            } else {
                qx = left + static_cast<int>(std::lround(along));
                qy = top + static_cast<int>(std::lround(across));
            }
            if (down) DrawLine(px, py, qx, qy);
            px = qx;
            py = qy;
            down = true;
        }
        pen += strokedAdvance(g) * kAlong;
    }
}

}  // namespace kit
