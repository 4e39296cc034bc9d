#pragma once
// The header panel of route planning, beside the selection list: what is
// asked ("SELECT THE AIRPORT TO START FROM", ...) and the points chosen so
// far. The selection list opens it (in route planning) and removes it with
// itself; the planner writes its prompts and points on it.

#include <cstdint>
#include <string_view>

namespace kit {
struct Frame;
}

namespace shell {

// The header panel while it is on the screen, else null. Draw on it with
// kit::BeginFrameDrawing.
kit::Frame* headerPanel();
// The header panel's prompt line: centred at x = MaxX div 5 + MaxX div 2,
// at y = h + MaxY div 8 (screen coordinates), in that colour; writing the
// same prompt in the panel's face colour wipes it.
void writeHeaderPrompt(std::string_view prompt, uint8_t colour);

}  // namespace shell
