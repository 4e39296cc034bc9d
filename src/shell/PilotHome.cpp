#include "shell/PilotHome.h"

#include <cstring>

#include "datafiles/Settings.h"
#include "dos/HostFolders.h"
#include "dos/HostPath.h"

namespace shell {
namespace {

std::string failure(const char* what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

}  // namespace

std::string pilotHomeFolder() {
    std::string base = dos::userDataHome();
    return base.empty() ? std::string() : base + "/veltaris";
}

bool enterPilotHome(const std::string& folder, const std::string& demoFolder,
                    std::string& message) {
    int error = 0;
    if (!dos::makeFolders(folder, error)) {
        message = failure("cannot make the data folder", folder, error);
        return false;
    }
    if (!dos::changeDirectory(folder, error)) {
        message = failure("cannot enter the data folder", folder, error);
        return false;
    }
    if (dos::fileExists(datafiles::kSettingsFileName)) return true;
    if (!dos::copyMissingFiles(demoFolder, ".", error)) {
        message = failure("cannot copy the demo database into", folder, error);
        return false;
    }
    // The settings come last: a first start that was stopped is completed
    // by the next.
    datafiles::SetupRecord record = datafiles::defaultSettingsRecord();
    const std::string dataPath = folder + "\\";
    if (dataPath.size() <= decltype(record.dataPath)::kCapacity) record.dataPath.assign(dataPath);
    datafiles::settingsRecord() = record;
    datafiles::saveSettings();
    return true;
}

}  // namespace shell
