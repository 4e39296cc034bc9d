#pragma once
// The settings: the record of "setup.ovl" (current directory, never under a
// path) and the live copy that every other part of the programs reads.

#include <cstdint>
#include <optional>
#include <string>

#include "datafiles/SetupRecord.h"

namespace datafiles {

inline constexpr char kSettingsFileName[] = "setup.ovl";

// The working copy of the settings. Units are the low byte of the stored word.
struct LiveSettings {
    std::string pilotName = "Pilot Name";
    std::string mainPath;      // empty, or ending in a backslash
    std::string dataPath;      // put directly in front of every data file name
    uint8_t distanceUnit = 1;  // 1 nautical miles, 2 statute miles, 3 kilometres
    uint8_t fuelUnit = 1;      // 1 US gallons, 2 Imperial gallons, 3 litres
    uint8_t simulatorDataOnly = 0;
};

// The record as last read (or the defaults). The setup dialog edits it and
// then calls saveSettings.
SetupRecord& settingsRecord();
LiveSettings& liveSettings();

// Shorthands for the live settings the data layer and its callers use most.
inline const std::string& dataPath() {
    return liveSettings().dataPath;
}

// The record of a new settings file: reserved 1, empty paths, "Pilot Name",
// nautical miles, US gallons, all records offered.
SetupRecord defaultSettingsRecord();

// The shell's colour table is set whenever the settings are read; the data
// layer knows no screens, so the shell hands in the routine that does it.
using ColourTableHook = void (*)();
void setColourTableHook(ColourTableHook hook);

// Fills the record and the live settings from "setup.ovl" when it exists,
// else from the defaults (no file is written), then runs the colour hook.
// A file shorter than one record ends the program with a run-time error
// naming it; only the first 129 bytes of a longer file are read.
void loadSettings();

// What is wrong with "setup.ovl", as a sentence that says what to do, or
// nothing when it is missing or can be read as settings: shorter than one
// record, unreadable, or with paths that hold control characters.
// loadSettings ends with this as a run-time error; the navigation program
// says it as its own message.
std::optional<std::string> settingsFileProblem();

// Writes the record to "setup.ovl" as its only record. The new file is
// written beside the old one and renamed over it, so a full disk leaves the
// old settings in place.
void saveSettings();

// The 16-bit words of the record, little-endian.
uint16_t readWord(const uint8_t (&bytes)[2]);
void writeWord(uint8_t (&bytes)[2], uint16_t value);

}  // namespace datafiles
