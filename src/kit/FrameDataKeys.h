#pragma once
// The keys of frame user data (AttachFrameData, FindFrameData), all in one
// place: a frame and its parents are searched by key, so two kinds of data
// must never share one. A new kind of data takes the next key of the list;
// a key that a screen's description gives keeps its value and stays below
// the toolkit's own block.

#include <cstdint>

namespace kit {

enum FrameDataKey : uint16_t {
    // Keys given by the screens' descriptions.
    kSavedRouteListKey = 5432,  // the saved route browser's pick list
    // The toolkit's and the layers' own, one after another.
    kAskYesNoAnswerKey = 0xA000,  // the answer of a YES/NO question
    kPickListKey,                 // a pick list on the frame it dies with
    kPickDropDownKey,             // the list of an opened drop-down
    kNavigateScreenKey,           // navigate's screen, on its frame
    kSelectionListKey,            // the selection list's state, on its menu
    kHeaderPanelKey,              // the header panel of route planning
    kPlaceListKey,                // a list window of the selection list
    kRouteBrowserKey,             // the open saved route browser, on the desktop
};

}  // namespace kit
