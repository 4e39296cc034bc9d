#pragma once
// Navaid records for the shell's scenarios, and their letter files.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Scenario.h"
#include "datafiles/NavaidRecord.h"

namespace scenario {

inline datafiles::NavaidRecord navaid(const std::string& id, const std::string& name,
                                      const std::string& state, const std::string& type) {
    datafiles::NavaidRecord r{};
    r.id = id;
    r.name = name;
    r.state = state;
    r.navaidType = type;
    r.latDegrees = "42";
    r.latMinutes = "22";
    r.lonDegrees = "71";
    r.lonMinutes = "0";
    return r;
}

inline std::string bytesOf(const std::vector<datafiles::NavaidRecord>& records) {
    std::string out(records.size() * sizeof(datafiles::NavaidRecord), '\0');
    if (!records.empty()) std::memcpy(out.data(), records.data(), out.size());
    return out;
}

inline std::string bytesOf(const datafiles::NavaidRecord& record) {
    return bytesOf(std::vector<datafiles::NavaidRecord>{record});
}

inline void writeLetters(Session& run,
                         const std::map<std::string, std::vector<datafiles::NavaidRecord>>& files) {
    for (const auto& [name, records] : files) run.touch(name, bytesOf(records));
}

// A click on the middle of a text's first characters (a list row).
inline std::string clickOn(const Text& t) {
    return "click " + std::to_string(t.x + 5) + " " + std::to_string(t.y + 3) + "\n";
}

}  // namespace scenario
