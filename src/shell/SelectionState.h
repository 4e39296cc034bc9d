#pragma once
// What an open selection list holds, shared by its parts: the menu
// (SelectionList.cpp), the header panel (HeaderPanel.cpp), the prompts
// (SelectionPrompt.cpp) and the list windows (PlaceLists.cpp). For the
// selection list's own sources only; everyone else uses SelectionList.h.

#include <string_view>
#include <vector>

#include "shell/SelectionList.h"

namespace kit {
struct Frame;
}

namespace shell {

struct PlaceList;

// One open selection list. It lives on its menu's frame (frame data
// kSelectionListKey) and dies with it; the header panel and a list window
// that outlive it are told so first and keep no pointer to it.
struct SelectionListState {
    SelectionClient client;
    int level = 0;                             // its menu level
    SearchKind kind = SearchKind::Identifier;  // of the prompt opened last
    kit::Frame* header = nullptr;              // while the header panel is open
    PlaceList* placeList = nullptr;            // the list window, open or being filled
    // The place table of the last list window, kept for the next one: a
    // world database lists 39,000 places, and a table made anew for each
    // list would be mapped and faulted in anew each time.
    std::vector<RecordPlace> spareTable;
};

// The open selection list's state, or null when none is open.
SelectionListState* openSelectionState();
// The lookups connected at start-up (connectSelectionLookups).
const SelectionLookups& selectionLookups();

// The header panel, opened for the state (HeaderPanel.cpp); and the state's
// last word to it before the state goes.
void openHeaderPanel(SelectionListState& state);
void detachHeaderPanel(SelectionListState& state);
// The same for the state's list window (PlaceLists.cpp).
void detachPlaceList(SelectionListState& state);
// Opens the prompt of "ID", "NAME" or "STATE" (SelectionPrompt.cpp).
void openSearchPrompt(SelectionListState& state, SearchKind kind, std::string_view prompt,
                      int maxLength);

}  // namespace shell
