#include "datafiles/AircraftFile.h"

#include "datafiles/DatabaseLock.h"
#include "datafiles/Settings.h"
#include "datafiles/UpperCase.h"
#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace datafiles {
namespace {

std::vector<AircraftRecord> readAll(dos::File& file) {
    std::vector<AircraftRecord> records(aircraftCount(file));
    file.seek(0);
    if (!records.empty()) file.read(records.data(), records.size() * kAircraftRecordSize);
    return records;
}

}  // namespace

std::string aircraftFilePath() {
    return dataPath() + "Aircraft.dat";
}

bool aircraftFileExists() {
    return dos::fileExists(aircraftFilePath());
}

uint32_t aircraftCount(const dos::File& file) {
    return static_cast<uint32_t>(file.size() / kAircraftRecordSize);
}

uint32_t aircraftCount() {
    if (!aircraftFileExists()) return 0;
    return aircraftCount(dos::File::open(aircraftFilePath(), dos::File::Mode::Read));
}

AircraftRecord readAircraft(dos::File& file, uint32_t n) {
    if (n < 1 || n > aircraftCount(file))
        dos::runtimeError(dos::kDiskReadError, "read beyond the records of", file.name());
    AircraftRecord record;
    file.seek(uint64_t{n - 1} * kAircraftRecordSize);
    file.read(&record, sizeof record);
    return record;
}

AircraftRecord readAircraft(uint32_t n) {
    dos::File file = dos::File::open(aircraftFilePath(), dos::File::Mode::Read);
    return readAircraft(file, n);
}

uint32_t addAircraft(const AircraftRecord& record) {
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    dos::File file = dos::File::openOrCreate(aircraftFilePath());
    uint32_t count = aircraftCount(file);
    file.seek(uint64_t{count} * kAircraftRecordSize);
    file.write(&record, sizeof record);
    file.close();
    return count + 1;
}

dos::File openAircraftFile() {
    return dos::File::open(aircraftFilePath());
}

void replaceAircraft(dos::File& file, uint32_t n, const AircraftRecord& record) {
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    if (n < 1 || n > aircraftCount(file))
        dos::runtimeError(dos::kDiskWriteError, "write beyond the records of", file.name());
    file.seek(uint64_t{n - 1} * kAircraftRecordSize);
    file.write(&record, sizeof record);
}

void replaceAircraft(uint32_t n, const AircraftRecord& record) {
    dos::File file = openAircraftFile();
    replaceAircraft(file, n, record);
    file.close();
}

void deleteAircraft(uint32_t n) {
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    std::string name = aircraftFilePath();
    dos::File file = dos::File::open(name, dos::File::Mode::Read);
    std::vector<AircraftRecord> records = readAll(file);
    file.close();
    if (n < 1 || n > records.size())
        dos::runtimeError(dos::kDiskReadError, "read beyond the records of", name);
    records.erase(records.begin() + (n - 1));
    if (records.empty()) {
        dos::eraseFile(name);
        return;
    }
    dos::ReplacementFile out(name);
    out.file().write(records.data(), records.size() * kAircraftRecordSize);
    out.commit();
}

std::string aircraftListText(const AircraftRecord& record) {
    std::string text(record.nNumber.view());
    text += "  ";
    text += record.typeName.view();
    return text;
}

std::vector<std::string> aircraftListTexts() {
    std::vector<std::string> lines;
    if (!aircraftFileExists()) return lines;
    dos::File file = dos::File::open(aircraftFilePath(), dos::File::Mode::Read);
    for (const AircraftRecord& r : readAll(file)) lines.push_back(aircraftListText(r));
    return lines;
}

std::optional<uint32_t> findAircraftByListText(std::string_view line) {
    std::string wanted = upperCase(line);
    std::vector<std::string> lines = aircraftListTexts();
    for (size_t i = 0; i < lines.size(); ++i)
        if (upperCase(lines[i]) == wanted) return static_cast<uint32_t>(i + 1);
    return std::nullopt;
}

}  // namespace datafiles
