#pragma once
// The selection list: the pop-up menu through which the pilot names a record
// of the database, "ID", "NAME", "STATE", "DATABASE", "FINISHED" and
// "CANCEL" (the navaid menu's has no "FINISHED"), with the header panel of
// route planning beside it, the one-line prompts of the first three entries
// and the three list windows: "Which one?", a state, the whole database.
//
// The shell draws and removes these. The searches behind them are the
// lookups', connected once at start-up (connectSelectionLookups); what
// becomes of a chosen record is the business of whoever opened the list
// (the route planner, the navaid menu), told through its SelectionClient:
//
//   shell::openSelectionList({continuePlanning, finishRoute});
//
// Every accepted record reaches client.recordChosen with `step` already
// moved on; a search that fails, a refused leg and "Not an Airport." never
// reach it, and the list stays open at the same step.
//
// Its parts: the header panel (HeaderPanel.h), the prompts
// (SelectionPrompt.cpp) and the list windows (PlaceLists.h). What an open
// selection list holds lives on its menu's frame and dies with it
// (SelectionState.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "datafiles/NavaidRecord.h"
#include "shell/HeaderPanel.h"
#include "shell/PlaceLists.h"

namespace shell {

// A record accepted by a search or a pick.
struct ChosenRecord {
    datafiles::NavaidRecord record{};
    RecordPlace place;
    // The current point text: the list text, with two blanks after the id
    // when the record came through a prompt and three when from a list.
    std::string pointText;
};

struct SelectionClient {
    // A record was accepted. The selection list is still open (and the
    // header panel, in route planning): the client removes them when its
    // task is done (removeSelectionList).
    void (*recordChosen)(const ChosenRecord& chosen) = nullptr;
    // "FINISHED" was pressed; the client decides whether it is allowed now.
    // Null: the entry does nothing.
    void (*finished)() = nullptr;
};

// Opens the selection list at the next menu level with step := kDeparture. In
// route planning (kNavigate) the header panel comes first, with the prompt
// "SELECT THE AIRPORT TO START FROM". The pointer goes into the menu's
// top-left corner and keeps to the menu. Esc on the menu is its "CANCEL".
void openSelectionList(const SelectionClient& client);
const SelectionClient& selectionClient();

// The menu level of the open selection list, 0 when none is open.
int selectionListLevel();
// Removes the selection list's menu window and the header panel, those of
// them still on the screen. menuDepth and the pointer are the caller's.
void removeSelectionList();

// The pointer back to the selection list after a prompt or a list window:
// moved 5 pixels inside its menu rectangle's top-left corner (when `move`)
// and confined to that rectangle.
void pointerToSelectionList(bool move);

// Which prompt is open: 1 name, 2 identifier, 3 state.
enum class SearchKind : int16_t { Name = 1, Identifier = 2, State = 3 };
SearchKind searchKind();

// The lookups behind the entries, put in by the planning module.
struct SelectionLookups {
    // The searches of the prompts; the first two give the number of
    // matches. Where one has opened "Which one?" (two or more matches, or
    // a match that only a pick may take), no result is reported.
    int (*findById)(std::string_view id) = nullptr;
    int (*findByName)(std::string_view name) = nullptr;
    void (*listState)(std::string_view state) = nullptr;
    // "DATABASE".
    void (*listDatabase)() = nullptr;
    // After an identifier or name search with fewer than two matches: the
    // result box, then the client's recordChosen when the record is taken.
    void (*reportResult)(int found) = nullptr;
    // An entry of a list window was picked.
    void (*takeListEntry)(const std::string& listText, RecordPlace place) = nullptr;
};
void connectSelectionLookups(const SelectionLookups& lookups);

}  // namespace shell
