#include "shell/PopupMenu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/KeyboardFocus.h"
#include "shell/ShellState.h"

namespace shell {

namespace {

// The open menus by level, so that later steps can find and remove them.
PopupMenu* openMenus[kMaxMenuDepth + 1] = {};

constexpr int kTooManyMenus = 250;

}  // namespace

MenuLayout menuLayoutOn(int across, int down, std::string_view widthCaption, int divisor,
                        int entryCount) {
    selectScreenFont();
    const ShellState& s = shellState();
    const int h = kit::FontHeight();
    const kit::Rect& a = s.mainButtonRect[across];
    const kit::Rect& d = s.mainButtonRect[down];
    MenuLayout layout;
    layout.buttonWidth = kit::TextWidth(std::string(widthCaption) + "S");
    layout.sideMargin = layout.buttonWidth / divisor;
    layout.menuLeft = (a.x2 - a.x1) / 2 + a.x1 - layout.buttonWidth / 2;
    layout.menuTop = (d.y2 - d.y1) / 2 + d.y1 - (entryCount * (h / 2 + h)) / 2;
    return layout;
}

kit::Rect menuWindowRect(const MenuLayout& layout, int entryCount) {
    selectScreenFont();
    const int h = kit::FontHeight();
    return {layout.menuLeft - layout.sideMargin, layout.menuTop - h,
            layout.menuLeft + layout.buttonWidth + layout.sideMargin,
            entryCount * (h / 2 + h) + layout.menuTop + h + h / 2};
}

PopupMenu::PopupMenu(std::span<const MenuEntry> entries, const MenuLayout& layout)
    : PopupMenu(entries, layout,
                menuWindowRect(
                    layout, static_cast<int>(std::min<size_t>(entries.size(), kMaxMenuEntries)))) {}

PopupMenu::PopupMenu(std::span<const MenuEntry> entries, const MenuLayout& layout,
                     const kit::Rect& r)
    : kit::KitWindow(r.x1, r.y1, r.x2, r.y2), layout_(layout) {
    entryCount_ = static_cast<int>(std::min<size_t>(entries.size(), kMaxMenuEntries));
    std::copy_n(entries.begin(), entryCount_, entries_);
    SetFont(kit::FontForScreen());
    SetFixed();
    SetBackgroundColour(colourTable().menuFaceColour);
    SetPaintProc(kit::PlainPaint);
}

PopupMenu::~PopupMenu() {
    if (level_ > 0 && openMenus[level_] == this) openMenus[level_] = nullptr;
}

void PopupMenu::Show() {
    ShellState& s = shellState();
    ShowWindow();
    PrepareClient();
    level_ = s.menuDepth;
    openMenus[level_] = this;

    selectScreenFont();
    const int h = kit::FontHeight();
    const int n = entryCount_;
    const MenuLayout& m = layout_;
    s.menuSideMargin = static_cast<int16_t>(m.sideMargin);
    s.menuRect[level_] = {m.menuLeft - m.sideMargin, m.menuTop - h,
                          m.menuLeft + m.buttonWidth + m.sideMargin,
                          h / 2 + n * (h + h / 2) + m.menuTop + h};
    const kit::Rect& limits = s.menuRect[level_];
    kit::SetMouseLimits(limits.x1, limits.y1, limits.x2, limits.y2);

    const int l = h + h / 2;
    int r = (ClientHeight() - h / 2 - n * l) / 2;
    const int t = (ClientWidth() - m.buttonWidth) / 2;
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    for (int i = 0; i < n; ++i) {
        // The selection list of the navaid menu has no fifth entry; its
        // place stays empty.
        if (!(s.activity == Activity::kNavaids && i == 4)) {
            const std::string_view caption = entries_[i].caption;
            const int captionX = std::max(0, (m.buttonWidth - kit::TextWidth(caption)) / 2);
            const int captionY = std::max(0, (l - static_cast<int>(h / 1.5)) / 2);
            kit::ClickArea* button = kit::DrawLabelledButton(
                GetFrame(), ClientToFrameX(t), ClientToFrameY(r), ClientToFrameX(t + m.buttonWidth),
                ClientToFrameY(r + l), captionX, captionY, caption, EntryPressed);
            kit::SetClickAreaData(button, &entries_[i]);
            buttons_[i] = button;
        }
        r += (i + 2 == n) ? 2 * h : l;
    }
    bindMenuKeys(*this);
}

void PopupMenu::EntryPressed(kit::Frame* frame, kit::ClickArea* area) {
    auto* menu = dynamic_cast<PopupMenu*>(kit::WindowOfFrame(frame));
    const auto* entry = static_cast<const MenuEntry*>(kit::ClickAreaData(area));
    if (menu == nullptr || entry == nullptr) return;
    if (!kit::TrackButtonPress(frame, area)) return;
    kit::DrawButtonUp(frame, area);
    if (entry->action != nullptr) entry->action(menu);
}

PopupMenu* openPopupMenu(std::span<const MenuEntry> entries, const MenuLayout& layout) {
    return openPopupMenu(std::make_unique<PopupMenu>(entries, layout));
}

PopupMenu* openPopupMenu(std::unique_ptr<PopupMenu> made) {
    ShellState& s = shellState();
    if (s.menuDepth >= kMaxMenuDepth) kit::KitFatalError(kTooManyMenus, "Too many menus open");
    ++s.menuDepth;
    PopupMenu* menu = made.release();  // a window owns itself: Close() deletes it
    menu->Show();
    return menu;
}

void removePopupMenu(PopupMenu* menu) {
    if (menu != nullptr) menu->Close();
}

void closePopupMenu(PopupMenu* menu) {
    removePopupMenu(menu);
    ShellState& s = shellState();
    if (s.menuDepth > 0) --s.menuDepth;
    if (s.menuDepth > 0) {
        const kit::Rect& r = s.menuRect[s.menuDepth];
        kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    } else {
        kit::FreeMouse();
    }
}

PopupMenu* popupMenuAt(int level) {
    return level >= 1 && level <= kMaxMenuDepth ? openMenus[level] : nullptr;
}

PopupMenu* popupMenuOfFrame(const kit::Frame* frame) {
    return dynamic_cast<PopupMenu*>(kit::WindowOfFrame(frame));
}

}  // namespace shell
