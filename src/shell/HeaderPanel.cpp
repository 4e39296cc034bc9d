#include "shell/HeaderPanel.h"

#include <algorithm>

#include "kit/Font.h"
#include "kit/FrameDataKeys.h"
#include "kit/Kit.h"
#include "shell/SelectionState.h"
#include "shell/ShellState.h"

namespace shell {

namespace {

// The panel's frame data is the selection list's state, which forgets the
// panel when the panel goes.
void headerGone(kit::Frame*, void* data) {
    static_cast<SelectionListState*>(data)->header = nullptr;
}

void writePrompt(kit::Frame* header, std::string_view prompt, uint8_t colour) {
    selectScreenFont();
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    const kit::Rect r = kit::FrameRect(header);
    const int w = kit::TextWidth(prompt);
    const int saved = kit::GetColour();
    kit::BeginFrameDrawing(header);
    kit::SetColour(colour);
    kit::SetTextJustify(kit::kJustifyLeft, kit::kJustifyTop);
    // Centred where the panel's prompts stand; a prompt wider than the
    // panel's right part keeps a few pixels from its left edge.
    const int x = std::max(maxX / 5 + maxX / 2 - w / 2 - r.x1, 4);
    kit::WriteText(x, kit::FontHeight() + maxY / 8 - r.y1, prompt);
    kit::EndFrameDrawing();
    kit::SetColour(saved);
}

}  // namespace

void openHeaderPanel(SelectionListState& state) {
    const ColourTable& c = colourTable();
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    const int saved = kit::GetColour();
    kit::SetBoxFaceColour(c.panelFaceColour);
    kit::SetColour(c.promptColour);
    kit::SetViewPort(kit::ScreenRect(), true);
    const kit::Rect r{maxX / 2, maxY / 8, maxX - maxX / 16, maxY - maxY / 16};
    kit::Frame* header = kit::OpenFrame(r.x1, r.y1, r.x2, r.y2);
    state.header = header;
    kit::AttachFrameData(header, kit::kHeaderPanelKey, &state, headerGone);
    kit::BeginFrameDrawing(header);
    kit::DrawShadowBox(0, 0, r.width() - 1, r.height() - 1);
    kit::EndFrameDrawing();
    kit::SetFrameMovable(header, false);
    writePrompt(header, "SELECT THE AIRPORT TO START FROM", c.promptColour);
    kit::SetColour(saved);
}

void detachHeaderPanel(SelectionListState& state) {
    if (state.header != nullptr) kit::RemoveFrameData(state.header, kit::kHeaderPanelKey);
    state.header = nullptr;
}

kit::Frame* headerPanel() {
    const SelectionListState* state = openSelectionState();
    return state != nullptr ? state->header : nullptr;
}

void writeHeaderPrompt(std::string_view prompt, uint8_t colour) {
    if (kit::Frame* header = headerPanel()) writePrompt(header, prompt, colour);
}

}  // namespace shell
