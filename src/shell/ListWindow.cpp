#include "shell/ListWindow.h"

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

widgets::PickList* showHeadedList(kit::Frame* frame, std::string_view heading, widgets::OwnedPickList owned) {
    selectScreenFont();
    const int h = kit::FontHeight();
    const int sWidth = kit::TextWidth("S");
    const int W = kit::FrameRect(frame).width() - 1;
    widgets::SetPickWidth(owned.get(), 30 * sWidth);
    widgets::PickList* list = widgets::AttachPickList(frame, std::move(owned));
    kit::BeginFrameDrawing(frame);
    kit::SetColour(colourTable().promptColour);
    kit::SetTextJustify(kit::kJustifyCentre, kit::kJustifyTop);
    kit::WriteText(W / 2, 2 * h, heading);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    kit::EndFrameDrawing();
    widgets::ShowPickList(frame, W / 2 - (34 * sWidth) / 2, 4 * h, 0, 5, list);
    widgets::DefinePickListKeys(frame, list);
    return list;
}

}  // namespace shell
