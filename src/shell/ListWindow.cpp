#include "shell/ListWindow.h"

#include <algorithm>

#include "kit/Kit.h"
#include "shell/ShellState.h"

namespace shell {

kit::Frame* openListWindow(const kit::Rect& r, uint8_t face, kit::ClickAction cancel,
                           kit::ClickAction escape) {
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    kit::SetViewPort(kit::ScreenRect(), true);
    selectScreenFont();
    const int h = kit::FontHeight();
    kit::Frame* frame = kit::OpenFrame(r.x1, r.y1, r.x2, r.y2);
    kit::SetFrameMovable(frame, false);
    kit::SetBoxFaceColour(face);
    kit::BeginFrameDrawing(frame);
    kit::DrawShadowBox(0, 0, r.width() - 1, r.height() - 1);
    kit::EndFrameDrawing();
    kit::SetBoxFaceColour(colourTable().menuFaceColour);

    const int W = r.width() - 1, H = r.height() - 1;
    const int cancelWidth = kit::TextWidth("SSCANCELSS");
    kit::DrawLabelledButton(frame, W / 2 - cancelWidth / 2, H - 2 * h, cancelWidth / 2 + W / 2,
                            H - h / 2, (cancelWidth - kit::TextWidth("CANCEL")) / 2, 3, "CANCEL",
                            cancel);
    if (escape != nullptr)
        kit::DefineKeyClickArea(frame, nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 1, escape);
    return frame;
}

widgets::OwnedPickList createShellPickList() {
    return widgets::CreatePickList(fontForScreen());
}

namespace {

// Around its text a list box has its margins, its scroll bar and its lines.
int boxExtra(const widgets::PickList* list) {
    constexpr int kScrollBarAndLines = 12 + 2;
    return 2 * widgets::PickMenu(list).margin + kScrollBarAndLines;
}

// The room an entry's text needs beyond its pixels (where the list writes
// it in its row).
constexpr int kTextInset = 3;

}  // namespace

int listTextWidthToFill(const widgets::PickList* list, int W, int x, int gap, int least) {
    return std::max(least, W - gap - x - boxExtra(list));
}

widgets::PickList* showHeadedList(kit::Frame* frame, std::string_view heading,
                                  widgets::OwnedPickList owned) {
    selectScreenFont();
    const int h = kit::FontHeight();
    const int sWidth = kit::TextWidth("S");
    const int W = kit::FrameRect(frame).width() - 1;
    int width = 30 * sWidth;
    for (uint32_t i = 1; i <= widgets::PickEntryCount(owned.get()); ++i) {
        const widgets::PickEntry* e = widgets::PickEntryAt(owned.get(), static_cast<int>(i));
        width = std::max(width, kit::TextWidthIn(fontForScreen(), e->text) + kTextInset);
    }
    const int x =
        std::max(4, std::min(W / 2 - (34 * sWidth) / 2, W - 4 - width - boxExtra(owned.get())));
    widgets::SetPickWidth(owned.get(), width);
    widgets::PickList* list = widgets::AttachPickList(frame, std::move(owned));
    kit::BeginFrameDrawing(frame);
    kit::SetColour(colourTable().promptColour);
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    kit::WriteText(W / 2, 2 * h, heading);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    kit::EndFrameDrawing();
    widgets::ShowPickList(frame, x, 4 * h, 0, 5, list);
    widgets::DefinePickListKeys(frame, list);
    return list;
}

}  // namespace shell
