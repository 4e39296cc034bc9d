#pragma once
// The drawing state: everything that the drawing and text operations read
// besides their arguments (view port, colours, fill, line style, write mode,
// box face, font, spacing, justification, the marked-text settings). It is
// one value. A helper that draws in its own style keeps a SavedDrawingState,
// which puts the whole value back when it goes out of scope, so that no
// screen leaks its colours, font or view port into the next:
//
//   void drawBadge(int x, int y) {
//       kit::SavedDrawingState keep;
//       kit::SetColour(kit::kYellow);
//       kit::SelectFont(kit::SmallFont());
//       kit::WriteText(x, y, "VFR");
//   }

#include "kit/Geometry.h"

namespace kit {

struct BitmapFont;

struct DrawingState {
    Rect viewPort;  // screen coordinates
    bool clip = true;
    int colour = 15;
    int fillPattern = 1, fillColour = 15;
    int lineStyle = 0, thickness = 1;
    int writeMode = 0;
    int boxFace = 7;
    const BitmapFont* font = nullptr;
    bool proportional = true;
    int justifyH = 0, justifyV = 0;
    bool markedControls = true;
    const BitmapFont* otherFont = nullptr;
    int tabWidth = 64;
    friend bool operator==(const DrawingState&, const DrawingState&) = default;
};

// The whole state as it is now.
DrawingState CurrentDrawingState();

class SavedDrawingState {
  public:
    SavedDrawingState();
    ~SavedDrawingState();
    SavedDrawingState(const SavedDrawingState&) = delete;
    SavedDrawingState& operator=(const SavedDrawingState&) = delete;

  private:
    DrawingState saved_;
};

}  // namespace kit
