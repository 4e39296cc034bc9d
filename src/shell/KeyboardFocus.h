#pragma once
// The keyboard on the main screen and in the pop-up menus. Nothing is drawn
// until the first key, so a pilot with the mouse sees the screens as they
// always were; from then a focus marks one button, starting on NAVIGATE (in
// a menu on its first entry), and that first key already acts on it:
//  - main screen: Left and Right along a row, Up and Down between the two
//    rows, Right and Down from OPTIONS to EXIT, Tab and Shift+Tab through
//    the six and EXIT; the focus stays on a button while its menu is open
//    and after it closes;
//  - a menu: Up and Down (Tab and Shift+Tab too) between its entries, Esc
//    presses its closing entry; a menu opened once the keyboard is in use
//    shows the focus on its first entry at once;
//  - both: Enter or Space presses the focused button, shown pressed while
//    the key is held, whatever the pointer does.

namespace kit {
struct Frame;
struct ClickArea;
}  // namespace kit

namespace shell {

class PopupMenu;

// The keys of the main screen on the frame of main button `index` (1 to 6,
// 7 for EXIT): they work whichever of those frames is on top.
void bindMainScreenKeys(kit::Frame* frame, kit::ClickArea* button, int index);
// The keys of a menu, once its entries are drawn.
void bindMenuKeys(PopupMenu& menu);
// Whether a key has reached the main screen or a menu in this run.
bool keyboardInUse();
// The main button (1 to 6, 7 EXIT) that has the focus; 0 before the first key.
int mainScreenFocus();

}  // namespace shell
