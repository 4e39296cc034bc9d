#pragma once
// "Aircraft.dat" beside the letter files (dataPath + name): a plain run of
// 346-byte records. A record's position, counted from 1, is its only
// identity. A missing file means no aircraft has been set up; deleting the
// last one removes the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/AircraftRecord.h"
#include "dos/File.h"

namespace datafiles {

// The shell keeps the chosen aircraft in a signed byte, and "Temp.dat" hands
// its number on in one byte: no more aircraft than this can be chosen.
constexpr uint32_t kMaxAircraft = 127;

// dataPath + "Aircraft.dat" (any case of the name on disk is found).
std::string aircraftFilePath();
bool aircraftFileExists();

// Whole records; 0 when the file is missing. A torn tail is ignored.
uint32_t aircraftCount();
uint32_t aircraftCount(const dos::File& file);

// Record n, 1 <= n <= count. Reading a record that is not there ends the
// program with a run-time error.
AircraftRecord readAircraft(uint32_t n);
AircraftRecord readAircraft(dos::File& file, uint32_t n);

// Writes the record after the last whole one (the file is created when
// missing) and returns its position.
uint32_t addAircraft(const AircraftRecord& record);

// Overwrites record n in place. The editor opens the file with
// openAircraftFile() when it reads the record and keeps it until it saves.
dos::File openAircraftFile();
void replaceAircraft(uint32_t n, const AircraftRecord& record);
void replaceAircraft(dos::File& file, uint32_t n, const AircraftRecord& record);

// Removes record n; the later ones move down one place. The shortened file
// is written beside the old one and renamed over it; when no record is left
// the file is erased.
void deleteAircraft(uint32_t n);

// How the aircraft menu lists a record: nNumber, two blanks, typeName.
std::string aircraftListText(const AircraftRecord& record);
// Every record's list text, in file order (empty when the file is missing).
std::vector<std::string> aircraftListTexts();
// The position of the first record whose list text equals the line without
// regard to case.
std::optional<uint32_t> findAircraftByListText(std::string_view line);

}  // namespace datafiles
