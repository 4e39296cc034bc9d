#pragma once
// The setup dialog (OPTIONS, "SETUP"): the pilot's name, the paths of the
// program and data files, the distance and fuel units and the simulator
// data switch. "OK" stores them in "setup.ovl" and makes them live at once;
// "CANCEL" and Esc leave the file and the live settings as they were. A
// click outside shows the dialog-active notice.

#include <string>

namespace setup {

void openSetupDialog();

// A path as it is stored: one that is not empty and does not end in "\\"
// or "/" gets a separator, "/" when it holds one ("/srv/charts/db" becomes
// "/srv/charts/db/"), else "\\" ("C:\\VEL" becomes "C:\\VEL\\").
std::string withTrailingSeparator(std::string path);

}  // namespace setup
