#pragma once
// A small world for the navigation program's tests: places made by hand,
// the settings, one aircraft and the hand-off files, in a scratch directory.

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../dbimport/ProgramRun.h"
#include "../dos/TempDir.h"
#include "datafiles/AircraftFile.h"
#include "datafiles/HandoffFiles.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/PositionNote.h"
#include "datafiles/Settings.h"
#include "navigate/core/RoutePoint.h"

namespace fixture {

// A place at signed degrees, with the note of the hemispheres as an import
// writes it (`note` false: an old record, north and west).
inline datafiles::NavaidRecord place(const char* id, const char* name, const char* type, double lat,
                                     double lon, const char* elevation = "0",
                                     const char* frequency = "", const char* description = "",
                                     bool note = true) {
    datafiles::NavaidRecord r{};
    r.id = id;
    r.name = name;
    r.navaidType = type;
    r.state = "--";
    r.description = description;
    auto dm = [](double v, datafiles::CountedString<3>& d, datafiles::CountedString<2>& m) {
        long all = std::lround(std::fabs(v) * 60);
        d = std::to_string(all / 60);
        m = std::to_string(all % 60);
    };
    dm(lat, r.latDegrees, r.latMinutes);
    dm(lon, r.lonDegrees, r.lonMinutes);
    r.elevation = elevation;
    if (*frequency) {
        char t = type[0];
        r.frequencies[t == 'N' ? datafiles::kNdb : datafiles::kVor] = frequency;
    }
    if (note) r.comments = datafiles::positionNoteText(lat, lon);
    return r;
}

// setup.ovl with the data path and units.
inline void writeSettings(const std::string& dataPath = "", uint16_t distanceUnit = 1,
                          uint16_t fuelUnit = 1) {
    datafiles::settingsRecord() = datafiles::defaultSettingsRecord();
    datafiles::SetupRecord& s = datafiles::settingsRecord();
    s.dataPath = dataPath;
    datafiles::writeWord(s.distanceUnit, distanceUnit);
    datafiles::writeWord(s.fuelUnit, fuelUnit);
    datafiles::saveSettings();
    datafiles::loadSettings();
}

// A Cessna 172S from its handbook: 110 KIAS cruise low down, 9 GPH, 53 gal.
inline datafiles::AircraftRecord cessna172() {
    datafiles::AircraftRecord a{};
    a.nNumber = "N172DM";
    a.typeName = "CESSNA 172S";
    a.takeoffRate = "730";
    a.climbRate = "580";
    a.takeoffIas = "74";
    const char* ias[] = {"113", "113", "112", "111", "110", "110", "109",
                         "108", "105", "101", "97",  "93",  "88",  "84"};
    for (size_t j = 0; j < 14; ++j) a.cruiseIas[j] = ias[j];
    a.fuelStartup = "1";
    a.fuelTakeoff = "1";
    a.fuelCruise = "9";
    a.fuelCapacity = "53";
    a.speedsInKnots = 1;
    return a;
}

inline void writeDatabase(const std::vector<datafiles::NavaidRecord>& records) {
    for (const auto& r : records) datafiles::appendRecord(r);
}

// Temp.dat and Select.dat for the points, as VELTARIS writes them.
inline void writeHandoff(uint16_t mode, bool vorOnly,
                         const std::vector<datafiles::NavaidRecord>& points) {
    datafiles::writePlanMode(mode, 1, vorOnly ? 1 : 0);
    datafiles::startSelection(points.at(0));
    for (size_t i = 1; i < points.size(); ++i) datafiles::appendSelection(points[i]);
}

// The record of a whole identifier ("KBOS" an airport, "BOS" a navaid) in
// the database of the data path.
inline datafiles::NavaidRecord findPlace(const std::string& ident, bool airport) {
    datafiles::NavaidRecord found{};
    bool got = false;
    char letter = ident.size() == 4 ? ident[1] : ident[0];
    datafiles::scanLetter(letter, [&](char, uint32_t, const datafiles::NavaidRecord& r) {
        if (got || navigate::wholeIdentifier(r) != ident) return;
        if ((navigate::kindOfType(r.navaidType.view()) == navigate::PointKind::Airport) != airport)
            return;
        found = r;
        got = true;
    });
    if (!got) ADD_FAILURE() << ident << " is not in the database";
    return found;
}

using ::ProgramRun;
using ::slurp;
inline std::string quote(const std::string& s) { return shellQuote(s); }

// The built program in the current directory, headless, with no script.
inline ProgramRun runNavigate(const std::vector<std::string>& args, const std::string& env = "") {
    return runProgram(NAVIGATE_PROGRAM, args, "VELTARIS_DISPLAY=headless " + env);
}

}  // namespace fixture
