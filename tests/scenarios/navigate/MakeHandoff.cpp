// Writes the hand-off files in the current directory as VELTARIS would for
// a route over a database, for the screenshots and for trying the program:
//   navigate_handoff DATA_DIR auto|vor|manual IDENT[:A]...
// (":A" an airport, else a navaid; "setup.ovl" gets DATA_DIR as its path).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../navigate/Fixture.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: navigate_handoff DATA_DIR auto|vor|manual IDENT[:A]...\n");
        return 2;
    }
    std::string mode = argv[2];
    fixture::writeSettings(std::string(argv[1]) + "/");
    std::vector<datafiles::NavaidRecord> points;
    for (int i = 3; i < argc; ++i) {
        std::string ident = argv[i];
        bool airport = ident.size() > 2 && ident.substr(ident.size() - 2) == ":A";
        if (airport) ident.resize(ident.size() - 2);
        points.push_back(fixture::findPlace(ident, airport));
        if (points.back().id.empty()) return 1;
    }
    fixture::writeHandoff(mode == "manual" ? datafiles::kManualRoute : datafiles::kAutomaticRoute,
                          mode == "vor", points);
    datafiles::eraseRecalledRoute();
    return 0;
}
