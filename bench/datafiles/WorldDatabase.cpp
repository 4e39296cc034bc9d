#include "WorldDatabase.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "datafiles/NavaidRecord.h"

namespace bench {

WorldDatabaseStats writeWorldDatabase(const std::string& directory, uint32_t records,
                                      uint32_t misplacedPerMille, uint32_t seed) {
    namespace fs = std::filesystem;
    fs::create_directories(directory);
    std::mt19937 rng(seed);
    // Rough weights of initial letters among airport and navaid identifiers.
    const double weights[26] = {6, 5, 5, 3, 4, 3, 3, 3, 2, 2, 9, 4, 5,
                                4, 3, 4, 1, 4, 6, 4, 2, 2, 2, 1, 2, 1};
    std::discrete_distribution<int> letter(std::begin(weights), std::end(weights));
    std::uniform_int_distribution<int> upper('A', 'Z'), digit('0', '9'), pct(0, 99),
        perMille(0, 999), lat(0, 89), lon(0, 179), minute(0, 59), elev(0, 12000);
    const char* states[] = {"CA", "TX", "NY", "WA", "FL", "ON", "BC", "NM", "AZ", "AK"};
    std::vector<std::vector<datafiles::NavaidRecord>> files(26);
    for (uint32_t i = 0; i < records; ++i) {
        int l = letter(rng);
        datafiles::NavaidRecord r{};
        std::string id(1, static_cast<char>('A' + l));
        id += static_cast<char>(upper(rng));
        if (pct(rng) < 80) id += static_cast<char>(pct(rng) < 90 ? upper(rng) : digit(rng));
        if (pct(rng) < 2) id[0] = static_cast<char>(id[0] + 32);  // typed in lower case
        r.id = id;
        r.name = "PLACE " + std::to_string(i);
        r.navaidType = pct(rng) < 60 ? "A" : "V";
        r.state = states[i % 10];
        r.description = "GENERATED";
        r.latDegrees = std::to_string(lat(rng));
        r.latMinutes = std::to_string(minute(rng));
        r.lonDegrees = std::to_string(lon(rng));
        r.lonMinutes = std::to_string(minute(rng));
        r.magVariation = "12E";
        r.elevation = std::to_string(elev(rng));
        r.runways[0] = "09/27 5000 ASPH";
        r.frequencies[datafiles::kTower] = "118.30";
        r.frequencies[datafiles::kAtis1] = "127.25";
        if (pct(rng) < 30) r.scenery = "FS SCENERY";
        r.comments = "GENERATED FOR THE BENCHMARKS";
        int file = perMille(rng) < static_cast<int>(misplacedPerMille) ? upper(rng) - 'A' : l;
        files[file].push_back(r);
    }
    WorldDatabaseStats stats;
    for (int l = 0; l < 26; ++l) {
        std::ofstream out(
            fs::path(directory) / (std::string(1, static_cast<char>('A' + l)) + ".IDX"),
            std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(files[l].data()),
                  static_cast<std::streamsize>(files[l].size() * sizeof(datafiles::NavaidRecord)));
        stats.records += files[l].size();
        stats.bytes += files[l].size() * sizeof(datafiles::NavaidRecord);
    }
    return stats;
}

}  // namespace bench
