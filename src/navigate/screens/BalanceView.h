#pragma once
// The W/B view of the navigation program: on the left the load, the fuel
// and the ramp, take-off and landing figures with the verdict, and a LOAD
// button; on the right the envelope chart as the weight-and-balance
// calculator draws it, the take-off and landing points joined by a line.

#include <string>

#include "kit/Kit.h"
#include "navigate/core/Plan.h"

namespace navigate {

// Draws the view in the area of the frame (frame coordinates), in the
// current font; `load` is the LOAD button's action.
void drawBalanceView(kit::Frame* frame, const kit::Rect& area, const Plan& plan,
                     kit::ClickAction load);
// Takes the LOAD button away (before another view is drawn).
void dropBalanceButton(kit::Frame* frame);

// Takes the pilot's answer into the plan: false with the sentence that says
// what is wrong. The log and the balance are computed again by the caller.
bool takeLoadAnswer(Plan& plan, const std::string& answer, std::string& message);
// The status line for the balance as it stands: the first warning (true:
// a warning), or that all three points are within.
std::string balanceStatus(const Plan& plan, bool& warning);

}  // namespace navigate
