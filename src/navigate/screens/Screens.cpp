#include "navigate/screens/Screens.h"

#include <string>
#include <vector>

#include "kit/Kit.h"
#include "navigate/core/Plan.h"
#include "navigate/core/TextFormat.h"
#include "navigate/outputs/StatusLine.h"
#include "navigate/screens/BalanceView.h"
#include "navigate/screens/ScreenState.h"

namespace navigate {
namespace screens {

void drawView(Screen& s) {
    kit::BeginFrameDrawing(s.frame);
    selectScreenFont();
    dropBalanceButton(s.frame);
    switch (s.view) {
        case View::Chart:
            drawChart(s);
            break;
        case View::Log:
            drawLog(s);
            break;
        case View::Radio:
            drawRadio(s);
            break;
        case View::Balance:
            drawBalanceView(s.frame, s.viewRect, s.plan, loadPressed);
            break;
    }
    kit::EndFrameDrawing();
}

int statusY(const Screen& s) {
    return s.viewRect.y2 + 2;
}

// The status line: two lines of text under the view; a longer message is
// shown page by page (SPACE or a click on it turns the page).
constexpr int kStatusLines = 2;
int statusHeight(const Screen& s) {
    return kStatusLines * (s.h + 1) + 2;
}

void drawStatus(Screen& s) {
    kit::BeginFrameDrawing(s.frame);
    selectScreenFont();
    int y = statusY(s);
    kit::FillSolidRect(0, y, kit::ScreenMaxX(), y + statusHeight(s), kit::kLightGrey);
    kit::SetColour(s.statusIsWarning ? kWarning : kInk);
    auto pages = statusPages(s.status, kit::ScreenMaxX() - s.h, kStatusLines,
                             [](const std::string& t) { return kit::TextWidth(t); });
    if (s.statusPaged != s.status) {
        s.statusPaged = s.status;
        s.statusPage = 0;
    }
    s.statusPage %= static_cast<int>(pages.size());
    const auto& page = pages[static_cast<size_t>(s.statusPage)];
    for (size_t i = 0; i < page.size(); ++i)
        kit::WriteText(s.h / 2, y + 1 + static_cast<int>(i) * (s.h + 1), page[i]);
    kit::EndFrameDrawing();
}

void nextStatusPage(kit::Frame* f, kit::ClickArea*) {
    Screen& s = screenOf(f);
    ++s.statusPage;
    drawStatus(s);
}

void drawTitle(Screen& s) {
    const Plan& p = s.plan;
    kit::BeginFrameDrawing(s.frame);
    selectScreenFont();
    int bandH = 2 * s.h + s.h / 2;
    int tabsX = kit::ScreenMaxX() - 4 * kit::WideButtonWidth("RADIO") - s.h;
    kit::FillSolidRect(0, 0, tabsX - 2, bandH, kBand);
    kit::SetColour(kBandText);
    std::string mode = p.inputs.recalled ? "RECALLED ROUTE"
                       : p.manual
                           ? "MANUAL ROUTE"
                           : textf("%s, LEGS UP TO %.0f NM",
                                   p.inputs.vorOnly ? "VORS ONLY" : "ALL NAVAIDS", p.legLengthNm);
    std::string title = p.route.empty() ? std::string("NAVIGATE")
                                        : p.route.front().ident + " - " + p.route.back().ident;
    kit::WriteText(s.h / 2, s.h / 4, fitted(title + "   " + mode, tabsX - s.h));
    std::string second = std::string(p.inputs.aircraft.nNumber.view()) + "  " +
                         std::string(p.inputs.aircraft.typeName.view());
    kit::WriteText(s.h / 2, s.h / 4 + s.h + 1, fitted(second, tabsX - s.h));
    kit::EndFrameDrawing();
}

namespace {

// The inputs could not be read: the reason, and EXIT.
[[noreturn]] void showProblem(Screen& s, const std::string& message) {
    int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    kit::BeginFrameDrawing(s.frame);
    kit::FillSolidRect(0, 0, maxX, maxY, kit::kCyan);
    kit::EndFrameDrawing();
    int width = maxX * 3 / 4;
    selectScreenFont();
    std::vector<std::string> lines = wrapped(message, width - 2 * s.h);
    int height = (static_cast<int>(lines.size()) + 6) * s.h;
    kit::SetBoxFaceColour(kit::kLightGrey);
    kit::Frame* box = kit::OpenDialogBox((maxX - width) / 2, (maxY - height) / 2, width, height);
    kit::SetFrameMovable(box, false);
    kit::BeginFrameDrawing(box);
    kit::SetColour(kit::kRed);
    kit::WriteText(s.h, s.h / 2, "THE ROUTE CANNOT BE SHOWN");
    kit::SetColour(kInk);
    for (size_t i = 0; i < lines.size(); ++i)
        kit::WriteText(s.h, 2 * s.h + static_cast<int>(i) * s.h, lines[i]);
    int bw = kit::WideButtonWidth("EXIT"), by = height - 3 * s.h;
    kit::DrawLabelledButton(box, (width - bw) / 2, by, (width + bw) / 2, by + s.h + s.h / 2,
                            (bw - kit::TextWidth("EXIT")) / 2, s.h / 4, "EXIT", exitPressed);
    kit::DefineKeyClickArea(box, nullptr, kit::MakeKeyCode(0, kit::kScanEnter), 0, exitPressed);
    kit::DefineKeyClickArea(box, nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 0, exitPressed);
    kit::EndFrameDrawing();
    kit::RunSupervisor();
}

}  // namespace

}  // namespace screens

using namespace screens;

int runScreens(int argc, char** argv) {
    kit::StartGraphics(argc, argv);
    static Screen s;
    selectScreenFont();
    s.h = kit::FontHeight();
    s.frame = kit::OpenFrame(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY());
    kit::AttachFrameData(s.frame, kit::kNavigateScreenKey, &s, kit::EmptyTermination);
    kit::SetFrameMovable(s.frame, false);
    kit::BeginFrameDrawing(s.frame);
    kit::FillSolidRect(0, 0, kit::ScreenMaxX(), kit::ScreenMaxY(), kit::kLightGrey);
    kit::EndFrameDrawing();
    std::string message;
    if (!loadPlan(s.plan, message)) showProblem(s, message);
    drawButtons(s);
    drawTitle(s);
    routeAgain(s);
    if (!s.plan.log.error.empty()) showProblem(s, s.plan.log.error);
    drawTitle(s);
    drawView(s);
    kit::RunSupervisor();
}

}  // namespace navigate
