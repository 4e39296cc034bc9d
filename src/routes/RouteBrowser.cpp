#include "routes/RouteBrowser.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/HandoffFiles.h"
#include "datafiles/RouteFiles.h"
#include "kit/Font.h"
#include "kit/Kit.h"
#include "planning/NavigationProgram.h"
#include "routes/RoutePages.h"
#include "shell/MessageBoxes.h"
#include "shell/PopupMenu.h"
#include "shell/ShellState.h"
#include "widgets/PickList.h"

namespace routes {

namespace {

constexpr std::array<std::string_view, 3> kPanelCaptions = {"DEL", "VIEW", "RECALL"};
constexpr std::array<std::string_view, 3> kPageCaptions = {"NEXT PAGE", "PREV PAGE", "CANCEL"};

// The width of a row of buttons, gaps aside.
int buttonsWidth(const std::array<std::string_view, 3>& captions) {
    int width = 0;
    for (std::string_view caption : captions) width += kit::ButtonWidth(caption);
    return width;
}

// The panel a button belongs to rides on the button itself, so that a press
// reaches its own panel wherever the pointer is and whichever way it came.
constexpr std::array<int, kPanelsPerPage> kSlots = {0, 1, 2, 3};

// Exclusive-or with the panel face (8) draws the mark of the chosen panel
// in the prompt colour (14).
constexpr int kMarkColour = 6;
// Inside the box's black edge, clear of the title.
constexpr int kMarkInset = 2;

struct PanelFrames {
    kit::Frame* panel = nullptr;
    std::array<kit::Frame*, 3> buttons{};  // DEL, VIEW, RECALL
};

class BrowserWindow;

// One browser at a time.
struct Browser {
    BrowserWindow* window = nullptr;
    RoutePages pages;
    std::array<PanelFrames, kPanelsPerPage> panels{};
    std::array<kit::Frame*, 3> pageButtons{};
    std::array<kit::Rect, kPanelsPerPage> panelRect{};  // screen coordinates
    int highlighted = -1;                               // the panel the keys act on
};
Browser* browser = nullptr;

// The entry a pick in the point list highlights.
std::string pickedPoint;

// ---- Panels -------------------------------------------------------------

void drawMark(int slot) {
    kit::Frame* panel = browser->panels[slot].panel;
    if (panel == nullptr) return;
    const kit::Rect r = kit::FrameRect(panel);
    kit::SavedDrawingState keep;
    kit::BeginFrameDrawing(panel);
    const int shadow = kit::ShadowWidth();
    kit::DrawDottedXorRectangle(kMarkInset, kMarkInset, r.width() - 1 - shadow - kMarkInset,
                                r.height() - 1 - shadow - kMarkInset, kMarkColour);
    kit::EndFrameDrawing();
}

void setHighlight(int slot) {
    Browser& b = *browser;
    if (slot == b.highlighted) return;
    if (b.highlighted >= 0) drawMark(b.highlighted);
    b.highlighted = slot;
    if (slot >= 0) drawMark(slot);
}

bool panelOpen(int slot) {
    return slot >= 0 && slot < kPanelsPerPage && browser->panels[slot].panel != nullptr;
}

// The first open panel from `from` on in the direction `step`, wrapping
// round; -1 when none is open.
int openPanelFrom(int from, int step) {
    for (int i = 0; i < kPanelsPerPage; ++i) {
        const int slot = ((from + step * i) % kPanelsPerPage + kPanelsPerPage) % kPanelsPerPage;
        if (panelOpen(slot)) return slot;
    }
    return -1;
}

void dropPanel(int slot) {
    PanelFrames& p = browser->panels[slot];
    if (p.panel == nullptr) return;
    if (browser->highlighted == slot) browser->highlighted = -1;
    for (auto it = p.buttons.rbegin(); it != p.buttons.rend(); ++it) {
        if (*it != nullptr && kit::FrameIsOpen(*it)) kit::DropFrame(*it);
        *it = nullptr;
    }
    if (kit::FrameIsOpen(p.panel)) kit::DropFrame(p.panel);
    p.panel = nullptr;
}

void dropPanels() {
    for (int slot = 0; slot < kPanelsPerPage; ++slot) dropPanel(slot);
}

void bindKeys(kit::Frame* frame);
void deletePressed(kit::Frame* frame, kit::ClickArea* area);
void viewPressed(kit::Frame* frame, kit::ClickArea* area);
void recallPressed(kit::Frame* frame, kit::ClickArea* area);
constexpr std::array<kit::ClickAction, 3> kPanelActions = {deletePressed, viewPressed,
                                                           recallPressed};

void drawPanel(int slot) {
    Browser& b = *browser;
    const PanelRoute& route = b.pages.panel(slot);
    const datafiles::RouteSummary summary = datafiles::readRouteSummary(route.route);
    const kit::Rect r = b.panelRect[slot];
    const int pw = r.width() - 1, ph = r.height() - 1;

    kit::SavedDrawingState keep;
    shell::selectScreenFont();
    const int h = kit::FontHeight();
    kit::SetViewPort(kit::ScreenRect(), true);
    kit::SetBoxFaceColour(shell::colourTable().panelFaceColour);
    kit::Frame* panel = kit::OpenDialogBox(r.x1, r.y1, pw, ph);
    kit::SetFrameMovable(panel, false);
    kit::BeginFrameDrawing(panel);
    kit::SetColour(shell::colourTable().promptColour);
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    kit::WriteText(pw / 2, h / 2, "ROUTE " + std::to_string(route.title));
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    kit::WriteText(5, 2 * h, "ORIG: " + summary.origin);
    kit::WriteText(5, 3 * h, "DEST: " + summary.destination);
    if (!summary.via.empty()) kit::WriteText(5, 4 * h, " VIA: " + summary.via);
    kit::EndFrameDrawing();
    bindKeys(panel);
    b.panels[slot].panel = panel;

    const int gap = (pw - buttonsWidth(kPanelCaptions)) / 4;
    int x = r.x1 + gap;
    for (size_t i = 0; i < kPanelCaptions.size(); ++i) {
        const std::string_view caption = kPanelCaptions[i];
        const int width = kit::ButtonWidth(caption);
        const int top = r.y1 + ph - 2 * h, bottom = r.y1 + ph - h / 2;
        kit::Frame* frame = kit::OpenFrame(x, top, x + width, bottom);
        kit::SetFrameMovable(frame, false);
        kit::ClickArea* button = kit::DrawLabelledButton(frame, 0, 0, width, bottom - top,
                                                         (width - kit::TextWidth(caption)) / 2,
                                                         h / 4, caption, kPanelActions[i]);
        kit::SetClickAreaData(button, const_cast<int*>(&kSlots[slot]));
        bindKeys(frame);
        b.panels[slot].buttons[i] = frame;
        x += width + gap;
    }
}

void drawPage(uint32_t first) {
    Browser& b = *browser;
    dropPanels();
    b.pages.showPage(first, datafiles::routeExists);
    for (int slot = 0; slot < kPanelsPerPage; ++slot)
        if (b.pages.panel(slot).open) drawPanel(slot);
    setHighlight(openPanelFrom(0, 1));
}

// ---- The browser's window ----------------------------------------------

void nextPagePressed(kit::Frame* frame, kit::ClickArea* area);
void prevPagePressed(kit::Frame* frame, kit::ClickArea* area);
void cancelPressed(kit::Frame* frame, kit::ClickArea* area);
constexpr std::array<kit::ClickAction, 3> kPageActions = {nextPagePressed, prevPagePressed,
                                                          cancelPressed};

class BrowserWindow : public kit::TextWindow {
  public:
    BrowserWindow()
        : TextWindow(kit::ScreenMaxX() / 8, kit::ScreenMaxY() / 8, 7 * (kit::ScreenMaxX() / 8),
                     7 * (kit::ScreenMaxY() / 8)) {
        const shell::ColourTable& c = shell::colourTable();
        SetOutlineColour(c.questionFaceColour);
        SetTitleBarColour(c.panelFaceColour);
        SetBackgroundColour(c.menuFaceColour);
        SetBorderColours(c.panelFaceColour, c.panelFaceColour);
        SetPaintProc(kit::StandardPaint);
        SetFont(kit::FontForScreen());
        SetResizable(false);
        SetMovable(false);
        EnableCloseBox(false);
        EnableMinimise(false);
        EnableMaximise(false);
    }

    void Show() override {
        Browser& b = *browser;
        ShowWindow();
        PrepareClient();
        bindKeys(GetFrame());
        kit::SavedDrawingState keep;
        shell::selectScreenFont();
        const int h = kit::FontHeight();
        const int W = ClientWidth(), H = ClientHeight();
        // The page buttons (2h high) stand h below the lower panels: where
        // H div 12 leaves less than 3h and a little for them inside the
        // window, the panels give up the height they need.
        const int pw = W / 2 - W / 16;
        const int ph = std::min(H / 2 - H / 12, H - H / 2 - 3 * h - h / 2);
        const int left[kPanelsPerPage] = {W / 32, W / 32 + W / 2, W / 32, W / 32 + W / 2};
        const int top[kPanelsPerPage] = {H / 32, H / 32, H / 2, H / 2};
        for (int slot = 0; slot < kPanelsPerPage; ++slot) {
            const int x = ClientToScreenX(left[slot]), y = ClientToScreenY(top[slot]);
            b.panelRect[slot] = {x, y, x + pw, y + ph};
        }
        drawPage(1);

        const int gap = (W - buttonsWidth(kPageCaptions)) / 4;
        const int y = b.panelRect[3].y1 + ph + h;
        int x = ClientToScreenX(gap);
        for (size_t i = 0; i < kPageCaptions.size(); ++i) {
            const std::string_view caption = kPageCaptions[i];
            const int width = kit::ButtonWidth(caption);
            kit::Frame* frame = kit::OpenFrame(x, y, x + width, y + 2 * h);
            kit::SetFrameMovable(frame, false);
            kit::DrawLabelledButton(frame, 0, 0, width, 2 * h,
                                    (width - kit::TextWidth(caption)) / 2, h / 2, caption,
                                    kPageActions[i]);
            bindKeys(frame);
            b.pageButtons[i] = frame;
            x += width + gap;
        }

        kit::SetViewPort(kit::ScreenRect(), true);
        kit::MoveMouse(W / 2, H / 2);
        confinePointer();
        kit::SetPointerShape(kit::kArrowPointer);
    }

    // Presses give the toolkit's feedback and change nothing.
    void HandleEvent(kit::Frame*, kit::ClickArea*) override {}

    void confinePointer() const {
        const kit::Rect c = ClientRect();
        kit::SetMouseLimits(c.x1, c.y1, c.x2, c.y2);
    }
};

void closeBrowser() {
    Browser* b = browser;
    dropPanels();
    for (kit::Frame*& frame : b->pageButtons) {
        if (frame != nullptr && kit::FrameIsOpen(frame)) kit::DropFrame(frame);
        frame = nullptr;
    }
    b->window->Close();
    browser = nullptr;
    delete b;
}

// ---- The actions --------------------------------------------------------

// A panel's route whose file has gone since the panel was drawn (another
// program took it): said so, and nothing else changes.
bool routeStillSaved(const PanelRoute& route) {
    if (datafiles::routeExists(route.route)) return true;
    const std::string line = "Route " + std::to_string(route.title) + " was not found.";
    kit::Frame* box = shell::openMessageBox("SS" + line + "SS", line, "Nothing was changed.");
    kit::Delay(3000);
    kit::DropFrame(box);
    return false;
}

// A panel button acts when released over itself; a key acts on the chosen
// panel. The button is drawn raised before the action, which may drop it.
int pressedPanel(kit::Frame* frame, kit::ClickArea* area) {
    if (browser == nullptr) return -1;
    if (kit::IsKeyArea(area)) return browser->highlighted;
    if (!kit::TrackButtonPress(frame, area)) return -1;
    kit::DrawButtonUp(frame, area);
    const auto* slot = static_cast<const int*>(kit::ClickAreaData(area));
    return slot != nullptr ? *slot : -1;
}

void deletePressed(kit::Frame* frame, kit::ClickArea* area) {
    const int slot = pressedPanel(frame, area);
    if (!panelOpen(slot)) return;
    setHighlight(slot);
    const PanelRoute route = browser->pages.panel(slot);
    if (!routeStillSaved(route)) return;
    const std::string number = std::to_string(route.title);
    bool yes = false;
    {
        kit::SavedDrawingState keep;
        kit::SelectFont(kit::LargeFont());
        kit::SetBoxFaceColour(12);
        kit::SetColour(shell::colourTable().messageTextColour);
        const int w = kit::TextWidth("Delete Route." + number);
        yes = kit::AskYesNo(kit::ScreenMaxX() / 2 - w / 2, kit::ScreenMaxY() / 2,
                            "Delete Route " + number);
    }
    if (!yes || browser == nullptr) return;
    dropPanel(slot);
    datafiles::deleteRoute(route.route);
    browser->pages.routeDeleted(slot);
    setHighlight(openPanelFrom(slot, 1));
}

void pointsClosed(kit::Frame* frame, kit::ClickArea*) {
    kit::DropFrame(frame);
    kit::MoveMouse(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2);
    // Back to the browser, which is still open: the menus beneath it are not
    // for the pointer.
    if (browser != nullptr)
        browser->window->confinePointer();
    else
        kit::FreeMouse();
}

void okPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (kit::IsKeyArea(area) || kit::TrackButtonPress(frame, area)) pointsClosed(frame, area);
}

void showPoints(const std::vector<std::string>& points) {
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    kit::SavedDrawingState keep;
    shell::selectScreenFont();
    const int h = kit::FontHeight();
    kit::MoveMouse(maxX / 2, maxY / 2);
    kit::SetViewPort(kit::ScreenRect(), true);
    kit::SetBoxFaceColour(shell::colourTable().panelFaceColour);
    const kit::Rect r{maxX / 4, maxY / 4, maxX / 2 + maxX / 4, maxY / 2 + maxY / 4};
    kit::Frame* frame = kit::OpenFrame(r.x1, r.y1, r.x2, r.y2);
    kit::SetFrameMovable(frame, false);
    const int w = r.width() - 1, hh = r.height() - 1;
    kit::BeginFrameDrawing(frame);
    kit::DrawShadowBox(0, 0, w, hh);
    kit::EndFrameDrawing();

    const int okWidth = kit::TextWidth("SOKS");
    kit::DrawLabelledButton(frame, w / 2 - okWidth / 2, hh - 2 * h, w / 2 + okWidth / 2,
                            hh - h / 16, (okWidth - kit::TextWidth("OK")) / 2, h / 2, "OK",
                            okPressed);
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);

    // Every point is listed, however long the route.
    widgets::OwnedPickList owned = widgets::CreatePickList(kit::FontForScreen());
    for (const std::string& point : points)
        widgets::AddPickEntry(owned.get(), point, kit::NullAction, pickedPoint);
    const widgets::PickList* measures = owned.get();
    const int margin = widgets::PickMenu(measures).margin;
    // Around the text a list box has its margins, a scroll bar and lines.
    constexpr int kScrollBarAndLines = 12 + 2;
    const int listX = (w - (w - w / 4)) / 4;
    const int width = std::min(w - w / 4, w - 2 * listX - 2 * margin - kScrollBarAndLines);
    // The rows that stand clear of "OK", counted in list rows.
    const int listY = h / 2;
    const int pitch = kit::OptionRowPitch(kit::FontForScreen());
    const int rows = std::max(2, std::min((hh - 6 * h) / h, (hh - 2 * h - listY - 6) / pitch));
    widgets::SetPickWidth(owned.get(), width);
    widgets::PickList* list = widgets::AttachPickList(frame, std::move(owned));
    widgets::ShowPickList(frame, listX, listY, 0, rows, list);
    widgets::DefinePickListKeys(frame, list);
    for (int scan : {kit::kScanEsc, kit::kScanEnter})
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(0, scan), 1, okPressed);
}

void viewPressed(kit::Frame* frame, kit::ClickArea* area) {
    const int slot = pressedPanel(frame, area);
    if (!panelOpen(slot)) return;
    setHighlight(slot);
    const PanelRoute route = browser->pages.panel(slot);
    if (!routeStillSaved(route)) return;
    showPoints(datafiles::readRoutePoints(route.route));
}

void pointerToRouteMenu() {
    const kit::Rect& r = shell::shellState().menuRect[1];
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    kit::MoveMouse(r.x1 + 5, r.y1 + 5);
}

void recallPressed(kit::Frame* frame, kit::ClickArea* area) {
    const int slot = pressedPanel(frame, area);
    if (!panelOpen(slot)) return;
    setHighlight(slot);
    const PanelRoute route = browser->pages.panel(slot);
    if (!routeStillSaved(route)) return;
    kit::SetPointerShape(kit::kHourglassPointer);
    shell::ShellState& s = shell::shellState();
    datafiles::writePlanMode(datafiles::kAutomaticRoute, s.chosenAircraft);
    datafiles::copyRouteForRecall(route.route);
    closeBrowser();
    for (int level = shell::kMaxMenuDepth; level >= 1; --level)
        shell::removePopupMenu(shell::popupMenuAt(level));
    kit::FreeMouse();
    s.menuDepth = 0;
    planning::runNavigationProgram();
    kit::SetPointerShape(kit::kArrowPointer);
}

bool pageButtonPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (browser == nullptr) return false;
    if (kit::IsKeyArea(area)) return true;
    if (!kit::TrackButtonPress(frame, area)) return false;
    kit::DrawButtonUp(frame, area);
    return true;
}

void nextPagePressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!pageButtonPressed(frame, area)) return;
    const uint32_t next = browser->pages.nextRouteNumber();
    if (datafiles::routeExists(next)) drawPage(next);
}

// Acts on every press, also one released outside the button.
void prevPagePressed(kit::Frame* frame, kit::ClickArea* area) {
    if (browser == nullptr) return;
    if (!kit::IsKeyArea(area)) {
        kit::TrackButtonPress(frame, area);
        kit::DrawButtonUp(frame, area);
    }
    if (const std::optional<uint32_t> start = browser->pages.previousPageStart()) drawPage(*start);
}

void cancelPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (!kit::IsKeyArea(area) && !kit::TrackButtonPress(frame, area)) return;
    if (browser == nullptr) return;
    closeBrowser();
    pointerToRouteMenu();
    kit::SetColour(0);
}

// ---- The keys ------------------------------------------------------------

void chooseNext(kit::Frame*, kit::ClickArea*) {
    if (browser != nullptr) setHighlight(openPanelFrom(browser->highlighted + 1, 1));
}

void choosePrevious(kit::Frame*, kit::ClickArea*) {
    if (browser == nullptr) return;
    const int from = browser->highlighted < 0 ? kPanelsPerPage - 1 : browser->highlighted - 1;
    setHighlight(openPanelFrom(from, -1));
}

// Across (the other column) and down (the other row) of the two by two.
void chooseAcross(kit::Frame*, kit::ClickArea*) {
    if (browser == nullptr) return;
    const int slot = browser->highlighted;
    if (slot < 0) return setHighlight(openPanelFrom(0, 1));
    if (panelOpen(slot ^ 1)) setHighlight(slot ^ 1);
}

void chooseDown(kit::Frame*, kit::ClickArea*) {
    if (browser == nullptr) return;
    const int slot = browser->highlighted;
    if (slot < 0) return setHighlight(openPanelFrom(0, 1));
    if (panelOpen(slot ^ 2)) setHighlight(slot ^ 2);
}

struct KeyBinding {
    int shift;
    int scan;
    kit::ClickAction action;
};

void bindKeys(kit::Frame* frame) {
    const KeyBinding keys[] = {
        {0, kit::kScanEsc, cancelPressed},
        {0, kit::kScanPgDn, nextPagePressed},
        {0, kit::kScanPgUp, prevPagePressed},
        {0, kit::kScanTab, chooseNext},
        {kit::kLeftShift, kit::kScanTab, choosePrevious},
        {kit::kRightShift, kit::kScanTab, choosePrevious},
        {0, kit::kScanLeft, chooseAcross},
        {0, kit::kScanRight, chooseAcross},
        {0, kit::kScanUp, chooseDown},
        {0, kit::kScanDown, chooseDown},
        {0, kit::kScanDel, deletePressed},
        {0, kit::kScanEnter, viewPressed},
    };
    for (const KeyBinding& k : keys)
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(k.shift, k.scan), 0, k.action);
    // The letters in either case.
    kit::DefineKeyClickAreaAnyShift(frame, nullptr, kit::ScanCodeOfLetter('D'), 0, deletePressed);
    kit::DefineKeyClickAreaAnyShift(frame, nullptr, kit::ScanCodeOfLetter('V'), 0, viewPressed);
    kit::DefineKeyClickAreaAnyShift(frame, nullptr, kit::ScanCodeOfLetter('R'), 0, recallPressed);
}

}  // namespace

void openRouteBrowser() {
    if (browser != nullptr) return;
    kit::SetPointerShape(kit::kHourglassPointer);
    browser = new Browser;
    browser->window = new BrowserWindow;
    browser->window->Show();
}

bool routeBrowserOpen() {
    return browser != nullptr;
}

}  // namespace routes
