#pragma once
// Option menus: the list of entries that pick lists show. The toolkit keeps
// the entries in order with their texts, actions and highlight, and the
// measures of the list (text width, rows, margin, font); where a list is
// shown, what it shows and what a pick does belong to the layer above.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ClickArea.h"

namespace kit {

struct BitmapFont;
struct OptionMenu;

// An entry's text, held in the entry itself (a long list makes no
// allocation for each text): at most kMaxText characters.
class EntryText {
  public:
    static constexpr size_t kMaxText = 40;

    // Keeps the first kMaxText characters.
    void assign(std::string_view text) {
        length_ = static_cast<uint8_t>(std::min(text.size(), kMaxText));
        text.copy(chars_, length_);
    }
    std::string_view view() const { return {chars_, length_}; }
    operator std::string_view() const { return view(); }
    size_t size() const { return length_; }
    friend bool operator==(const EntryText& a, std::string_view b) { return a.view() == b; }

  private:
    char chars_[kMaxText];
    uint8_t length_ = 0;
};

struct OptionEntry {
    static constexpr size_t kMaxText = EntryText::kMaxText;

    OptionEntry* next = nullptr;
    EntryText text;
    bool highlighted = false;
    uint16_t colour = 0;  // text colour; the active-entry colour is 0
    ClickAction action = NullAction;
    OptionMenu* list = nullptr;  // the menu that owns the entry
    uint32_t index = 0;          // its place in the menu, from 1
};

// Counts and places are 32-bit: a world database lists more than 65535
// entries. Entries are added only by AddOptionEntry, which keeps `first`,
// `next`, `last` and `entries` in step.
struct OptionMenu {
    static constexpr int kMargin = 10;

    uint32_t entryCount = 0;
    uint16_t textWidth = 0;
    uint16_t visibleRows = 0;
    uint16_t margin = kMargin;
    const BitmapFont* font = nullptr;
    bool proportional = true;
    OptionEntry* first = nullptr;
    OptionEntry* last = nullptr;
    // The entries themselves, by place, in blocks of 16, 32, ... 1024
    // places: a place finds its entry at once.
    std::vector<std::unique_ptr<OptionEntry[]>> entryBlocks;
};

// The row pitch of a menu in that font: FontRowHeight + 3.
int OptionRowPitch(const BitmapFont* font);

// A new empty menu: visibleRows = (ScreenMaxY - 50) / row pitch, margin 10,
// the font and the current spacing mode.
OptionMenu* CreateOptionMenu(const BitmapFont* font);
// Appends an entry (text cut to 40 characters). A menu whose textWidth is
// still 0 takes the pixel width of this entry's text.
OptionEntry* AddOptionEntry(OptionMenu* menu, std::string_view text, bool highlighted,
                            ClickAction action);
void SetOptionMenuWidth(OptionMenu* menu, int width);
// visibleRows := rows, raised until the rows fill at least 34 pixels
// (rows x pitch + 2) and lowered to what fits on the screen.
void SetOptionMenuRows(OptionMenu* menu, int rows);
// The fewest rows that SetOptionMenuRows leaves a menu in that font.
int OptionMenuLeastRows(const BitmapFont* font);
// Entry number `index` (from 1); a missing one is a fatal error (240).
OptionEntry* OptionEntryAt(OptionMenu* menu, int index);
// Entry number `index` (from 1), or nullptr.
OptionEntry* FindOptionEntry(const OptionMenu* menu, int index);
// The index (from 1) of an entry of the menu, 0 if it is not one. Both
// lookups take the same time for any length of menu.
int OptionEntryIndex(const OptionMenu* menu, const OptionEntry* entry);
// Frees the menu and its entries and sets the pointer to nullptr. A menu
// that is not (or no longer) alive is a fatal error (240).
void DropOptionMenu(OptionMenu*& menu);
bool OptionMenuAlive(const OptionMenu* menu);

}  // namespace kit
