#pragma once
// Bitmap fonts of real typefaces, built into the program, and the text
// operations. Texts are written in the drawing colour at view-port
// coordinates; the justification says which corner of the text (x, y) is.
//
// The built-in fonts, by the height that layouts compute with:
//   SmallFont   6 pixels   (Misc Fixed 4x6, spaced by its ink)
//   MiddleFont  8 pixels   (Lucida Sans Bold 8)
//   LargeFont  12 pixels   (Helvetica Bold 10)
//   TitleFont  19 pixels   (Charter Bold 18)
// Characters are Latin-1; those without a glyph are drawn blank.

#include <string_view>

namespace kit {

struct BitmapFont;

const BitmapFont* SmallFont();
const BitmapFont* MiddleFont();
const BitmapFont* LargeFont();
// The font for the screen height: below 250 the small font, 250 to 399 the
// middle one, 400 and above the large one.
const BitmapFont* FontForScreen();
const BitmapFont* TitleFont();
// The font windows and dialogs start with.
const BitmapFont* DefaultWindowFont();

void SelectFont(const BitmapFont* font);
const BitmapFont* CurrentFont();
const char* FontName(const BitmapFont* font);

// Measures in the current font and spacing mode.
int TextWidth(std::string_view text);
int CharWidth(char c);
// The height of the font's cell: what layouts use as h.
int FontHeight();
// The pitch of one text line: the cell plus the font's own line gap.
int FontRowHeight();
// The width of a button for a caption: the caption with an "S" each side.
int ButtonWidth(std::string_view caption);
// The width of a wide button (EXIT, CANCEL, a dialog's push button): the
// caption with two "S" each side.
int WideButtonWidth(std::string_view caption);
// The same measures for a given font (in the current spacing mode).
int TextWidthIn(const BitmapFont* font, std::string_view text);
int FontHeightOf(const BitmapFont* font);
int FontRowHeightOf(const BitmapFont* font);

// Proportional spacing gives each character its own width; fixed spacing
// gives every character the width of the widest.
void SetProportional(bool proportional);
bool IsProportional();

// Horizontal: 0 left, 1 centre, 2 right. Vertical: 0 top, 1 centre, 2 bottom.
enum Justify : int { kJustifyLeft = 0, kJustifyCentre = 1, kJustifyRight = 2 };
enum : int { kJustifyTop = 0, kJustifyBottom = 2 };
void SetTextJustify(int horizontal, int vertical = kJustifyTop);
int TextJustifyHorizontal();
int TextJustifyVertical();

// Writes text in the current font, colour, spacing and justification.
void WriteText(int x, int y, std::string_view text);

// WriteText with a style: underlined, and/or a one-pixel drop shadow in
// colour 0 behind the characters (for text on a busy background).
enum TextStyle : int { kPlainText = 0, kUnderlinedText = 1, kShadowedText = 2 };
void WriteStyledText(int x, int y, std::string_view text, int style = kPlainText);

// Writes text with inline controls, from (x, y) as its top-left corner:
//   "{"  switch to the other font (SetOtherFont)    "}"  back to the font
//   "~"  underline on or off                         "|"  to the next tab stop
//   ">"  the rest of the text right-aligned at the width limit
// The controls are not drawn. With maxWidth >= 0, characters that do not fit
// whole within maxWidth pixels of x are not drawn. With the controls
// switched off the text is written as it is (the width limit still holds).
void WriteMarkedText(int x, int y, std::string_view text, int maxWidth = -1);
void SetMarkedControls(bool active);
bool MarkedControlsActive();
void SetOtherFont(const BitmapFont* font);
// Tab stops of WriteMarkedText, in pixels from x (default 64).
void SetMarkedTabWidth(int pixels);
// The width that WriteMarkedText would use (controls obeyed).
int MarkedTextWidth(std::string_view text);

// The stroked font: vector characters that scale to any size and can be
// written vertically (reading from bottom to top). The capitals of size n are
// about 2n pixels high; sizes run from 1 up and may have a fraction. A width
// scale below 1 condenses the characters along the writing (0.6: six tenths
// of their width, the height unchanged), for a title that must fit a length.
// Justification applies as for WriteText: for vertical text the horizontal
// setting places the text's left edge (its top line of writing) and the
// vertical one its extent along the writing.
enum TextDirection : int { kHorizontal = 0, kVertical = 1 };
void WriteStrokedText(int x, int y, std::string_view text, double size, int direction,
                      double widthScale = 1.0);
// Length along the writing direction and height across it, in pixels.
int StrokedTextWidth(std::string_view text, double size, double widthScale = 1.0);
int StrokedTextHeight(double size);

}  // namespace kit
