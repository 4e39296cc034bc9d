// Tools of the whole-program comparisons (bench/programs.sh), all on host
// paths:
//   programs_tool pair WORLD OUT EDITS
//       OUT/cur and OUT/new: copies of the database WORLD, with EDITS records
//       of the new one changed (the elevation, so that the key stays) spread
//       evenly over its files, and every file of the two with its own stamp
//       (current 26 Jan 2023, new 13 Jun 2024).
//   programs_tool scale WORLD OUT FACTOR
//       OUT: WORLD's records FACTOR times, each copy after the first under
//       new identifiers (the first character kept, so that a copy stays in
//       its letter file; the rest of the id and the state made unique).
//   programs_tool misplace WORLD OUT
//       OUT: WORLD with every record in the file of the next letter or digit
//       that WORLD has, so that a re-sort moves every one.
//   programs_tool navigate WORLD DIR
//       DIR: setup.ovl with WORLD as the data path, a Cessna 172S, and the
//       hand-off of the automatic route KBOS to KSFO by VORs.
// The runs are timed with dbmerge_world run (bench/dbmerge).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datafiles/AircraftFile.h"
#include "datafiles/HandoffFiles.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/NavaidRecord.h"
#include "datafiles/Settings.h"
#include "datafiles/UpperCase.h"
#include "dos/Stamp.h"

namespace {

namespace fs = std::filesystem;
using datafiles::NavaidRecord;

// The letter files of a directory by their character, in the order 0-9, A-Z.
std::map<char, std::vector<NavaidRecord>> readDatabase(const fs::path& dir) {
    std::map<char, std::vector<NavaidRecord>> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.size() != 5 || datafiles::upperCase(name.substr(1)) != ".IDX") continue;
        char c = datafiles::upperCase(name.substr(0, 1))[0];
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<NavaidRecord>& records = files[c];
        records.resize(fs::file_size(entry.path()) / sizeof(NavaidRecord));
        in.read(reinterpret_cast<char*>(records.data()),
                static_cast<std::streamsize>(records.size() * sizeof(NavaidRecord)));
    }
    return files;
}

void writeDatabase(const fs::path& dir, const std::map<char, std::vector<NavaidRecord>>& files,
                   const dos::Stamp* stamp = nullptr) {
    fs::create_directories(dir);
    for (const auto& [c, records] : files) {
        fs::path file = dir / (std::string(1, c) + ".IDX");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(records.data()),
                  static_cast<std::streamsize>(records.size() * sizeof(NavaidRecord)));
        out.close();
        if (stamp) dos::setFileStamp(file.string(), *stamp);
    }
}

dos::Stamp stampOn(int year, int month, int day) {
    return {static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day), 12 << 11};
}

int pair(const fs::path& world, const fs::path& out, long edits) {
    auto files = readDatabase(world);
    size_t total = 0;
    for (const auto& [c, records] : files) total += records.size();
    dos::Stamp old = stampOn(2023, 1, 26), next = stampOn(2024, 6, 13);
    writeDatabase(out / "cur", files, &old);
    size_t every = edits > 0 ? std::max<size_t>(1, total / static_cast<size_t>(edits)) : total + 1;
    size_t n = 0;
    long made = 0;
    for (auto& [c, records] : files)
        for (NavaidRecord& r : records)
            if (n++ % every == every / 2 && made < edits) {
                r.elevation =
                    std::to_string(std::atoi(std::string(r.elevation.view()).c_str()) + 1);
                ++made;
            }
    writeDatabase(out / "new", files, &next);
    std::printf("%ld\n", made);
    return 0;
}

int scale(const fs::path& world, const fs::path& out, int factor) {
    auto files = readDatabase(world);
    std::set<std::string> keys;
    auto keyOf = [](const NavaidRecord& r) {
        return datafiles::upperCase(r.id.view()) + "|" + datafiles::upperCase(r.state.view());
    };
    for (const auto& [c, records] : files)
        for (const NavaidRecord& r : records) keys.insert(keyOf(r));
    const char symbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    uint64_t counter = 0;
    for (auto& [c, records] : files) {
        size_t original = records.size();
        records.reserve(original * static_cast<size_t>(factor));
        for (int copy = 1; copy < factor; ++copy)
            for (size_t i = 0; i < original; ++i) {
                NavaidRecord r = records[i];
                if (r.id.length == 0) continue;
                // Two more id characters and two state characters from a
                // counter: 36^4 keys a first character, skipping taken ones.
                std::string id, state;
                do {
                    uint64_t v = counter++;
                    id = {r.id.chars[0], symbols[v % 36], symbols[v / 36 % 36]};
                    state = {symbols[v / 1296 % 36], symbols[v / 46656 % 36]};
                    r.id = id;
                    r.state = state;
                } while (!keys.insert(keyOf(r)).second);
                records.push_back(r);
            }
    }
    writeDatabase(out, files);
    return 0;
}

int misplace(const fs::path& world, const fs::path& out) {
    auto files = readDatabase(world);
    std::map<char, std::vector<NavaidRecord>> moved;
    std::vector<char> letters;
    for (const auto& [c, records] : files) letters.push_back(c);
    for (size_t i = 0; i < letters.size(); ++i)
        moved[letters[(i + 1) % letters.size()]] = std::move(files[letters[i]]);
    writeDatabase(out, moved);
    return 0;
}

NavaidRecord findAirport(const std::string& ident) {
    NavaidRecord found{};
    bool got = false;
    datafiles::scanLetter(ident[1], [&](char, uint32_t, const NavaidRecord& r) {
        if (!got && r.description.view() == ident && r.navaidType.view() == "A") {
            found = r;
            got = true;
        }
    });
    if (!got) {
        std::fprintf(stderr, "programs_tool: %s not in the database\n", ident.c_str());
        std::exit(1);
    }
    return found;
}

int navigateSetup(const fs::path& world, const fs::path& dir) {
    fs::create_directories(dir);
    fs::current_path(dir);
    datafiles::settingsRecord() = datafiles::defaultSettingsRecord();
    datafiles::settingsRecord().dataPath = fs::absolute(world).string() + "/";
    datafiles::saveSettings();
    datafiles::loadSettings();
    datafiles::AircraftRecord a{};
    a.nNumber = "N172DM";
    a.typeName = "CESSNA 172S";
    a.takeoffRate = "730";
    a.climbRate = "580";
    a.takeoffIas = "74";
    for (size_t j = 0; j < 14; ++j) a.cruiseIas[j] = "110";
    a.fuelStartup = "1";
    a.fuelTakeoff = "1";
    a.fuelCruise = "9";
    a.fuelCapacity = "53";
    a.speedsInKnots = 1;
    datafiles::addAircraft(a);
    datafiles::writePlanMode(datafiles::kAutomaticRoute, 1, 1);
    datafiles::startSelection(findAirport("KBOS"));
    datafiles::writeAutomaticDestination(findAirport("KSFO"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "pair" && argc == 5) return pair(argv[2], argv[3], std::atol(argv[4]));
    if (command == "scale" && argc == 5) return scale(argv[2], argv[3], std::atoi(argv[4]));
    if (command == "misplace" && argc == 4) return misplace(argv[2], argv[3]);
    if (command == "navigate" && argc == 4) return navigateSetup(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: %s pair WORLD OUT EDITS | scale WORLD OUT FACTOR | misplace WORLD OUT | "
                 "navigate WORLD DIR\n",
                 argv[0]);
    return 2;
}
