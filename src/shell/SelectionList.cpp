#include "shell/SelectionList.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/Font.h"
#include "kit/Kit.h"
#include "shell/ListWindow.h"
#include "shell/PopupMenu.h"
#include "shell/ShellState.h"
#include "widgets/Dialog.h"
#include "widgets/PickList.h"
#include "widgets/PushButton.h"

namespace shell {

namespace {

using widgets::DialogEvent;

SelectionClient client;
SelectionLookups lookups;
SearchKind kind = SearchKind::Identifier;
// The menu level the selection list was opened at.
int menuLevel = 0;
// The prompt's answer (bound to its text field) and the text of a picked
// list entry (shared by every entry).
std::string answer;
std::string pickedText;

// Frame data keys: the header panel and the list window know when their
// frames go.
constexpr uint16_t kHeaderPanelKey = 0x5E11;
constexpr uint16_t kPlaceListKey = 0x5E12;

kit::Frame* header = nullptr;

void headerGone(kit::Frame*, void*) {
    header = nullptr;
}

void openHeaderPanel() {
    const ColourTable& c = colourTable();
    const int maxX = kit::ScreenMaxX(), maxY = kit::ScreenMaxY();
    const int saved = kit::GetColour();
    kit::SetBoxFaceColour(c.panelFaceColour);
    kit::SetColour(c.promptColour);
    kit::SetViewPort(kit::ScreenRect(), true);
    const kit::Rect r{maxX / 2, maxY / 8, maxX - maxX / 16, maxY - maxY / 16};
    header = kit::OpenFrame(r.x1, r.y1, r.x2, r.y2);
    kit::AttachFrameData(header, kHeaderPanelKey, nullptr, headerGone);
    kit::BeginFrameDrawing(header);
    kit::DrawShadowBox(0, 0, r.width() - 1, r.height() - 1);
    kit::EndFrameDrawing();
    kit::SetFrameMovable(header, false);
    writeHeaderPrompt("SELECT THE AIRPORT TO START FROM", c.promptColour);
    kit::SetColour(saved);
}

// ---- The menu ----------------------------------------------------------

void identifierEntry(PopupMenu*);

// The selection list's menu, when it is the one at its level.
PopupMenu* selectionMenu() {
    PopupMenu* menu = popupMenuAt(menuLevel);
    if (menu == nullptr || menu->EntryCount() == 0 || menu->Entry(0).action != identifierEntry)
        return nullptr;
    return menu;
}

void openPrompt(SearchKind searchKind, std::string_view prompt, int maxLength);

// An id holds three characters; the prompt takes the whole identifiers
// that dbimport keeps beside a cut one (an ICAO code, "US-0042").
constexpr int kIdentifierLength = 7;

void identifierEntry(PopupMenu*) {
    kit::FreeMouse();
    openPrompt(SearchKind::Identifier, "What is the ID?", kIdentifierLength);
}

void nameEntry(PopupMenu*) {
    kit::FreeMouse();
    openPrompt(SearchKind::Name, "What is the name?", 20);
}

void stateEntry(PopupMenu*) {
    openPrompt(SearchKind::State, "What is the State Abbreviation?", 2);
}

void databaseEntry(PopupMenu*) {
    if (lookups.listDatabase != nullptr) lookups.listDatabase();
}

void finishedEntry(PopupMenu*) {
    if (client.finished != nullptr) client.finished();
}

void cancelEntry(PopupMenu*) {
    removeSelectionList();
    ShellState& s = shellState();
    if (s.menuDepth > 0) --s.menuDepth;
    if (s.menuDepth == 0) {
        kit::FreeMouse();
        return;
    }
    const kit::Rect& r = s.menuRect[s.menuDepth];
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    kit::MoveMouse(r.x1 + 5, r.y1 + 5);
}

void selectionListEscaped(kit::Frame*, kit::ClickArea*) {
    cancelEntry(selectionMenu());
}

constexpr MenuEntry kEntries[] = {
    {"ID", identifierEntry},     {"NAME", nameEntry},         {"STATE", stateEntry},
    {"DATABASE", databaseEntry}, {"FINISHED", finishedEntry}, {"CANCEL", cancelEntry},
};

// ---- The prompts -------------------------------------------------------

// Between the field's box and "CANCEL" (whose face reaches 5 pixels above
// its caption).
constexpr int kCancelGap = 7;

class PromptDialog : public widgets::Dialog {
  public:
    PromptDialog(SearchKind searchKind, std::string_view prompt, int maxLength)
        : Dialog(0, 0, 100, 100), kind_(searchKind) {
        selectScreenFont();
        const int h = kit::FontHeight();
        // A field gives each character of its label and box the width of a
        // "w": the dialog is measured in that width so that the field fits
        // it in a proportional font too (a capital S is narrower).
        const int cell = kit::TextWidth("w");
        const int width = cell * (maxLength + 3) + cell * (static_cast<int>(prompt.size()) + 3);
        CentreWindow(width, 5 * h);
        // "CANCEL" stands 20 pixels above the bottom: in the small font 5h
        // leaves it no room under the field, and the box grows to make some.
        const int needed = 5 + h + 2 + kCancelGap + 20;
        if (ClientHeight() < needed) CentreWindow(width, 5 * h + needed - ClientHeight());
        answer.clear();
        KitWindow::SetFont(kit::FontForScreen());
        SetFont(kit::FontForScreen());
        SetFocusColour(0);
        SetLabelTextColour(0);
        SetInputTextColour(1);
        SetLineColour(0);
        AddTextField(1, 5, prompt, answer, static_cast<uint8_t>(maxLength));
        cancelNumber_ = AddCentredButton(ClientHeight() - 20, "CANCEL").number;
    }

    void Show() override {
        Dialog::Show();
        const kit::Rect r = WindowRect();
        kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    }

    void HandleEvent() override {
        if (Event() == DialogEvent::Escape) {
            pointerToSelectionList(false);
            Close();
            return;
        }
        if (Event() != DialogEvent::Click && Event() != DialogEvent::Enter) return;
        if (ActivatedNumber() == cancelNumber_) {
            pointerToSelectionList(true);
            Close();
            return;
        }
        // Enter in the field, or a click on it: the search. The field's
        // editing ends first, so that nothing redraws it over the windows
        // that the search opens.
        if (kit::EditedTextArea() != nullptr) kit::EndTextEditing();
        BeginClientDrawing();
        kit::FillSolidRect(0, 0, ClientWidth() - 1, ClientHeight() - 1, BackgroundColour());
        EndClientDrawing();
        const SearchKind searchKind = kind_;
        const std::string typed = answer;
        int found = 0;
        switch (searchKind) {
            case SearchKind::Identifier:
                if (lookups.findById != nullptr) found = lookups.findById(typed);
                break;
            case SearchKind::Name:
                if (lookups.findByName != nullptr) found = lookups.findByName(typed);
                break;
            case SearchKind::State:
                if (lookups.listState != nullptr) lookups.listState(typed);
                break;
        }
        Close();
        // From here on the dialog is gone: only the copies above are used.
        // Where the search opened "Which one?", the pilot's pick decides.
        if (searchKind != SearchKind::State && !placeListOpen()) {
            pointerToSelectionList(false);
            if (lookups.reportResult != nullptr) lookups.reportResult(found);
        }
    }

  private:
    SearchKind kind_;
    int16_t cancelNumber_ = 0;
};

void openPrompt(SearchKind searchKind, std::string_view prompt, int maxLength) {
    kind = searchKind;
    auto* dialog = new PromptDialog(searchKind, prompt, maxLength);
    dialog->Show();
}

// ---- The list windows --------------------------------------------------

// The places of the entries, from entry 1. One list window is open at a
// time, and its table keeps its room for the next: a world database lists
// 39,000 places, and a table made anew for each list would be mapped and
// faulted in anew each time.
std::vector<RecordPlace>& placeTable() {
    static std::vector<RecordPlace> places;
    return places;
}

struct PlaceListState {
    PlaceListKind kind = PlaceListKind::WhichOne;
    kit::Frame* frame = nullptr;
    widgets::OwnedPickList owned;
    widgets::PickList* list = nullptr;
    std::vector<RecordPlace>& places = placeTable();
};

PlaceListState* openList = nullptr;

// Where the state and whole-database lists stand in their windows.
constexpr int kListX = 10;

void placeListGone(kit::Frame*, void* data) {
    auto* state = static_cast<PlaceListState*>(data);
    if (openList == state) openList = nullptr;
    delete state;
}

void placePicked(kit::Frame* frame, kit::ClickArea*) {
    auto* state = static_cast<PlaceListState*>(kit::FindFrameData(frame, kPlaceListKey));
    if (state == nullptr || state->list == nullptr) return;
    const uint32_t index = widgets::PickSelected(state->list);
    if (index == 0 || index > state->places.size()) return;
    const RecordPlace place = state->places[index - 1];
    const std::string text = pickedText;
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

}  // namespace

void openSelectionList(const SelectionClient& c) {
    client = c;
    ShellState& s = shellState();
    if (s.activity == Activity::kNavigate) openHeaderPanel();
    s.step = PlanStep::kDeparture;

    selectScreenFont();
    const int h = kit::FontHeight();
    const kit::Rect& b1 = s.mainButtonRect[1];
    const kit::Rect& b2 = s.mainButtonRect[2];
    MenuLayout m;
    m.buttonWidth = kit::TextWidth("Airport to start From");
    m.sideMargin = m.buttonWidth / 8;
    m.menuLeft = (b2.x1 - b1.x1) - m.buttonWidth / 2;
    m.menuTop = (b1.y2 - b1.y1) / 2 + b1.y1 - (6 * (h / 2 + h)) / 2;
    PopupMenu* menu = openPopupMenu(kEntries, m);
    menuLevel = menu->Level();
    // Esc leaves the list as its "CANCEL" does.
    kit::DefineKeyClickArea(menu->GetFrame(), nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 1,
                            selectionListEscaped);
    kit::MoveMouse(m.menuLeft - m.sideMargin + 5, m.menuTop - h + 5);
}

const SelectionClient& selectionClient() {
    return client;
}

int selectionListLevel() {
    return selectionMenu() != nullptr ? menuLevel : 0;
}

void removeSelectionList() {
    if (header != nullptr) kit::DropFrame(header);
    if (PopupMenu* menu = selectionMenu()) removePopupMenu(menu);
}

kit::Frame* headerPanel() {
    return header;
}

void writeHeaderPrompt(std::string_view prompt, uint8_t colour) {
    if (header == nullptr) return;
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

void pointerToSelectionList(bool move) {
    const kit::Rect& r = shellState().menuRect[menuLevel];
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    if (move) kit::MoveMouse(r.x1 + 5, r.y1 + 5);
}

SearchKind searchKind() {
    return kind;
}

void connectSelectionLookups(const SelectionLookups& l) {
    lookups = l;
}

void openPlaceFrame(PlaceListState& state, const kit::Rect& r) {
    const uint8_t face = state.kind == PlaceListKind::WhichOne ? colourTable().buttonFaceColour
                                                               : colourTable().panelFaceColour;
    state.frame = openListWindow(r, face, placeListCancelled, placeListEscaped);
    kit::AttachFrameData(state.frame, kPlaceListKey, &state, placeListGone);
}

void openPlaceList(PlaceListKind k) {
    removePlaceList();
    auto* state = new PlaceListState;
    state->places.clear();
    state->kind = k;
    state->owned = createShellPickList();
    openList = state;
    // The state and database lists are open while the scan fills them;
    // "Which one?" opens when its entries are known, as wide as they need.
    if (k != PlaceListKind::WhichOne) openPlaceFrame(*state, placeListRect(k));
}

void addPlaceListEntry(std::string_view text, RecordPlace place) {
    if (openList == nullptr || !openList->owned) return;
    widgets::AddPickEntry(openList->owned.get(), text, placePicked, pickedText);
    openList->places.push_back(place);
}

void showPlaceList() {
    if (openList == nullptr || !openList->owned) return;
    PlaceListState& s = *openList;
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
    if (openList == nullptr) return;
    if (openList->frame == nullptr) {
        delete openList;  // "Which one?" not shown yet: no frame holds it
    } else if (kit::FrameIsOpen(openList->frame)) {
        kit::DropFrame(openList->frame);
    }
    openList = nullptr;
}

bool placeListOpen() {
    return openList != nullptr;
}

uint32_t placeListSize() {
    return openList != nullptr ? static_cast<uint32_t>(openList->places.size()) : 0;
}

}  // namespace shell
