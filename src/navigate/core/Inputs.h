#pragma once
// What the navigation program is handed: "setup.ovl" and the hand-off files
// in the current directory ("Temp.dat", then "Route.DAT" for a recalled
// route or else "Select.dat"), and "Aircraft.dat" under the data path. Each
// one that is missing or malformed is told in a sentence for the pilot, and
// nothing is read past it.

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/AircraftRecord.h"
#include "datafiles/NavaidRecord.h"

namespace navigate {

struct Inputs {
    uint16_t planMode = 0;  // 1 automatic (and a recall), 2 manual
    uint8_t aircraftNumber = 0;
    bool vorOnly = false;
    bool recalled = false;  // "Route.DAT" was there: its points as they were saved
    std::vector<datafiles::NavaidRecord> points;
    datafiles::AircraftRecord aircraft{};
};

struct InputsResult {
    bool ok = false;
    std::string message;  // what is wrong, when not ok
};

// Reads the settings (into the live settings) and then the rest.
InputsResult readInputs(Inputs& inputs);

}  // namespace navigate
