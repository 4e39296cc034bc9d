#pragma once
// The pilot's own data folder, for a VELTARIS started from a desktop, which
// has no directory of its own: ${XDG_DATA_HOME:-~/.local/share}/veltaris.

#include <string>

namespace shell {

// The folder, or empty when no home can be told.
std::string pilotHomeFolder();

// Makes `folder` ready and makes it the current directory. As long as it
// holds no "setup.ovl" (its first use, or a first use that was stopped),
// the files of `demoFolder` that it lacks are copied in and then a
// "setup.ovl" is written whose data path is the folder (empty, the current
// directory, when the path is longer than the settings hold); once it has
// one, nothing there is touched. False with a message for the pilot.
bool enterPilotHome(const std::string& folder, const std::string& demoFolder, std::string& message);

}  // namespace shell
