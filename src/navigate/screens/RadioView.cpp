#include <algorithm>

#include "navigate/outputs/RadioCard.h"
#include "navigate/screens/ScreenState.h"

namespace navigate::screens {

// ---- The radio card ----

void drawRadio(Screen& s) {
    kit::Rect a = s.viewRect;
    kit::FillSolidRect(a.x1, a.y1, a.x2, a.y2, kPaper);
    kit::SetColour(kInk);
    kit::DrawRectangle(a.x1, a.y1, a.x2, a.y2);
    std::vector<RadioEntry> card = radioCard(s.plan.route);
    // Two columns, entries flowing down the first and on into the second.
    int colW = (a.x2 - a.x1) / 2;
    int rowH = s.h + 2;
    int x = a.x1 + s.h / 2, y = a.y1 + s.h / 2, column = 0;
    s.topRow = std::clamp(s.topRow, 0, std::max(0, static_cast<int>(card.size()) - 1));
    for (size_t e = static_cast<size_t>(s.topRow); e < card.size(); ++e) {
        const RadioEntry& entry = card[e];
        int need = (1 + static_cast<int>(entry.lines.size())) * rowH + s.h / 2;
        if (y + need > a.y2 - s.h / 2) {
            if (++column == 2) break;
            x = a.x1 + colW + s.h / 2;
            y = a.y1 + s.h / 2;
        }
        kit::FillSolidRect(x - 2, y, x + colW - s.h, y + rowH - 1, kBand);
        kit::SetColour(kBandText);
        kit::WriteText(x, y + 1, fitted(entry.title, colW - s.h - 4));
        y += rowH;
        kit::SetColour(kInk);
        for (const RadioLine& l : entry.lines) {
            kit::WriteText(x + s.h, y, l.label);
            kit::WriteText(x + s.h + kit::TextWidth("CLEARANCEMM"), y,
                           fitted(l.value, colW - s.h * 2 - kit::TextWidth("CLEARANCEMM")));
            y += rowH;
        }
        y += s.h / 2;
    }
}

}  // namespace navigate::screens
