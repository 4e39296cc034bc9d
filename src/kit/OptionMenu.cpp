// Option menus: the entries behind pick lists.

#include "kit/OptionMenu.h"

#include <algorithm>
#include <bit>

#include "kit/Font.h"
#include "kit/KitState.h"
#include "kit/Life.h"
#include "kit/Screen.h"

namespace kit {

namespace {

// The smallest list box: three arrow heights and four pixels.
constexpr int kSmallestListHeight = 34;

// The entries by place, in blocks of 16, 32, ... up to 1024 places, then
// 1024 each. Every block stays under the size at which the heap hands
// memory back to the system, so a long list shown again and again is served
// from memory the heap keeps; one large block would go back at every drop
// and be asked for again. An entry holds its text, so a list of 44,815
// places is some fifty allocations, not ninety thousand.
constexpr size_t kFirstBlock = 16;
constexpr size_t kGrowingBlocks = 7;  // 16 to 1024
constexpr size_t kLargestBlock = kFirstBlock << (kGrowingBlocks - 1);
constexpr size_t kGrowingEnd = kFirstBlock * ((size_t{1} << kGrowingBlocks) - 1);

struct BlockPlace {
    size_t block, offset, size;
};

BlockPlace blockPlace(size_t place) {
    if (place < kGrowingEnd) {
        size_t block = static_cast<size_t>(std::bit_width(place / kFirstBlock + 1)) - 1;
        return {block, place - kFirstBlock * ((size_t{1} << block) - 1), kFirstBlock << block};
    }
    size_t beyond = place - kGrowingEnd;
    return {kGrowingBlocks + beyond / kLargestBlock, beyond % kLargestBlock, kLargestBlock};
}

OptionMenu* liveMenu(OptionMenu* menu) {
    if (!OptionMenuAlive(menu)) KitFatalError(kErrorOptionMenu, "Unable to locate Option Menu");
    return menu;
}

}  // namespace

int OptionRowPitch(const BitmapFont* font) {
    return FontRowHeightOf(font) + 3;
}

bool OptionMenuAlive(const OptionMenu* menu) {
    const auto& menus = state().optionMenus;
    return menu && std::find(menus.begin(), menus.end(), menu) != menus.end();
}

OptionMenu* CreateOptionMenu(const BitmapFont* font) {
    auto* m = new OptionMenu;
    m->font = font ? font : CurrentFont();
    m->proportional = IsProportional();
    m->visibleRows =
        static_cast<uint16_t>(std::max(1, (ScreenMaxY() - 50) / OptionRowPitch(m->font)));
    state().optionMenus.push_back(m);
    return m;
}

OptionEntry* AddOptionEntry(OptionMenu* menu, std::string_view text, bool highlighted,
                            ClickAction action) {
    liveMenu(menu);
    // The chain of entries, not the public count, says where the next goes.
    const size_t place = menu->last ? menu->last->index : 0;
    const BlockPlace at = blockPlace(place);
    if (at.block == menu->entryBlocks.size())
        menu->entryBlocks.push_back(std::make_unique<OptionEntry[]>(at.size));
    OptionEntry* e = &menu->entryBlocks[at.block][at.offset];
    e->index = static_cast<uint32_t>(place + 1);
    e->text.assign(text);
    e->highlighted = highlighted;
    e->action = action ? action : NullAction;
    e->list = menu;
    if (menu->last)
        menu->last->next = e;
    else
        menu->first = e;
    menu->last = e;
    ++menu->entryCount;
    if (menu->textWidth == 0) {
        SavedDrawingState keep;
        SetProportional(menu->proportional);
        menu->textWidth = static_cast<uint16_t>(TextWidthIn(menu->font, e->text));
    }
    return e;
}

void SetOptionMenuWidth(OptionMenu* menu, int width) {
    liveMenu(menu)->textWidth = static_cast<uint16_t>(std::max(0, width));
}

int OptionMenuLeastRows(const BitmapFont* font) {
    const int pitch = OptionRowPitch(font);
    int rows = 1;
    while (rows * pitch + 2 < kSmallestListHeight) ++rows;
    return rows;
}

void SetOptionMenuRows(OptionMenu* menu, int rows) {
    liveMenu(menu);
    int pitch = OptionRowPitch(menu->font);
    rows = std::max(rows, OptionMenuLeastRows(menu->font));
    int largest = std::max(1, (ScreenMaxY() - 50) / pitch);
    menu->visibleRows = static_cast<uint16_t>(std::min(rows, largest));
}

OptionEntry* FindOptionEntry(const OptionMenu* menu, int index) {
    if (!menu || !menu->last || index < 1 || static_cast<uint32_t>(index) > menu->last->index)
        return nullptr;
    const size_t place = static_cast<size_t>(index - 1);
    const BlockPlace at = blockPlace(place);
    return &menu->entryBlocks[at.block][at.offset];
}

OptionEntry* OptionEntryAt(OptionMenu* menu, int index) {
    OptionEntry* e = FindOptionEntry(liveMenu(menu), index);
    if (!e) KitFatalError(kErrorOptionMenu, "Unable to find Option Menu Selection");
    return e;
}

int OptionEntryIndex(const OptionMenu* menu, const OptionEntry* entry) {
    if (!menu || !entry || entry->list != menu) return 0;
    return FindOptionEntry(menu, static_cast<int>(entry->index)) == entry
               ? static_cast<int>(entry->index)
               : 0;
}

void DropOptionMenu(OptionMenu*& menu) {
    liveMenu(menu);
    auto& menus = state().optionMenus;
    menus.erase(std::find(menus.begin(), menus.end(), menu));
    delete menu;
    menu = nullptr;
}

}  // namespace kit
