#pragma once
// The main screen: six main buttons in two rows, the title band between the
// rows and the EXIT button in the bottom right corner.

#include "kit/Geometry.h"

namespace shell {

inline constexpr char kTitle[] = "VELTARIS  ver. 2.3";

// The rectangle of main button i (1 to 6) for the screen's MaxX and MaxY.
kit::Rect mainButtonGeometry(int i, int maxX, int maxY);

void paintDesktop();
void drawExitButton();
void drawTitleBand();
void drawMainButtons();

}  // namespace shell
