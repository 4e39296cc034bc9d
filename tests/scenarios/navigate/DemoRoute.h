#pragma once
// The navigation program's screens on the demo database: Hanscom Field to
// Burlington, an automatic route over all navaids, handed over in the
// current directory (a test's temporary folder).

#include <filesystem>
#include <string>

#include "../../navigate/Fixture.h"

namespace fixture {

// A copy of the demo database in "db", the settings pointing there, and the
// hand-off of the route KBED-KBTV.
inline void handOverDemoRoute() {
    std::filesystem::create_directory("db");
    for (const auto& e : std::filesystem::directory_iterator(DEMO_DATABASE_DIR))
        std::filesystem::copy(e.path(), "db/" + e.path().filename().string());
    writeSettings("db\\");
    writeHandoff(datafiles::kAutomaticRoute, false,
                 {findPlace("KBED", true), findPlace("KBTV", true)});
}

// Whether a dump shows the text (as a quoted text of any element).
inline bool shows(const std::string& dump, const std::string& text) {
    return dump.find("\"" + text + "\"") != std::string::npos;
}

}  // namespace fixture
