#include "shell/PlaceLists.h"

#include <string>
#include <utility>
#include <vector>

#include "kit/Font.h"
#include "kit/FrameDataKeys.h"
#include "kit/Kit.h"
#include "shell/ListWindow.h"
#include "shell/SelectionState.h"
#include "shell/ShellState.h"
#include "widgets/PickList.h"

namespace shell {

// A list window of the selection list. It lives on its frame (frame data
// kPlaceListKey) once that is open; "Which one?" opens its frame only when
// its entries are known, and until then its selection list holds it.
struct PlaceList {
    PlaceListKind kind = PlaceListKind::WhichOne;
    SelectionListState* owner = nullptr;  // null once the selection list has gone
    kit::Frame* frame = nullptr;
    widgets::OwnedPickList owned;
    widgets::PickList* list = nullptr;
    // The places of the entries, from entry 1.
    std::vector<RecordPlace> places;
    // The text of the picked entry (shared by every entry).
    std::string pickedText;
};

namespace {

// Where the state and whole-database lists stand in their windows.
constexpr int kListX = 10;

// The list goes; its place table goes back to its selection list for the
// next one.
void endPlaceList(PlaceList* list) {
    if (SelectionListState* owner = list->owner) {
        if (owner->placeList == list) owner->placeList = nullptr;
        owner->spareTable = std::move(list->places);
    }
    delete list;
}

void placeListGone(kit::Frame*, void* data) {
    endPlaceList(static_cast<PlaceList*>(data));
}

PlaceList* openList() {
    SelectionListState* state = openSelectionState();
    return state != nullptr ? state->placeList : nullptr;
}

void placePicked(kit::Frame* frame, kit::ClickArea*) {
    auto* state = static_cast<PlaceList*>(kit::FindFrameData(frame, kit::kPlaceListKey));
    if (state == nullptr || state->list == nullptr) return;
    const uint32_t index = widgets::PickSelected(state->list);
    if (index == 0 || index > state->places.size()) return;
    const RecordPlace place = state->places[index - 1];
    const std::string text = state->pickedText;
    const SelectionLookups& lookups = selectionLookups();
    if (lookups.takeListEntry != nullptr) lookups.takeListEntry(text, place);
}

void placeListEscaped(kit::Frame* frame, kit::ClickArea*) {
    kit::DropFrame(frame);
    pointerToSelectionList(true);
}

void placeListCancelled(kit::Frame* frame, kit::ClickArea* area) {
    if (kit::TrackButtonPress(frame, area)) placeListEscaped(frame, area);
}

// The state and whole-database lists' windows ("Which one?" is as wide as
// its entries need: headedListRect).
kit::Rect placeListRect(PlaceListKind k) {
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    if (k == PlaceListKind::State) return {maxX / 4, maxY / 8, 3 * (maxX / 4), 7 * (maxY / 8)};
    return {maxX / 4, maxY / 8, maxX - maxX / 4, maxY - maxY / 8};
}

void openPlaceFrame(PlaceList& state, const kit::Rect& r) {
    const uint8_t face = state.kind == PlaceListKind::WhichOne ? colourTable().buttonFaceColour
                                                               : colourTable().panelFaceColour;
    state.frame = openListWindow(r, face, placeListCancelled, placeListEscaped);
    kit::AttachFrameData(state.frame, kit::kPlaceListKey, &state, placeListGone);
}

}  // namespace

void detachPlaceList(SelectionListState& owner) {
    PlaceList* list = owner.placeList;
    owner.placeList = nullptr;
    if (list == nullptr) return;
    list->owner = nullptr;
    if (list->frame == nullptr) delete list;  // "Which one?" not shown yet: no frame holds it
}

void openPlaceList(PlaceListKind k) {
    removePlaceList();
    SelectionListState* owner = openSelectionState();
    if (owner == nullptr) return;
    auto* state = new PlaceList;
    state->kind = k;
    state->owner = owner;
    state->places = std::move(owner->spareTable);
    state->places.clear();
    state->owned = createShellPickList();
    owner->placeList = state;
    // The state and database lists are open while the scan fills them;
    // "Which one?" opens when its entries are known, as wide as they need.
    if (k != PlaceListKind::WhichOne) openPlaceFrame(*state, placeListRect(k));
}

void addPlaceListEntry(std::string_view text, RecordPlace place) {
    PlaceList* state = openList();
    if (state == nullptr || !state->owned) return;
    widgets::AddPickEntry(state->owned.get(), text, placePicked, state->pickedText);
    state->places.push_back(place);
}

void showPlaceList() {
    PlaceList* state = openList();
    if (state == nullptr || !state->owned) return;
    PlaceList& s = *state;
    if (s.kind == PlaceListKind::WhichOne) {
        openPlaceFrame(s, headedListRect(s.owned.get()));
        s.list = showHeadedList(s.frame, "Which one?", std::move(s.owned));
        return;
    }
    selectScreenFont();
    // The list takes seven tenths of the window's height, counted in its own
    // rows (a row is taller than the font, and counting in font heights
    // would run the list over its "CANCEL").
    const int pitch = kit::OptionRowPitch(kit::FontForScreen());
    const kit::Rect r = kit::FrameRect(s.frame);
    const int H = r.height() - 1;
    // 30 small s wide, or as wide as the window leaves room for: the list
    // texts of a world database reach 207 pixels in the large font, more
    // than 30 small s, and a measure of each of 39,000 texts would cost
    // more than the list.
    widgets::SetPickWidth(s.owned.get(), listTextWidthToFill(s.owned.get(), r.width() - 1, kListX,
                                                             kListX, 30 * kit::TextWidth("s")));
    const int first = s.places.empty() ? 0 : 1;
    s.list = widgets::AttachPickList(s.frame, std::move(s.owned));
    widgets::ShowPickList(s.frame, kListX, 5, first,
                          static_cast<int>(H / static_cast<double>(pitch) * 0.7), s.list);
    widgets::DefinePickListKeys(s.frame, s.list);
    defineTypeToFind(s.frame, s.list);
}

void removePlaceList() {
    SelectionListState* owner = openSelectionState();
    PlaceList* state = owner != nullptr ? owner->placeList : nullptr;
    if (state == nullptr) return;
    if (state->frame == nullptr) {
        endPlaceList(state);  // "Which one?" not shown yet: no frame holds it
    } else if (kit::FrameIsOpen(state->frame)) {
        kit::DropFrame(state->frame);
    }
    owner->placeList = nullptr;
}

bool placeListOpen() {
    return openList() != nullptr;
}

uint32_t placeListSize() {
    const PlaceList* state = openList();
    return state != nullptr ? static_cast<uint32_t>(state->places.size()) : 0;
}

}  // namespace shell
