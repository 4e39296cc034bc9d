#include "datafiles/HandoffFiles.h"

#include <vector>

#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "dos/File.h"
#include "dos/OutputFile.h"
#include "dos/RuntimeError.h"

namespace datafiles {

void writePlanMode(uint16_t planMode, uint8_t aircraftNumber, uint8_t vorOnlyFlag) {
    PlanModeRecord r{};
    writeWord(r.planMode, planMode);
    r.aircraftNumber = aircraftNumber;
    r.vorOnlyFlag = vorOnlyFlag;
    dos::OutputFile out(kPlanModeFileName);
    if (!out.write(&r, sizeof r) || !out.commit()) out.stopWithRuntimeError();
}

void startSelection(const NavaidRecord& departure) {
    dos::OutputFile out(kSelectionFileName);
    if (!out.write(&departure, sizeof departure) || !out.commit()) out.stopWithRuntimeError();
}

void appendSelection(const NavaidRecord& destination) {
    dos::File f = dos::File::openOrCreate(kSelectionFileName);
    f.seek(uint64_t{recordCount(f)} * kNavaidRecordSize);
    f.write(&destination, sizeof destination);
    f.close();
}

void writeAutomaticDestination(const NavaidRecord& destination) {
    dos::File f = dos::File::open(kSelectionFileName);
    f.seek(kNavaidRecordSize);
    f.write(&destination, sizeof destination);
    f.close();
}

void writeAutomaticNavaid(const NavaidRecord& navaid) {
    std::vector<NavaidRecord> records;
    {
        dos::File f = dos::File::open(kSelectionFileName, dos::File::Mode::Read);
        records.resize(recordCount(f));
        if (records.size() < 2)
            dos::runtimeError(dos::kDiskReadError, "read past end of", kSelectionFileName);
        f.read(records.data(), records.size() * kNavaidRecordSize);
    }
    if (records.size() < 3) records.resize(3);
    records[2] = records[1];
    records[1] = navaid;
    dos::OutputFile out(kSelectionFileName);
    if (!out.write(records.data(), records.size() * kNavaidRecordSize) || !out.commit())
        out.stopWithRuntimeError();
}

void eraseRecalledRoute() {
    dos::eraseIfExists("route.dat");
}

}  // namespace datafiles
