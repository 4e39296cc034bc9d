#include "launcher/ProgramNotFound.h"

#include "dos/HostPath.h"
#include "kit/Kit.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellState.h"

namespace launcher {
namespace {

constexpr uint32_t kNotFoundMs = 4000;

}  // namespace

NotFoundLines programNotFoundLines(std::string_view program) {
    std::string what(program);
    if (dos::equalsIgnoreCase(program, "Navigate.exe"))
        what = "The navigation program (" + what + ")";
    else if (dos::equalsIgnoreCase(program, "DbMerge.EXE"))
        what = "DBMERGE (" + what + ")";
    return {what + " was not found", "beside VELTARIS or on PATH."};
}

void showProgramNotFound(std::string_view program) {
    kit::SavedDrawingState keep;
    NotFoundLines lines = programNotFoundLines(program);
    kit::Frame* box = shell::openMessageBox("SS" + lines.first + "SS", lines.first, lines.second);
    kit::SetBoxFaceColour(shell::colourTable().panelFaceColour);
    kit::Delay(kNotFoundMs);
    kit::DropFrame(box);
}

}  // namespace launcher
