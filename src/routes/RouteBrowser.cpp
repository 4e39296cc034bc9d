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

// Exclusive-or with the panel face (8) draws the mark of the chosen panel
// in the prompt colour (14).
constexpr int kMarkColour = 6;
// Inside the box's black edge, clear of the title.
constexpr int kMarkInset = 2;

struct PanelFrames {
    kit::Frame* panel = nullptr;
    std::vector<kit::Frame*> buttons;  // DEL, VIEW, RECALL
};

// The browser: its window and everything it shows. The panels, their
// buttons, the page buttons and the point list are frames of their own,
// children of the window's frame, which carries the browser
// (kRouteBrowserKey): every action finds it from the frame it acts on. The
// desktop names the open browser under the same key, one at a time.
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
        SetFixed();
    }

    static BrowserWindow* Open() {
        if (routeBrowserOpen()) return nullptr;
        auto* browser = new BrowserWindow;
        browser->Show();
        return browser;
    }

    void Show() override;
    // Presses give the toolkit's feedback and change nothing.
    void HandleEvent(kit::Frame*, kit::ClickArea*) override {}

  private:
    static BrowserWindow* Of(const kit::Frame* frame) {
        return static_cast<BrowserWindow*>(kit::FindFrameData(frame, kit::kRouteBrowserKey));
    }
    static void FrameGone(kit::Frame*, void* data) {
        kit::RemoveFrameData(kit::DesktopFrame(), kit::kRouteBrowserKey);
        static_cast<BrowserWindow*>(data)->life_.End();
    }
    // A frame of the browser: fixed, a child of the window's frame, with
    // the browser's keys.
    void Adopt(kit::Frame* frame) {
        kit::SetFrameParent(frame, GetFrame());
        BindKeys(frame);
    }
    void ConfinePointer() const {
        const kit::Rect c = ClientRect();
        kit::SetMouseLimits(c.x1, c.y1, c.x2, c.y2);
    }
    void CloseBrowser();

    // The panels.
    void DrawMark(int slot);
    void SetHighlight(int slot);
    bool PanelOpen(int slot) const {
        return slot >= 0 && slot < kPanelsPerPage && panels_[slot].panel != nullptr;
    }
    int OpenPanelFrom(int from, int step) const;
    void DropPanel(int slot);
    void DropPanels() {
        for (int slot = 0; slot < kPanelsPerPage; ++slot) DropPanel(slot);
    }
    void DrawPanel(int slot);
    void DrawPage(uint32_t first);
    bool RouteStillSaved(const PanelRoute& route) const;
    void ShowPoints(const std::vector<std::string>& points);

    // The actions, on the browser of the frame they act on.
    static int PressedPanel(kit::Frame* frame, kit::ClickArea* area, BrowserWindow*& browser);
    static BrowserWindow* ActingPanel(kit::Frame* frame, kit::ClickArea* area, int& slot,
                                      PanelRoute& route);
    static void DeletePressed(kit::Frame* frame, kit::ClickArea* area);
    static void ViewPressed(kit::Frame* frame, kit::ClickArea* area);
    static void RecallPressed(kit::Frame* frame, kit::ClickArea* area);
    static void PointsClosed(kit::Frame* frame, kit::ClickArea* area);
    static void OkPressed(kit::Frame* frame, kit::ClickArea* area);
    static BrowserWindow* PageButtonPressed(kit::Frame* frame, kit::ClickArea* area);
    static void NextPagePressed(kit::Frame* frame, kit::ClickArea* area);
    static void PrevPagePressed(kit::Frame* frame, kit::ClickArea* area);
    static void CancelPressed(kit::Frame* frame, kit::ClickArea* area);
    static void ChooseNext(kit::Frame* frame, kit::ClickArea* area);
    static void ChoosePrevious(kit::Frame* frame, kit::ClickArea* area);
    static void ChooseAcross(kit::Frame* frame, kit::ClickArea* area);
    static void ChooseDown(kit::Frame* frame, kit::ClickArea* area);
    static void ChooseOther(kit::Frame* frame, int flip);
    static void BindKeys(kit::Frame* frame);

    RoutePages pages_;
    std::array<PanelFrames, kPanelsPerPage> panels_{};
    std::vector<kit::Frame*> pageButtons_;               // NEXT PAGE, PREV PAGE, CANCEL
    std::array<kit::Rect, kPanelsPerPage> panelRect_{};  // screen coordinates
    int highlighted_ = -1;                               // the panel the keys act on
    // The panel a button belongs to rides on the button itself (its area's
    // data), so that a press reaches its own panel wherever the pointer is
    // and whichever way it came.
    std::array<int, kPanelsPerPage> slots_{0, 1, 2, 3};
    // The entry a pick in the point list highlights.
    std::string pickedPoint_;
    kit::Lifetime life_;
};

// ---- The window ----------------------------------------------------------

void BrowserWindow::Show() {
    ShowWindow();
    kit::AttachFrameData(GetFrame(), kit::kRouteBrowserKey, this, FrameGone);
    kit::AttachFrameData(kit::DesktopFrame(), kit::kRouteBrowserKey, this, kit::EmptyTermination);
    PrepareClient();
    BindKeys(GetFrame());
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
        panelRect_[slot] = {x, y, x + pw, y + ph};
    }
    DrawPage(1);

    const kit::RowButton row[] = {
        {"NEXT PAGE", NextPagePressed}, {"PREV PAGE", PrevPagePressed}, {"CANCEL", CancelPressed}};
    const int gap = (W - kit::RowButtonsWidth(row)) / 4;
    kit::ButtonRowLayout layout;
    layout.x = ClientToScreenX(gap);
    layout.gap = gap;
    layout.y = panelRect_[3].y1 + ph + h;
    layout.height = 2 * h;
    layout.captionY = h / 2;
    pageButtons_ = kit::OpenButtonRowFrames(row, layout);
    for (kit::Frame* frame : pageButtons_) Adopt(frame);

    kit::SetViewPort(kit::ScreenRect(), true);
    kit::MoveMouse(W / 2, H / 2);
    ConfinePointer();
    kit::SetPointerShape(kit::kArrowPointer);
}

void BrowserWindow::CloseBrowser() {
    DropPanels();
    for (kit::Frame* frame : pageButtons_)
        if (kit::FrameIsOpen(frame)) kit::DropFrame(frame);
    pageButtons_.clear();
    Close();
}

// ---- Panels -------------------------------------------------------------

void BrowserWindow::DrawMark(int slot) {
    kit::Frame* panel = panels_[slot].panel;
    if (panel == nullptr) return;
    const kit::Rect r = kit::FrameRect(panel);
    kit::SavedDrawingState keep;
    kit::BeginFrameDrawing(panel);
    const int shadow = kit::ShadowWidth();
    kit::DrawDottedXorRectangle(kMarkInset, kMarkInset, r.width() - 1 - shadow - kMarkInset,
                                r.height() - 1 - shadow - kMarkInset, kMarkColour);
    kit::EndFrameDrawing();
}

void BrowserWindow::SetHighlight(int slot) {
    if (slot == highlighted_) return;
    if (highlighted_ >= 0) DrawMark(highlighted_);
    highlighted_ = slot;
    if (slot >= 0) DrawMark(slot);
}

// The first open panel from `from` on in the direction `step`, wrapping
// round; -1 when none is open.
int BrowserWindow::OpenPanelFrom(int from, int step) const {
    for (int i = 0; i < kPanelsPerPage; ++i) {
        const int slot = ((from + step * i) % kPanelsPerPage + kPanelsPerPage) % kPanelsPerPage;
        if (PanelOpen(slot)) return slot;
    }
    return -1;
}

void BrowserWindow::DropPanel(int slot) {
    PanelFrames& p = panels_[slot];
    if (p.panel == nullptr) return;
    if (highlighted_ == slot) highlighted_ = -1;
    for (auto it = p.buttons.rbegin(); it != p.buttons.rend(); ++it)
        if (kit::FrameIsOpen(*it)) kit::DropFrame(*it);
    p.buttons.clear();
    if (kit::FrameIsOpen(p.panel)) kit::DropFrame(p.panel);
    p.panel = nullptr;
}

void BrowserWindow::DrawPanel(int slot) {
    const PanelRoute& route = pages_.panel(slot);
    const datafiles::RouteSummary summary = datafiles::readRouteSummary(route.route);
    const kit::Rect r = panelRect_[slot];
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
    Adopt(panel);
    panels_[slot].panel = panel;

    void* data = &slots_[slot];
    const kit::RowButton row[] = {{"DEL", DeletePressed, 0, data},
                                  {"VIEW", ViewPressed, 0, data},
                                  {"RECALL", RecallPressed, 0, data}};
    kit::ButtonRowLayout layout;
    layout.x = r.x1;
    layout.lead = layout.gap = (pw - kit::RowButtonsWidth(row)) / 4;
    layout.y = r.y1 + ph - 2 * h;
    layout.height = (r.y1 + ph - h / 2) - layout.y;
    layout.captionY = h / 4;
    panels_[slot].buttons = kit::OpenButtonRowFrames(row, layout);
    for (kit::Frame* frame : panels_[slot].buttons) Adopt(frame);
}

void BrowserWindow::DrawPage(uint32_t first) {
    DropPanels();
    pages_.showPage(first, datafiles::routeExists);
    for (int slot = 0; slot < kPanelsPerPage; ++slot)
        if (pages_.panel(slot).open) DrawPanel(slot);
    SetHighlight(OpenPanelFrom(0, 1));
}

// ---- The actions --------------------------------------------------------

// A panel's route whose file has gone since the panel was drawn (another
// program took it): said so, and nothing else changes.
bool BrowserWindow::RouteStillSaved(const PanelRoute& route) const {
    if (datafiles::routeExists(route.route)) return true;
    const std::string line = "Route " + std::to_string(route.title) + " was not found.";
    kit::Frame* box = shell::openMessageBox("SS" + line + "SS", line, "Nothing was changed.");
    kit::Delay(3000);
    kit::DropFrame(box);
    return false;
}

// A panel button acts when released over itself; a key acts on the chosen
// panel. The button is drawn raised before the action, which may drop it.
// The browser, when it is still open, comes back in `browser`.
int BrowserWindow::PressedPanel(kit::Frame* frame, kit::ClickArea* area, BrowserWindow*& browser) {
    browser = Of(frame);
    if (browser == nullptr) return -1;
    if (kit::IsKeyArea(area)) return browser->highlighted_;
    const kit::LifeWatch alive = browser->life_.Watch();
    if (!kit::TrackButtonPress(frame, area)) return -1;
    kit::DrawButtonUp(frame, area);
    if (!alive.Alive()) return -1;
    const auto* slot = static_cast<const int*>(kit::ClickAreaData(area));
    return slot != nullptr ? *slot : -1;
}

// The browser of a panel action that acts: the panel it acts on is chosen,
// and its route is still saved. Null when it does not act.
BrowserWindow* BrowserWindow::ActingPanel(kit::Frame* frame, kit::ClickArea* area, int& slot,
                                          PanelRoute& route) {
    BrowserWindow* b = nullptr;
    slot = PressedPanel(frame, area, b);
    if (b == nullptr || !b->PanelOpen(slot)) return nullptr;
    b->SetHighlight(slot);
    route = b->pages_.panel(slot);
    const kit::LifeWatch alive = b->life_.Watch();
    return b->RouteStillSaved(route) && alive.Alive() ? b : nullptr;
}

void BrowserWindow::DeletePressed(kit::Frame* frame, kit::ClickArea* area) {
    int slot = -1;
    PanelRoute route;
    BrowserWindow* b = ActingPanel(frame, area, slot, route);
    if (b == nullptr) return;
    const std::string number = std::to_string(route.title);
    const kit::LifeWatch alive = b->life_.Watch();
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
    if (!yes || !alive.Alive()) return;
    b->DropPanel(slot);
    datafiles::deleteRoute(route.route);
    b->pages_.routeDeleted(slot);
    b->SetHighlight(b->OpenPanelFrom(slot, 1));
}

void BrowserWindow::PointsClosed(kit::Frame* frame, kit::ClickArea*) {
    BrowserWindow* b = Of(frame);
    kit::DropFrame(frame);
    kit::MoveMouse(kit::ScreenMaxX() / 2, kit::ScreenMaxY() / 2);
    // Back to the browser, which is still open: the menus beneath it are not
    // for the pointer.
    if (b != nullptr)
        b->ConfinePointer();
    else
        kit::FreeMouse();
}

void BrowserWindow::OkPressed(kit::Frame* frame, kit::ClickArea* area) {
    if (kit::IsKeyArea(area) || kit::TrackButtonPress(frame, area)) PointsClosed(frame, area);
}

void BrowserWindow::ShowPoints(const std::vector<std::string>& points) {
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
    kit::SetFrameParent(frame, GetFrame());
    const int w = r.width() - 1, hh = r.height() - 1;
    kit::BeginFrameDrawing(frame);
    kit::DrawShadowBox(0, 0, w, hh);
    kit::EndFrameDrawing();

    const int okWidth = kit::TextWidth("SOKS");
    kit::DrawLabelledButton(frame, w / 2 - okWidth / 2, hh - 2 * h, w / 2 + okWidth / 2,
                            hh - h / 16, (okWidth - kit::TextWidth("OK")) / 2, h / 2, "OK",
                            OkPressed);
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);

    // Every point is listed, however long the route.
    widgets::OwnedPickList owned = widgets::CreatePickList(kit::FontForScreen());
    for (const std::string& point : points)
        widgets::AddPickEntry(owned.get(), point, kit::NullAction, pickedPoint_);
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
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(0, scan), 1, OkPressed);
}

void BrowserWindow::ViewPressed(kit::Frame* frame, kit::ClickArea* area) {
    int slot = -1;
    PanelRoute route;
    BrowserWindow* b = ActingPanel(frame, area, slot, route);
    if (b == nullptr) return;
    b->ShowPoints(datafiles::readRoutePoints(route.route));
}

void pointerToRouteMenu() {
    const kit::Rect& r = shell::shellState().menuRect[1];
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    kit::MoveMouse(r.x1 + 5, r.y1 + 5);
}

void BrowserWindow::RecallPressed(kit::Frame* frame, kit::ClickArea* area) {
    int slot = -1;
    PanelRoute route;
    BrowserWindow* b = ActingPanel(frame, area, slot, route);
    if (b == nullptr) return;
    kit::SetPointerShape(kit::kHourglassPointer);
    shell::ShellState& s = shell::shellState();
    datafiles::writePlanMode(datafiles::kAutomaticRoute, s.chosenAircraft);
    datafiles::copyRouteForRecall(route.route);
    b->CloseBrowser();
    for (int level = shell::kMaxMenuDepth; level >= 1; --level)
        shell::removePopupMenu(shell::popupMenuAt(level));
    kit::FreeMouse();
    s.menuDepth = 0;
    planning::runNavigationProgram();
    kit::SetPointerShape(kit::kArrowPointer);
}

// The browser of a page button that acts: a key, or a press released over
// the button, drawn raised again. Null when it does not act.
BrowserWindow* BrowserWindow::PageButtonPressed(kit::Frame* frame, kit::ClickArea* area) {
    BrowserWindow* b = Of(frame);
    if (b == nullptr || kit::IsKeyArea(area)) return b;
    const kit::LifeWatch alive = b->life_.Watch();
    if (!kit::TrackButtonPress(frame, area)) return nullptr;
    kit::DrawButtonUp(frame, area);
    return alive.Alive() ? b : nullptr;
}

void BrowserWindow::NextPagePressed(kit::Frame* frame, kit::ClickArea* area) {
    BrowserWindow* b = PageButtonPressed(frame, area);
    if (b == nullptr) return;
    const uint32_t next = b->pages_.nextRouteNumber();
    if (datafiles::routeExists(next)) b->DrawPage(next);
}

// Acts on every press, also one released outside the button.
void BrowserWindow::PrevPagePressed(kit::Frame* frame, kit::ClickArea* area) {
    BrowserWindow* b = Of(frame);
    if (b == nullptr) return;
    const kit::LifeWatch alive = b->life_.Watch();
    if (!kit::IsKeyArea(area)) {
        kit::TrackButtonPress(frame, area);
        kit::DrawButtonUp(frame, area);
    }
    if (!alive.Alive()) return;
    if (const std::optional<uint32_t> start = b->pages_.previousPageStart()) b->DrawPage(*start);
}

void BrowserWindow::CancelPressed(kit::Frame* frame, kit::ClickArea* area) {
    BrowserWindow* b = Of(frame);
    if (b == nullptr) return;
    const kit::LifeWatch alive = b->life_.Watch();
    if (!kit::IsKeyArea(area) && !kit::TrackButtonPress(frame, area)) return;
    if (!alive.Alive()) return;
    b->CloseBrowser();
    pointerToRouteMenu();
    kit::SetColour(0);
}

// ---- The keys ------------------------------------------------------------

void BrowserWindow::ChooseNext(kit::Frame* frame, kit::ClickArea*) {
    if (BrowserWindow* b = Of(frame)) b->SetHighlight(b->OpenPanelFrom(b->highlighted_ + 1, 1));
}

void BrowserWindow::ChoosePrevious(kit::Frame* frame, kit::ClickArea*) {
    BrowserWindow* b = Of(frame);
    if (b == nullptr) return;
    const int from = b->highlighted_ < 0 ? kPanelsPerPage - 1 : b->highlighted_ - 1;
    b->SetHighlight(b->OpenPanelFrom(from, -1));
}

// Across (the other column: slot ^ 1) and down (the other row: slot ^ 2)
// of the two by two.
void BrowserWindow::ChooseOther(kit::Frame* frame, int flip) {
    BrowserWindow* b = Of(frame);
    if (b == nullptr) return;
    const int slot = b->highlighted_;
    if (slot < 0) return b->SetHighlight(b->OpenPanelFrom(0, 1));
    if (b->PanelOpen(slot ^ flip)) b->SetHighlight(slot ^ flip);
}

void BrowserWindow::ChooseAcross(kit::Frame* frame, kit::ClickArea*) {
    ChooseOther(frame, 1);
}

void BrowserWindow::ChooseDown(kit::Frame* frame, kit::ClickArea*) {
    ChooseOther(frame, 2);
}

void BrowserWindow::BindKeys(kit::Frame* frame) {
    struct KeyBinding {
        int shift;
        int scan;
        kit::ClickAction action;
    };
    const KeyBinding keys[] = {
        {0, kit::kScanEsc, CancelPressed},
        {0, kit::kScanPgDn, NextPagePressed},
        {0, kit::kScanPgUp, PrevPagePressed},
        {0, kit::kScanTab, ChooseNext},
        {kit::kLeftShift, kit::kScanTab, ChoosePrevious},
        {kit::kRightShift, kit::kScanTab, ChoosePrevious},
        {0, kit::kScanLeft, ChooseAcross},
        {0, kit::kScanRight, ChooseAcross},
        {0, kit::kScanUp, ChooseDown},
        {0, kit::kScanDown, ChooseDown},
        {0, kit::kScanDel, DeletePressed},
        {0, kit::kScanEnter, ViewPressed},
    };
    for (const KeyBinding& k : keys)
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(k.shift, k.scan), 0, k.action);
    // The letters in either case.
    kit::DefineKeyClickAreaAnyShift(frame, nullptr, kit::ScanCodeOfLetter('D'), 0, DeletePressed);
    kit::DefineKeyClickAreaAnyShift(frame, nullptr, kit::ScanCodeOfLetter('V'), 0, ViewPressed);
    kit::DefineKeyClickAreaAnyShift(frame, nullptr, kit::ScanCodeOfLetter('R'), 0, RecallPressed);
}

}  // namespace

void openRouteBrowser() {
    if (routeBrowserOpen()) return;
    kit::SetPointerShape(kit::kHourglassPointer);
    BrowserWindow::Open();
}

bool routeBrowserOpen() {
    return kit::FindFrameData(kit::DesktopFrame(), kit::kRouteBrowserKey) != nullptr;
}

}  // namespace routes
