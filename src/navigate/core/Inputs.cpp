#include "navigate/core/Inputs.h"

#include "datafiles/AircraftFile.h"
#include "datafiles/HandoffFiles.h"
#include "datafiles/Settings.h"
#include "datafiles/SetupRecord.h"
#include "datafiles/TextNumber.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/Stamp.h"

namespace navigate {
namespace {

InputsResult fail(std::string message) {
    return {false, std::move(message)};
}

std::string bytes(uint64_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// A file of whole points: none missing, none torn.
InputsResult readPoints(const char* name, std::vector<datafiles::NavaidRecord>& points) {
    dos::File f = dos::File::open(name, dos::File::Mode::Read);
    uint64_t size = f.size();
    if (size % datafiles::kNavaidRecordSize != 0)
        return fail(std::string(name) + " is damaged: " + bytes(size) +
                    " is not a whole number of points of 517 bytes.");
    points.resize(size / datafiles::kNavaidRecordSize);
    if (points.size() < 2)
        return fail(std::string(name) + " holds " + (points.empty() ? "no point" : "one point") +
                    ": a route needs a departure and a destination.");
    f.read(points.data(), size);
    // A position that no place has (latitude 200 degrees, 75 minutes) would
    // be flown as a route of nonsense figures: it is refused, naming it.
    for (size_t i = 0; i < points.size(); ++i) {
        const datafiles::NavaidRecord& r = points[i];
        const long latDeg = datafiles::textToInt16(r.latDegrees.view());
        const long latMin = datafiles::textToInt16(r.latMinutes.view());
        const long lonDeg =
            datafiles::textToInt16(datafiles::withoutFirstBlank(r.lonDegrees.view()));
        const long lonMin = datafiles::textToInt16(r.lonMinutes.view());
        std::string what;
        if (latDeg < 0 || latDeg > 90 || (latDeg == 90 && latMin > 0))
            what = "latitude " + std::to_string(latDeg) + " degrees " + std::to_string(latMin) +
                   " minutes";
        else if (lonDeg < 0 || lonDeg > 180 || (lonDeg == 180 && lonMin > 0))
            what = "longitude " + std::to_string(lonDeg) + " degrees " +
                   std::to_string(lonMin) + " minutes";
        else if (latMin < 0 || latMin >= 60)
            what = "latitude minutes of " + std::to_string(latMin);
        else if (lonMin < 0 || lonMin >= 60)
            what = "longitude minutes of " + std::to_string(lonMin);
        if (!what.empty())
            return fail(std::string(name) + " is damaged: point " + std::to_string(i + 1) + " (" +
                        std::string(r.id.view()) + ") has " + what +
                        ", which no place has. Correct the record in VELTARIS (NAVAIDS) and "
                        "plan the route again.");
    }
    return {true, {}};
}

}  // namespace

InputsResult readInputs(Inputs& in) {
    if (std::optional<std::string> problem = datafiles::settingsFileProblem())
        return fail(*problem);
    datafiles::loadSettings();

    if (!dos::fileExists(datafiles::kPlanModeFileName))
        return fail(
            "Temp.dat was not found in this directory: start the navigation from "
            "VELTARIS (NAVIGATE, or RECALL of a saved route).");
    datafiles::PlanModeRecord mode{};
    {
        dos::File f = dos::File::open(datafiles::kPlanModeFileName, dos::File::Mode::Read);
        if (f.size() != sizeof mode)
            return fail("Temp.dat is damaged: " + bytes(f.size()) + ", where the plan takes 4.");
        f.read(&mode, sizeof mode);
    }
    in.planMode = datafiles::readWord(mode.planMode);
    if (in.planMode != datafiles::kAutomaticRoute && in.planMode != datafiles::kManualRoute)
        return fail("Temp.dat is damaged: plan mode " + std::to_string(in.planMode) +
                    " is neither 1 (automatic) nor 2 (manual).");
    in.aircraftNumber = mode.aircraftNumber;
    in.vorOnly = mode.vorOnlyFlag == 1;

    // VELTARIS leaves a recalled route in place after a route planned in the
    // same run and ended with FINISHED: a manual route is never a recall,
    // and of an automatic one the file written last is the route to fly.
    in.recalled = in.planMode == datafiles::kAutomaticRoute &&
                  dos::fileExists(datafiles::kRecalledRouteFileName) &&
                  !(dos::fileExists(datafiles::kSelectionFileName) &&
                    dos::writtenBefore(datafiles::kRecalledRouteFileName,
                                       datafiles::kSelectionFileName));
    const char* pointsName =
        in.recalled ? datafiles::kRecalledRouteFileName : datafiles::kSelectionFileName;
    if (!in.recalled && !dos::fileExists(pointsName))
        return fail(
            "Select.dat was not found in this directory: plan the route in VELTARIS "
            "first.");
    if (InputsResult r = readPoints(pointsName, in.points); !r.ok) return r;

    if (!datafiles::aircraftFileExists())
        return fail("Aircraft.dat was not found" +
                    (datafiles::dataPath().empty() ? std::string(" in this directory")
                                                   : " under " + datafiles::dataPath()) +
                    ": set up an aircraft in VELTARIS (AIRCRAFT).");
    uint32_t count = datafiles::aircraftCount();
    if (in.aircraftNumber < 1 || in.aircraftNumber > count)
        return fail("Aircraft " + std::to_string(in.aircraftNumber) +
                    " was chosen, but Aircraft.dat holds " + std::to_string(count) +
                    (count == 1 ? " aircraft" : " aircraft") + ": choose the aircraft again.");
    in.aircraft = datafiles::readAircraft(in.aircraftNumber);
    return {true, {}};
}

}  // namespace navigate
