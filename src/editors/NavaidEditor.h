#pragma once
// The navaid record editor: every field of an airport or navaid record as a
// text field, in the main dialog or in its two sub-dialogs, "FREQUENCIES"
// (the fourteen frequencies and the six ILS lines) and "RUNWAYS". "OK"
// writes the record (after the last one of the letter file of its id when
// adding, over the edited one in its own file when editing); "CANCEL" and
// Esc leave the file as it was. The sub-dialogs edit the same strings, so
// what they change counts only when the editor is saved. A click outside
// shows the dialog-active notice.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "datafiles/CountedString.h"
#include "datafiles/NavaidRecord.h"
#include "shell/SelectionList.h"

namespace editors {

// The editing strings that the controls are bound to: forty texts that live
// for the whole run. Adding empties them, editing fills them from the record.
struct NavaidEditingStrings {
    using Text = datafiles::CountedString<255>;
    Text id, name, navaidType, state, description;
    Text latDegrees, latMinutes, lonDegrees, lonMinutes, magVariation, elevation;
    std::array<Text, datafiles::kRunwayLines> runways;
    std::array<Text, datafiles::kFrequencySlots> frequencies;
    std::array<Text, datafiles::kIlsLines> ilsLines;
    Text scenery, comment1, comment2;
};

NavaidEditingStrings& navaidEditingStrings();

// Filling the strings: all empty for a new record; from a record, its
// comments split into line 1 (characters 1 to 35, without the blanks that
// pad it) and line 2 (36 to 70).
void fillForAdding(NavaidEditingStrings& strings);
void fillFromRecord(NavaidEditingStrings& strings, const datafiles::NavaidRecord& record);
// The record the strings give, over `base` (whose bytes behind each text's
// length stay): every text cut to its field's capacity; comment line 1 cut
// to 35 and padded with blanks to 35, line 2 cut to 35, the two joined.
datafiles::NavaidRecord recordFromStrings(const NavaidEditingStrings& strings,
                                          const datafiles::NavaidRecord& base);

// "ADD A NAVAID": the editor on empty strings.
void openNavaidEditorForAdding();
// "EDIT A NAVAID": the record whose id + name equals the key (upper case)
// in its letter file. `place`, where the lookup found the record, names the
// file and, when its record still has the key, the record itself; without
// it the file is that of the key's first character and the record the
// first with the key. When no record has the key, "Navaid not found!" is
// shown and nothing changes.
void openNavaidEditorForEditing(std::string_view idAndNameKey,
                                std::optional<shell::RecordPlace> place = std::nullopt);

// The editor now open, if any: for tests and benchmarks, which close it as
// its "CANCEL" would.
bool navaidEditorOpen();
void abandonNavaidEditor();

}  // namespace editors
