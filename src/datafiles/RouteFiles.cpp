#include "datafiles/RouteFiles.h"

#include "datafiles/HandoffFiles.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/DatabaseLock.h"
#include "datafiles/Settings.h"
#include "dos/File.h"
#include "dos/OutputFile.h"
#include "dos/HostPath.h"

namespace datafiles {
namespace {

std::vector<NavaidRecord> readRoute(uint32_t number) {
    dos::File f = dos::File::open(routeFileName(number), dos::File::Mode::Read);
    std::vector<NavaidRecord> records(recordCount(f));
    if (!records.empty()) f.read(records.data(), records.size() * kNavaidRecordSize);
    return records;
}

std::string fromCharacter(std::string_view text, size_t first) {
    return first < text.size() ? std::string(text.substr(first)) : std::string();
}

}  // namespace

std::string routeNumberText(uint32_t number) {
    std::string digits = std::to_string(number);
    if (number < 10) return "00" + digits;
    if (number < 100) return "0" + digits;
    return digits;
}

std::string routeFileName(uint32_t number) {
    return dataPath() + "Route." + routeNumberText(number);
}

bool routeExists(uint32_t number) {
    return number >= 1 && number <= kMaxRouteNumber && dos::fileExists(routeFileName(number));
}

RouteSummary readRouteSummary(uint32_t number) {
    std::vector<NavaidRecord> records = readRoute(number);
    RouteSummary s;
    if (records.empty()) return s;
    s.origin = fromCharacter(records.front().name.view(), 1);
    s.destination = fromCharacter(records.back().name.view(), 1);
    for (const NavaidRecord& r : records) {
        if (!r.name.empty() && r.name.view()[0] == '!') {
            s.via = fromCharacter(r.name.view(), 2);
            break;
        }
    }
    return s;
}

std::vector<std::string> readRoutePoints(uint32_t number) {
    std::vector<std::string> lines;
    for (const NavaidRecord& r : readRoute(number)) {
        std::string_view name = r.name.view();
        if (name.empty() || (name[0] != '*' && name[0] != '!')) continue;
        std::string line(r.id.view());
        line += "   ";
        line += fromCharacter(name, name[0] == '*' ? 1 : 2);
        line += ", ";
        line += r.state.view();
        lines.push_back(std::move(line));
    }
    return lines;
}

void copyRouteForRecall(uint32_t number) {
    std::vector<NavaidRecord> records = readRoute(number);
    dos::OutputFile out(kRecalledRouteFileName);
    if (!out.write(records.data(), records.size() * kNavaidRecordSize) || !out.commit())
        out.stopWithRuntimeError();
}

void deleteRoute(uint32_t number) {
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    dos::eraseFile(routeFileName(number));
    for (uint32_t k = number + 1; routeExists(k); ++k)
        dos::renameFile(routeFileName(k), routeFileName(k - 1));
}

}  // namespace datafiles
