#pragma once
// What the route scenarios share: a stand-in navigation program that records
// what VELTARIS handed it, saved route files, and the records of the
// hand-off files read back.

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NavaidFixtures.h"
#include "Scenario.h"
#include "datafiles/HandoffFiles.h"
#include "datafiles/NavaidRecord.h"
#include "datafiles/RouteFiles.h"

namespace scenario {

namespace fs = std::filesystem;

inline std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<datafiles::NavaidRecord> recordsOf(const std::string& bytes) {
    std::vector<datafiles::NavaidRecord> out(bytes.size() / sizeof(datafiles::NavaidRecord));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof out[0]);
    return out;
}

inline std::vector<std::string> idsOf(const std::vector<datafiles::NavaidRecord>& records) {
    std::vector<std::string> out;
    for (const datafiles::NavaidRecord& r : records) out.push_back(r.id.str());
    return out;
}

// "Temp.dat" as the navigation program reads it.
struct PlanMode {
    int mode = -1, aircraft = -1, vorOnly = -1;
    friend bool operator==(const PlanMode&, const PlanMode&) = default;
};
inline PlanMode planModeOf(const std::string& bytes) {
    if (bytes.size() != sizeof(datafiles::PlanModeRecord)) return {};
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    return {b[0] | b[1] << 8, b[2], b[3]};
}

// A navigation program written by the test, in the directory VELTARIS runs
// in, where "Navigate.exe" is looked for first (before the real one beside
// VELTARIS): each start records, in a directory of its own, the hand-off
// files it was given, its current directory, and whether a "route.dat" (any
// case) was there when it started.
class StandInNavigator {
  public:
    explicit StandInNavigator(const Session& run) : bin_(run.dir()), log_(run.dir() / "starts") {
        fs::create_directories(bin_);
        fs::create_directories(log_);
        const fs::path program = bin_ / "navigate";
        std::ofstream(program) << "#!/bin/sh\n"
                                  "log='"
                               << log_.string()
                               << "'\n"
                                  "d=\"$log/$(ls \"$log\" | wc -l)\"\n"
                                  "mkdir \"$d\"\n"
                                  "pwd > \"$d/cwd\"\n"
                                  "ls | grep -ix route.dat > \"$d/route-dat\"\n"
                                  "for f in Temp.dat Select.dat Route.DAT; do\n"
                                  "  [ -e \"$f\" ] && cp \"$f\" \"$d/\"\n"
                                  "done\n"
                                  "exit 0\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    // PATH for the run: the stand-in first.
    std::string pathSetting() const {
        const char* path = std::getenv("PATH");
        return "PATH=" + bin_.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
    }
    int starts() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(log_), fs::directory_iterator()));
    }
    // What start i (from 0) was given: "" when the file was not there.
    std::string file(int i, const std::string& name) const {
        return fileText(log_ / std::to_string(i) / name);
    }
    bool handed(int i, const std::string& name) const {
        return fs::exists(log_ / std::to_string(i) / name);
    }
    std::string directory(int i) const {
        std::string d = file(i, "cwd");
        while (!d.empty() && std::isspace(static_cast<unsigned char>(d.back()))) d.pop_back();
        return d;
    }
    bool routeDatPresent(int i) const { return !file(i, "route-dat").empty(); }

  private:
    fs::path bin_;
    fs::path log_;
};

// A saved route file: the records in route order, with their markers.
inline std::string routeFile(int number) {
    return "Route." + datafiles::routeNumberText(static_cast<uint32_t>(number));
}
inline void writeRoute(Session& run, int number,
                       const std::vector<datafiles::NavaidRecord>& points) {
    run.touch(routeFile(number), bytesOf(points));
}

// One aircraft: NAVIGATE asks "Will you be flying ...?"
inline const std::string kToRouteMenu = "click \"NAVIGATE\"\nclick \"YES\"\n";

// A point found through the "ID" prompt, its "FOUND" box waited out.
inline std::string byId(const std::string& id) {
    return "click \"ID\"\ntype \"" + id + "\"\nkey Enter\nwait 2000\n";
}

inline const scenario::Frame* frameWithText(const Dump& d, const std::string& text) {
    for (const scenario::Frame& f : d.frames)
        for (const scenario::Text& t : f.texts)
            if (t.text == text) return &f;
    return nullptr;
}

inline const scenario::Frame* frameWithButton(const Dump& d, const std::string& caption) {
    for (const scenario::Frame& f : d.frames)
        for (const scenario::Button& b : f.buttons)
            if (b.caption == caption) return &f;
    return nullptr;
}

inline std::vector<std::string> textsOf(const scenario::Frame& f) {
    std::vector<std::string> out;
    for (const scenario::Text& t : f.texts) out.push_back(t.text);
    return out;
}

inline std::array<int, 2> mouseAt(const Dump& d) {
    for (const std::string& line : d.lines) {
        if (line.rfind("mouse ", 0) != 0) continue;
        std::array<int, 2> at{};
        std::sscanf(line.c_str(), "mouse %d %d", &at[0], &at[1]);
        return at;
    }
    return {};
}

}  // namespace scenario
