#include "kit/ButtonRow.h"

#include "kit/Font.h"
#include "kit/Frame.h"

namespace kit {

namespace {

std::vector<int> widthsOf(std::span<const RowButton> buttons, std::span<const int> given) {
    if (!given.empty()) return {given.begin(), given.end()};
    std::vector<int> widths;
    widths.reserve(buttons.size());
    for (const RowButton& b : buttons) widths.push_back(ButtonWidth(b.caption));
    return widths;
}

// The button drawn on the frame at r (frame coordinates), then its key.
ClickArea* drawButton(Frame* frame, const RowButton& b, const Rect& r, int captionY) {
    const int w = r.x2 - r.x1;
    ClickArea* area =
        DrawLabelledButton(frame, r.x1, r.y1, r.x2, r.y2, (w - TextWidth(b.caption)) / 2, captionY,
                           b.caption, b.action);
    if (b.data != nullptr) SetClickAreaData(area, b.data);
    if (b.key != 0) DefineKeyClickAreaAnyShift(frame, b.data, b.key, 0, b.action);
    return area;
}

}  // namespace

int RowButtonsWidth(std::span<const RowButton> buttons) {
    int width = 0;
    for (const RowButton& b : buttons) width += ButtonWidth(b.caption);
    return width;
}

std::vector<Rect> ButtonRowRects(std::span<const int> widths, const ButtonRowLayout& layout) {
    int x = layout.x + layout.lead;
    if (layout.align == RowAlign::Centred) {
        int row = 0;
        for (int w : widths) row += w;
        if (!widths.empty()) row += layout.gap * static_cast<int>(widths.size() - 1);
        x = layout.x + (layout.span - row) / 2;
    }
    std::vector<Rect> rects;
    rects.reserve(widths.size());
    for (int w : widths) {
        rects.push_back({x, layout.y, x + w, layout.y + layout.height});
        x += w + layout.gap;
    }
    return rects;
}

std::vector<ClickArea*> DrawButtonRow(Frame* frame, std::span<const RowButton> buttons,
                                      const ButtonRowLayout& layout, std::span<const int> widths) {
    const std::vector<Rect> rects = ButtonRowRects(widthsOf(buttons, widths), layout);
    std::vector<ClickArea*> areas;
    areas.reserve(buttons.size());
    for (size_t i = 0; i < buttons.size() && i < rects.size(); ++i)
        areas.push_back(drawButton(frame, buttons[i], rects[i], layout.captionY));
    return areas;
}

std::vector<Frame*> OpenButtonRowFrames(std::span<const RowButton> buttons,
                                        const ButtonRowLayout& layout,
                                        std::span<const int> widths) {
    const std::vector<Rect> rects = ButtonRowRects(widthsOf(buttons, widths), layout);
    std::vector<Frame*> frames;
    frames.reserve(buttons.size());
    for (size_t i = 0; i < buttons.size() && i < rects.size(); ++i) {
        const Rect& r = rects[i];
        Frame* frame = OpenFrame(r.x1, r.y1, r.x2, r.y2);
        SetFrameMovable(frame, false);
        drawButton(frame, buttons[i], r.moved(-r.x1, -r.y1), layout.captionY);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace kit
