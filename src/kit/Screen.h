#pragma once
// The screen: one buffer of palette indices in the size of the graphics mode,
// the 16 colours of EGA and VGA, a view port that moves the origin and clips,
// and the drawing operations. Coordinates of the drawing operations are
// relative to the view port; with clipping on nothing is drawn outside it.
// The settings below are one drawing state (DrawingState.h), which a helper
// that draws in its own style keeps and puts back whole.

#include <cstdint>

#include "kit/DrawingState.h"
#include "kit/Geometry.h"

namespace kit {

enum Colour : int {
    kBlack = 0,
    kBlue = 1,
    kGreen = 2,
    kCyan = 3,
    kRed = 4,
    kMagenta = 5,
    kBrown = 6,
    kLightGrey = 7,
    kDarkGrey = 8,
    kLightBlue = 9,
    kLightGreen = 10,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15,
};

// The RGB value of a palette index, as 0xRRGGBB.
uint32_t PaletteRgb(int colour);

int ScreenMaxX();
int ScreenMaxY();
inline Rect ScreenRect() {
    return {0, 0, ScreenMaxX(), ScreenMaxY()};
}

// The drawing colour of lines, outlines and text.
void SetColour(int colour);
int GetColour();

// Fill pattern 0 paints in colour 0 (the background), 1 is solid.
enum FillPattern : int { kEmptyFill = 0, kSolidFill = 1 };
void SetFillStyle(int pattern, int colour);
int FillColour();

// Line style 0 is solid, 1 dotted (every other pixel); thickness 1 or 3.
enum LineStyle : int { kSolidLine = 0, kDottedLine = 1 };
void SetLineStyle(int style, int thickness = 1);

// Copy mode puts the colour; exclusive-or mode flips the pixel's bits with
// it, so drawing twice in exclusive-or gives the pixels back. Lines and
// rectangles obey the write mode; fills and text always copy.
enum WriteMode : int { kCopyMode = 0, kXorMode = 1 };
void SetWriteMode(int mode);
int GetWriteMode();

// The view port, in screen coordinates. Clipping off still keeps drawing
// inside the screen.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void SetViewPort(const Rect& r, bool clip);
Rect GetViewPort();
bool ViewPortClips();
// Fills the view port with colour 0.
void ClearViewPort();

void PutPixel(int x, int y, int colour);
// The pixel at a view-port position (-1 outside the screen).
int GetPixel(int x, int y);

void DrawLine(int x1, int y1, int x2, int y2);
void DrawRectangle(int x1, int y1, int x2, int y2);
// A dotted rectangle in exclusive-or in `colour`, whatever the write mode
// and line style: drawn twice it is gone (a focus marker, an outline that
// follows the pointer).
void DrawDottedXorRectangle(int x1, int y1, int x2, int y2, int colour);
// Fills with the fill style, no outline.
void FillBar(int x1, int y1, int x2, int y2);
void FillSolidRect(int x1, int y1, int x2, int y2, int colour);
// Flips every pixel between colour c and 15 - c (white on black becomes
// black on white); twice gives the pixels back.
void InvertRect(int x1, int y1, int x2, int y2);

// An elliptical arc around (x, y) from startAngle to endAngle in degrees,
// counter-clockwise from three o'clock, in the drawing colour.
void DrawEllipseArc(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
// A full ellipse filled with the fill style and outlined in the drawing colour.
void FillEllipse(int x, int y, int xRadius, int yRadius);
// Fills the region around (x, y) that is bounded by borderColour with the
// fill style.
void FloodFill(int x, int y, int borderColour);

// Moves the pixels of the rectangle up (or down) by `pixels`; the strip that
// opens keeps its old pixels until the caller fills it.
void ScrollRectUp(int x1, int y1, int x2, int y2, int pixels);
void ScrollRectDown(int x1, int y1, int x2, int y2, int pixels);

// The raised three-dimensional box: face 7, light edges 15 at the top and
// left, dark edges 8 at the bottom and right, outlined in 0.
void DrawRaisedBox(int x1, int y1, int x2, int y2);
// The same box pressed in: dark edge at the top and left.
void DrawSunkenBox(int x1, int y1, int x2, int y2);
// A box with a black drop shadow at the right and bottom, inside the
// rectangle; the face takes the box face colour.
void DrawShadowBox(int x1, int y1, int x2, int y2);
// The width of that shadow in pixels for the current mode.
int ShadowWidth();
void SetBoxFaceColour(int colour);
int BoxFaceColour();

// Direct access for backends, tests and dumps: width x height bytes.
const uint8_t* ScreenPixels();
int ScreenWidth();
int ScreenHeight();

}  // namespace kit
