#include "datafiles/Settings.h"

#include <cstring>

#include "datafiles/DatabaseLock.h"
#include "dos/CheckedFile.h"
#include "dos/RuntimeError.h"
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

namespace {

constexpr const char* kStartAfresh =
    "remove it (or move it away) and start the program again to begin from the default "
    "settings, then set them in SETUP";

bool holdsControlCharacters(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
    return false;
}

}  // namespace

std::optional<std::string> settingsFileProblem() {
    if (!dos::fileExists(kSettingsFileName)) return std::nullopt;
    dos::CheckedFile f = dos::CheckedFile::openForReading(kSettingsFileName);
    if (!f.isOpen())
        return std::string("setup.ovl cannot be read (") + std::strerror(f.error()) +
               "): give it read permission, or " + kStartAfresh + ".";
    SetupRecord r{};
    if (!f.read(&r, sizeof r)) {
        dos::File sized = dos::File::open(kSettingsFileName, dos::File::Mode::Read);
        const uint64_t size = sized.size();
        return "setup.ovl is damaged: " + std::to_string(size) +
               (size == 1 ? " byte" : " bytes") + ", where the settings take " +
               std::to_string(sizeof r) + ". Open SETUP in VELTARIS and save it again, or " +
               kStartAfresh + ".";
    }
    if (holdsControlCharacters(r.dataPath.view()) || holdsControlCharacters(r.mainPath.view()))
        return std::string(
                   "setup.ovl is damaged: its paths hold characters that no path has. ") +
               "Open SETUP in VELTARIS and save it again, or " + kStartAfresh + ".";
    return std::nullopt;
}

void loadSettings() {
    if (std::optional<std::string> problem = settingsFileProblem())
        dos::runtimeError(dos::kDiskReadError, "read", kSettingsFileName, *problem);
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
    // The settings stand in the current directory, which may hold the
    // database too: the save is a write there like any other. Over a link,
    // the file it points to; a failure stops the program as the other files
    // of the shell do.
    DatabaseLock lock("", LockKind::Exclusive);
    dos::OutputFile out(kSettingsFileName);
    if (!out.write(&gRecord, sizeof gRecord) || !out.commit()) out.stopWithRuntimeError();
}

}  // namespace datafiles
