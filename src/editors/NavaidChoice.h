#pragma once
// What the navaid menu does with the selection list: "EDIT A NAVAID" and
// "DELETE A NAVAID" open it, and the record chosen there is edited or, after
// the question, deleted. Either way the navaid menu stays open beneath.

#include "shell/SelectionList.h"

namespace editors {

// The selection list of the navaid menu (subMode kEdit or kDelete,
// already set by the menu entry).
void openNavaidSelectionList();

// The selection list's client: the record chosen for the edit or delete.
void navaidChosen(const shell::ChosenRecord& chosen);

// Removes the chosen record after "Delete ID  NAME, ST?" is answered YES:
// the record at its place when it is still there, else the first of its
// letter file with its id + name. True when a record was removed.
bool deleteChosenNavaid(const shell::ChosenRecord& chosen);

}  // namespace editors
