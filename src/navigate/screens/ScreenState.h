#pragma once
// What the navigation program's screens share: their colours, the views, the
// one Screen that they all draw from and change (the plan, the selection, the
// status line), passed to each, and the pieces of each view that the others
// call.

#include <optional>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "navigate/core/Plan.h"
#include "navigate/core/RoutePoint.h"

namespace navigate::screens {

// Colours of the screens: a chart in the manner of a VFR chart (white
// paper, magenta course lines, blue airports and VORs), raised grey
// buttons, a blue title band.
constexpr int kPaper = kit::kWhite;
constexpr int kInk = kit::kBlack;
constexpr int kCourse = kit::kMagenta;
constexpr int kAirport = kit::kBlue;
constexpr int kNavaid = kit::kBlue;
constexpr int kNdb = kit::kRed;
constexpr int kFaint = kit::kDarkGrey;
constexpr int kBand = kit::kBlue;
constexpr int kBandText = kit::kWhite;
constexpr int kSelected = kit::kLightCyan;
constexpr int kWarning = kit::kRed;

// How many places near the route the chart shows, and how near.
constexpr double kNearbyNm = 20;
constexpr size_t kNearbyMax = 150;

enum class View { Chart, Log, Radio, Balance };

struct Screen {
    Plan plan;
    std::optional<NavaidIndex> index;
    std::vector<RoutePoint> nearby;
    View view = View::Chart;
    int selectedLeg = -1;  // of the log, -1 none: choices then go to every leg
    int topRow = 0;        // the first leg row (log) or entry (radio card) shown
    std::string status;
    bool statusIsWarning = false;
    int statusPage = 0;       // of a message longer than the status line shows at once
    std::string statusPaged;  // the message statusPage counts in
    kit::Frame* frame = nullptr;
    kit::Rect viewRect{};
    int h = 8;  // the font height, the unit of every layout
};

// The Screen that a button or key of the screen's frame (or of a frame
// inside it) acts on: runScreens attaches it to its frame.
Screen& screenOf(kit::Frame* frame);

// The font of the screens, by the screen's height.
void selectScreenFont();
// Text cut to a width in pixels.
std::string fitted(std::string text, int width);
// Lines of at most `width` pixels, broken at blanks.
std::vector<std::string> wrapped(const std::string& text, int width);

// The log made again from the plan; its error, if any, on the status line.
void recompute(Screen& s);
// The status line's message, drawn at once.
void setStatus(Screen& s, std::string text, bool warning = false);
// Asks for a line of text; nothing when cancelled. Enter takes the text,
// Esc cancels, Ctrl+Del empties the field.
std::optional<std::string> askText(const std::string& question, const std::string& initial,
                                   int maxLength);

// The views, each drawn into the screen's view rectangle.
void drawView(Screen& s);
void drawChart(Screen& s);
void drawLog(Screen& s);
void drawRadio(Screen& s);
// The log's rows: their height and how many the view shows.
int logRowHeight(const Screen& s);
int logRowsShown(const Screen& s);

// The title band, the status line and the buttons.
void drawTitle(Screen& s);
void drawStatus(Screen& s);
int statusY(const Screen& s);
int statusHeight(const Screen& s);
void nextStatusPage(kit::Frame* f, kit::ClickArea*);
void drawButtons(Screen& s);
// Makes the route again; when no chain holds, offers the direct legs or
// another leg length.
void routeAgain(Screen& s);
void loadPressed(kit::Frame* f, kit::ClickArea* a);
void exitPressed(kit::Frame* f, kit::ClickArea* a);

}  // namespace navigate::screens
