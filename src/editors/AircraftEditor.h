#pragma once
// The aircraft editor: every field of an aircraft record as a text field or
// a radio button, and the "CRUISE IAS" dialog that shows the cruise table
// as breakpoints. "OK" writes the record (after the last one when adding,
// over the chosen one when editing); "CANCEL" and Esc leave the file as it
// was. A click outside shows the dialog-active notice.

#include <array>
#include <cstdint>

#include "datafiles/AircraftRecord.h"
#include "datafiles/CountedString.h"
#include "editors/CruiseTable.h"

namespace editors {

// The editing copies the editor's controls are bound to. They live for the
// whole run; each opening fills them anew.
struct AircraftEditingCopies {
    using Text = datafiles::CountedString<255>;
    Text nNumber, typeName, takeoffRate, climbRate, takeoffIas, descentIas;
    Text fuelStartup, fuelTakeoff, fuelCruise, fuelCapacity;
    Text forwardLimit, aftLimit, takeoffWeight, emptyWeight, aircraftMoment;
    std::array<Text, datafiles::kLoadingArms> arms;
    CruiseTexts cruiseIas;
    int16_t speedRadio = 1;    // 1 "KTS", 2 "MPH"
    int16_t armUnitRadio = 1;  // 1 "INCHES", 2 "MILLIMETERS"
    BreakpointTable breakpoints{};
};

AircraftEditingCopies& aircraftEditingCopies();

// Filling the copies: empty for a new aircraft; from a record (the table's
// breakpoints formed) for an edit.
void fillForAdding(AircraftEditingCopies& copies);
void fillFromRecord(AircraftEditingCopies& copies, const datafiles::AircraftRecord& record);
// The record the copies give, over `base` (whose bytes behind each text's
// length stay): each text cut to its field's capacity.
datafiles::AircraftRecord recordFromCopies(const AircraftEditingCopies& copies,
                                           const datafiles::AircraftRecord& base);

// Opened by the aircraft menu: on a new record, or on chosenAircraft.
void openAircraftEditorForAdding();
void openAircraftEditorForEditing();

// The editor now open, if any: for tests and benchmarks, which close it as
// its "CANCEL" would.
bool aircraftEditorOpen();
void abandonAircraftEditor();

}  // namespace editors
