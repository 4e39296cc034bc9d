#pragma once
// The list windows of the selection list, which the lookups fill:
// "Which one?", a state, the whole database. Opening one puts it on top
// with its "CANCEL" and confines the pointer to it; the entries are added,
// and showPlaceList shows them with the first one chosen. The list takes
// the keys of a pick list (the moves, Enter to pick), and the state and
// whole-database lists type-to-find (ListWindow.h); its "CANCEL" or Esc
// removes it and gives the pointer back to the selection list. One is open
// at a time, and only while the selection list is: without it these do
// nothing.

#include <cstdint>
#include <string_view>

namespace shell {

// Where a record lies: its letter file and its position there (from 0).
struct RecordPlace {
    char letter = 0;
    uint32_t position = 0;
    friend bool operator==(const RecordPlace&, const RecordPlace&) = default;
};

enum class PlaceListKind { WhichOne, State, WholeDatabase };
void openPlaceList(PlaceListKind kind);
// An entry showing `text` for the record at `place`.
void addPlaceListEntry(std::string_view text, RecordPlace place);
void showPlaceList();
// Removes the open list window (nothing when none is open).
void removePlaceList();
bool placeListOpen();
// The number of entries of the open list window (0 when none is open).
uint32_t placeListSize();

}  // namespace shell
