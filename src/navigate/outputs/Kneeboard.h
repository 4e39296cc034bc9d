#pragma once
// The navigation log and the radio card as a PDF for the kneeboard: pages
// of 5.5 x 8.5 inches, one leg a line in a large type with room to write
// the actual times, drawn with cairo. Each section draws on a
// KneeboardPage (KneeboardPage.h), which breaks the pages; the file is
// written through the output rule of dos/OutputFile.h, and a PDF that
// cannot be finished leaves what stood at the name as it was.

#include <string>
#include <string_view>

#include "datafiles/AircraftRecord.h"
#include "navigate/core/NavLog.h"
#include "navigate/core/WeightBalance.h"
#include "navigate/outputs/RadioCard.h"

namespace navigate {

struct KneeboardResult {
    bool ok = false;
    int pages = 0;
    std::string message;
};

struct KneeboardUnits {
    int distanceUnit = 1;
    int fuelUnit = 1;
    bool knots = true;
};

KneeboardResult writeKneeboard(std::string_view fileName, const Route& route, const NavLog& log,
                               const datafiles::AircraftRecord& aircraft,
                               const KneeboardUnits& units, const Balance* balance = nullptr);

}  // namespace navigate
