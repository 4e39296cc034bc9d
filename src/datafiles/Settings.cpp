#include "datafiles/Settings.h"

#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/OutputFile.h"

namespace datafiles {
namespace {

SetupRecord gRecord = defaultSettingsRecord();
LiveSettings gLive;
ColourTableHook gColourHook = nullptr;

}  // namespace

SetupRecord& settingsRecord() {
    return gRecord;
}
LiveSettings& liveSettings() {
    return gLive;
}

uint16_t readWord(const uint8_t (&bytes)[2]) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void writeWord(uint8_t (&bytes)[2], uint16_t value) {
    bytes[0] = static_cast<uint8_t>(value & 0xFF);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

SetupRecord defaultSettingsRecord() {
    SetupRecord r{};
    r.reserved = 1;
    r.pilotName = "Pilot Name";
    writeWord(r.distanceUnit, 1);
    writeWord(r.fuelUnit, 1);
    r.simulatorDataOnly = 0;
    return r;
}

void setColourTableHook(ColourTableHook hook) {
    gColourHook = hook;
}

void loadSettings() {
    if (dos::fileExists(kSettingsFileName)) {
        dos::File f = dos::File::open(kSettingsFileName, dos::File::Mode::Read);
        f.read(&gRecord, sizeof gRecord);
        f.close();
        gLive.mainPath = gRecord.mainPath.str();
        gLive.dataPath = gRecord.dataPath.str();
        gLive.pilotName = gRecord.pilotName.str();
        gLive.distanceUnit = gRecord.distanceUnit[0];
        gLive.fuelUnit = gRecord.fuelUnit[0];
        gLive.simulatorDataOnly = gRecord.simulatorDataOnly;
    } else {
        gRecord = defaultSettingsRecord();
        gLive = LiveSettings{};
    }
    if (gColourHook) gColourHook();
}

void saveSettings() {
    // Over a link, the file it points to; a failure stops the program as
    // the other files of the shell do.
    dos::OutputFile out(kSettingsFileName);
    if (!out.write(&gRecord, sizeof gRecord) || !out.commit()) out.stopWithRuntimeError();
}

}  // namespace datafiles
