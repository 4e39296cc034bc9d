#pragma once
// The list windows of the shell (the aircraft chooser, "Which one?", a
// state, the whole database): a fixed frame on top with a shadowed box,
// a pick list on it, and a "CANCEL" button centred at its bottom. The
// pointer is confined to the window while it is open.

#include <cstdint>
#include <string_view>

#include "kit/ClickArea.h"
#include "kit/Geometry.h"
#include "widgets/PickList.h"

namespace kit {
struct Frame;
}

namespace shell {

// Opens the window on the screen rectangle: the pointer confined to it, the
// box in that face colour, and "CANCEL" (whose action is `cancel`) from
// (W div 2 - w("SSCANCELSS") div 2, H - 2h) to (w("SSCANCELSS") div 2 +
// W div 2, H - h div 2), W and H the window's size. The box face colour is
// the menu face colour afterwards. Esc runs `escape`, when one is given.
kit::Frame* openListWindow(const kit::Rect& r, uint8_t face, kit::ClickAction cancel,
                           kit::ClickAction escape = nullptr);

// A new pick list in the font for the screen height.
widgets::OwnedPickList createShellPickList();

// The text width at which a list box, drawn from x in a window W wide, ends
// `gap` pixels inside the window (its margins and scroll bar around the
// text), and at least `least`.
int listTextWidthToFill(const widgets::PickList* list, int W, int x, int gap, int least);

// Shows the list in the short form of a choice among a few: the heading in
// the prompt colour centred at y = 2h, the list 30 x w("S") wide with 5
// rows at y = 4h, x = W div 2 - (34 x w("S")) div 2, its first entry
// chosen, so that Enter takes it. A list whose widest entry needs more room
// is made wider, and moved left as far as the window needs, so that no
// entry loses its end; a window too low for 5 rows above its "CANCEL" (CGA)
// gets as many as fit there. The list lives as long as the frame, and
// takes the keys of a pick list (the moves, and Enter to pick).
widgets::PickList* showHeadedList(kit::Frame* frame, std::string_view heading,
                                  widgets::OwnedPickList list);

// The window of a headed list (the aircraft chooser, "Which one?"):
// (MaxX div 4, MaxY div 3) to (MaxX - MaxX div 4, MaxY - MaxY div 3), made
// taller, alike above and below, where the least list does not fit between
// the heading and "CANCEL" (CGA), and wider, alike left and right up to the
// screen's edges, where the entries of `list` (when given) need it.
kit::Rect headedListRect(const widgets::PickList* list = nullptr);
// The text width of a headed list: 30 x w("S"), or its widest entry.
int headedListTextWidth(const widgets::PickList* list);

// The top of a list window's "CANCEL", in the window's coordinates, H the
// window's height less one.
int cancelTop(int H);

// The characters that type-to-find takes.
inline constexpr std::string_view kTypeToFindCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Type-to-find on a long list: a letter or digit typed moves the choice to
// the first entry that starts with what has been typed (upper and lower
// case alike), keys less than a second apart adding up to one text
// ("BOS"); a text that no entry starts with leaves the choice where it is.
void defineTypeToFind(kit::Frame* frame, widgets::PickList* list);

}  // namespace shell
