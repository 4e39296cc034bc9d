#pragma once
// Pop-up menus: a column of push buttons in a window of the menu face
// colour, stacked one level a menu over the main buttons. Opening a menu
// raises menuDepth and records the menu's rectangle in menuRect at that
// level; the pointer is confined to it. The last entry closes the menu
// ("CANCEL" at every level) and stands half a line lower than the others;
// closing hands the pointer back to the menu below, or frees it at level 0.
//
// A menu is a table of entries. Each entry acts only when the mouse button
// is released over it, and its button is drawn raised again before its
// action runs, so an action may close the menu, open further menus and
// dialogs, or wait for answers.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "kit/KitWindow.h"

namespace shell {

class PopupMenu;
using MenuAction = void (*)(PopupMenu* menu);

struct MenuEntry {
    std::string_view caption;
    MenuAction action;
};

inline constexpr int kMaxMenuEntries = 6;
inline constexpr int kMaxMenuDepth = 4;

// Where a menu stands: every button buttonWidth wide, sideMargin left and
// right of the column, the column's top-left corner at (menuLeft, menuTop).
struct MenuLayout {
    int buttonWidth = 0;
    int sideMargin = 0;
    int menuLeft = 0;
    int menuTop = 0;
};

// A menu centred across on main button `across` and down on main button
// `down` (1 to 6), its buttons as wide as widthCaption with an "S" added,
// its side margin that width divided by `divisor` (truncated). Measured in
// the font for the screen height.
MenuLayout menuLayoutOn(int across, int down, std::string_view widthCaption, int divisor,
                        int entryCount);

// The screen rectangle of a menu with that layout and number of entries.
kit::Rect menuWindowRect(const MenuLayout& layout, int entryCount);

// Opens a menu one level above the top one and shows it. Entries: 1 to 6,
// the last one the closing entry; their captions must outlive the menu.
PopupMenu* openPopupMenu(std::span<const MenuEntry> entries, const MenuLayout& layout);
// The same for a menu of a kind of its own (one that keeps what its entries
// share, as the selection list does), made by the caller.
PopupMenu* openPopupMenu(std::unique_ptr<PopupMenu> menu);

// The closing entry's action: removes the menu, lowers menuDepth (when
// above 0) and confines the pointer to the menu rectangle of the level now
// on top, or frees it at level 0. The pointer is not moved.
void closePopupMenu(PopupMenu* menu);

// Removes the menu's window and nothing else: for the planners, which set
// menuDepth and the pointer themselves once the route is handed on.
void removePopupMenu(PopupMenu* menu);

// The open menu recorded at a level (1 to 4), or null.
PopupMenu* popupMenuAt(int level);
// The open menu whose window has this frame, or null.
PopupMenu* popupMenuOfFrame(const kit::Frame* frame);

class PopupMenu : public kit::KitWindow {
  public:
    PopupMenu(std::span<const MenuEntry> entries, const MenuLayout& layout);
    ~PopupMenu() override;

    void Show() override;

    int Level() const { return level_; }
    int EntryCount() const { return entryCount_; }
    const MenuEntry& Entry(int i) const { return entries_[i]; }
    const MenuLayout& Layout() const { return layout_; }
    // The button of entry i (from 0); null for a place left empty.
    kit::ClickArea* EntryButton(int i) const { return buttons_[i]; }

  private:
    PopupMenu(std::span<const MenuEntry> entries, const MenuLayout& layout, const kit::Rect& r);
    static void EntryPressed(kit::Frame* frame, kit::ClickArea* area);

    MenuEntry entries_[kMaxMenuEntries] = {};
    kit::ClickArea* buttons_[kMaxMenuEntries] = {};
    int entryCount_ = 0;
    MenuLayout layout_;
    int level_ = 0;
};

}  // namespace shell
