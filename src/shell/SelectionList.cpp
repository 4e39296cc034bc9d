#include "shell/SelectionList.h"

#include <memory>
#include <span>

#include "kit/Font.h"
#include "kit/FrameDataKeys.h"
#include "kit/Kit.h"
#include "shell/PopupMenu.h"
#include "shell/SelectionState.h"
#include "shell/ShellState.h"

namespace shell {

namespace {

// What selectionClient() gives while no selection list is open.
const SelectionClient kNoClient;

SelectionLookups& connectedLookups() {
    // The program's wiring, put in once at start-up as shellActions() is.
    static SelectionLookups lookups;
    return lookups;
}

// The selection list's menu. What the open selection list holds lives on
// the menu's frame (kSelectionListKey) and dies with it; the menu keeps a
// pointer to it meanwhile, so that every entry, and the lookups filling a
// list of 40,000 places, find it at once. Only this menu has the entries of
// kEntries.
class SelectionMenu : public PopupMenu {
  public:
    using PopupMenu::PopupMenu;
    SelectionListState* State() const { return state_; }
    void Keep(SelectionListState* state) { state_ = state; }

  private:
    SelectionListState* state_ = nullptr;
};

// The state goes with the menu's frame; the header panel and a list window
// still open are told first.
void selectionListGone(kit::Frame* frame, void* data) {
    auto* state = static_cast<SelectionListState*>(data);
    if (auto* menu = dynamic_cast<SelectionMenu*>(popupMenuOfFrame(frame))) menu->Keep(nullptr);
    detachPlaceList(*state);
    detachHeaderPanel(*state);
    delete state;
}

void identifierEntry(PopupMenu*);

// The selection list's menu at a level, if there is one there with its
// state (a menu whose frame was dropped under it, by a test's clean
// desktop, has neither frame nor state). Its first entry tells it: a lookup
// that fills a list asks for it at each of 40,000 places.
SelectionMenu* selectionMenuAt(int level) {
    PopupMenu* menu = popupMenuAt(level);
    if (menu == nullptr || menu->EntryCount() == 0 || menu->Entry(0).action != identifierEntry)
        return nullptr;
    auto* selection = static_cast<SelectionMenu*>(menu);
    return selection->GetFrame() != nullptr && selection->State() != nullptr ? selection : nullptr;
}

SelectionMenu* selectionMenu() {
    // Mostly it is the top menu.
    if (SelectionMenu* menu = selectionMenuAt(shellState().menuDepth)) return menu;
    for (int level = kMaxMenuDepth; level >= 1; --level)
        if (SelectionMenu* menu = selectionMenuAt(level)) return menu;
    return nullptr;
}

// ---- The entries ---------------------------------------------------------

// An id holds three characters; the prompt takes the whole identifiers
// that dbimport keeps beside a cut one (an ICAO code, "US-0042").
constexpr int kIdentifierLength = 7;

void openPrompt(SearchKind kind, std::string_view prompt, int maxLength) {
    if (SelectionListState* state = openSelectionState())
        openSearchPrompt(*state, kind, prompt, maxLength);
}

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
    if (selectionLookups().listDatabase != nullptr) selectionLookups().listDatabase();
}

void finishedEntry(PopupMenu*) {
    const SelectionClient& client = selectionClient();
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

}  // namespace

SelectionListState* openSelectionState() {
    SelectionMenu* menu = selectionMenu();
    return menu != nullptr ? menu->State() : nullptr;
}

const SelectionLookups& selectionLookups() {
    return connectedLookups();
}

void openSelectionList(const SelectionClient& c) {
    auto* state = new SelectionListState;
    state->client = c;
    ShellState& s = shellState();
    if (s.activity == Activity::kNavigate) openHeaderPanel(*state);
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
    auto* menu = static_cast<SelectionMenu*>(
        openPopupMenu(std::make_unique<SelectionMenu>(std::span(kEntries), m)));
    state->level = menu->Level();
    kit::AttachFrameData(menu->GetFrame(), kit::kSelectionListKey, state, selectionListGone);
    menu->Keep(state);
    // Esc leaves the list as its "CANCEL" does.
    kit::DefineKeyClickArea(menu->GetFrame(), nullptr, kit::MakeKeyCode(0, kit::kScanEsc), 1,
                            selectionListEscaped);
    kit::MoveMouse(m.menuLeft - m.sideMargin + 5, m.menuTop - h + 5);
}

const SelectionClient& selectionClient() {
    const SelectionListState* state = openSelectionState();
    return state != nullptr ? state->client : kNoClient;
}

int selectionListLevel() {
    const SelectionListState* state = openSelectionState();
    return state != nullptr ? state->level : 0;
}

void removeSelectionList() {
    SelectionMenu* menu = selectionMenu();
    if (menu == nullptr) return;
    if (kit::Frame* header = menu->State()->header) kit::DropFrame(header);
    removePopupMenu(menu);
}

void pointerToSelectionList(bool move) {
    const SelectionListState* state = openSelectionState();
    if (state == nullptr) return;
    const kit::Rect& r = shellState().menuRect[state->level];
    kit::SetMouseLimits(r.x1, r.y1, r.x2, r.y2);
    if (move) kit::MoveMouse(r.x1 + 5, r.y1 + 5);
}

SearchKind searchKind() {
    const SelectionListState* state = openSelectionState();
    return state != nullptr ? state->kind : SearchKind::Identifier;
}

void connectSelectionLookups(const SelectionLookups& l) {
    connectedLookups() = l;
}

}  // namespace shell
