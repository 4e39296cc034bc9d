// Tools of the merge benchmark (bench/dbmerge/run.sh):
//   dbmerge_world make DIR RECORDS [MISPLACED_PER_MILLE]
//       writes DIR/cur and DIR/new: a world-size database and its next
//       cycle, every record with its own key, 5 % of them different in the
//       new one, all 26 letters with different stamps; a few per mille of
//       the current records can stand in another letter's file (after an
//       edit of their id). Prints the number of compare screens a merge
//       will show.
//   dbmerge_world indexed DIR | reference DIR
//       merges DIR/new into DIR/cur with the indexed merge or the
//       record-by-record one, answering Update on every compare screen;
//       prints the milliseconds, the screens shown and the peak memory.
//   dbmerge_world run PROGRAM...
//       runs a program and prints its milliseconds and peak memory.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RecordByRecordMerge.h"
#include "datafiles/NavaidRecord.h"
#include "dbmerge/Database.h"
#include "dbmerge/Merge.h"
#include "dos/Stamp.h"

namespace {

namespace fs = std::filesystem;
using datafiles::NavaidRecord;

dos::Stamp stampOn(int year, int month, int day) {
    return {static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day), 12 << 11};
}

int make(const fs::path& dir, uint32_t records, uint32_t misplacedPerMille) {
    std::mt19937 rng(20240601);
    // Rough weights of initial letters among airport and navaid identifiers.
    const double weights[26] = {6, 5, 5, 3, 4, 3, 3, 3, 2, 2, 9, 4, 5,
                                4, 3, 4, 1, 4, 6, 4, 2, 2, 2, 1, 2, 1};
    std::discrete_distribution<int> letter(std::begin(weights), std::end(weights));
    std::uniform_int_distribution<int> symbol(0, 35), pct(0, 99), perMille(0, 999), lat(0, 89),
        lon(0, 179), minute(0, 59), elev(0, 12000), state(0, 59), freq(0, 999);
    auto symbolChar = [&] {
        int s = symbol(rng);
        return static_cast<char>(s < 26 ? 'A' + s : '0' + s - 26);
    };
    std::set<std::string> keys;
    std::vector<std::vector<NavaidRecord>> current(26), incoming(26);
    uint32_t changed = 0;
    while (keys.size() < records) {
        int l = letter(rng);
        NavaidRecord r{};
        std::string id{static_cast<char>('A' + l), symbolChar(), symbolChar()};
        std::string st{static_cast<char>('A' + state(rng) % 26),
                       static_cast<char>('A' + state(rng) / 26 + 3 * (state(rng) % 7))};
        if (!keys.insert(id + st).second) continue;
        r.id = id;
        r.state = st;
        r.name = "PLACE " + std::to_string(keys.size());
        r.navaidType = pct(rng) < 60 ? "A" : "V";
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
        NavaidRecord next = r;
        if (pct(rng) < 5) {
            next.frequencies[datafiles::kTower] = "1" +
                                                  std::to_string(18000 + freq(rng)).substr(0, 2) +
                                                  "." + std::to_string(freq(rng) % 100);
            if (next.frequencies[datafiles::kTower].view() ==
                r.frequencies[datafiles::kTower].view())
                next.elevation = "99999";
            ++changed;
        }
        int file = perMille(rng) < static_cast<int>(misplacedPerMille) ? symbol(rng) % 26 : l;
        current[static_cast<size_t>(file)].push_back(r);
        incoming[static_cast<size_t>(l)].push_back(next);
    }
    for (const auto& [sub, files, stamp] : {std::tuple{"cur", &current, stampOn(2023, 1, 26)},
                                            std::tuple{"new", &incoming, stampOn(2024, 6, 13)}}) {
        fs::create_directories(dir / sub);
        for (int l = 0; l < 26; ++l) {
            fs::path file = dir / sub / (std::string(1, static_cast<char>('A' + l)) + ".IDX");
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            const auto& list = (*files)[static_cast<size_t>(l)];
            out.write(reinterpret_cast<const char*>(list.data()),
                      static_cast<std::streamsize>(list.size() * sizeof(NavaidRecord)));
            out.close();
            dos::setFileStamp(file.string(), stamp);
        }
    }
    std::printf("%u\n", changed);
    return 0;
}

class AlwaysUpdate : public dbmerge::MergeScreens {
  public:
    void showComparing(char) override {}
    dbmerge::CompareAnswer compareRecords(const NavaidRecord&, const NavaidRecord&) override {
        ++shown;
        return dbmerge::CompareAnswer::Update;
    }
    long shown = 0;
};

long peakKilobytes(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return usage.ru_maxrss;
}

int merge(const fs::path& dir, bool indexed) {
    dbmerge::MergeDirectories d{(dir / "cur").string() + "/", (dir / "new").string() + "/"};
    AlwaysUpdate screens;
    auto t0 = std::chrono::steady_clock::now();
    dbmerge::ChangedLetters changed = dbmerge::detectChangedLetters(d.current, d.incoming);
    if (indexed)
        dbmerge::mergeDatabases(d, changed, screens);
    else
        dbmerge::reference::recordByRecordMerge(d, changed, screens);
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0);
    std::printf("%.1f ms, %ld screens, %ld KB peak\n", ms.count(), screens.shown,
                peakKilobytes(RUSAGE_SELF));
    return 0;
}

int run(char** argv) {
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        // The program's own report (DBMERGE's summary) is not the timing line.
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execvp(argv[0], argv);
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0);
    std::printf("%.1f ms, %ld KB peak, status %d\n", ms.count(), usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "make" && argc >= 4)
        return make(argv[2], static_cast<uint32_t>(std::atoi(argv[3])),
                    argc > 4 ? static_cast<uint32_t>(std::atoi(argv[4])) : 0);
    if ((command == "indexed" || command == "reference") && argc == 3)
        return merge(argv[2], command == "indexed");
    if (command == "run" && argc > 2) return run(argv + 2);
    std::fprintf(stderr,
                 "usage: %s make DIR RECORDS [MISPLACED_PER_MILLE] | indexed DIR | "
                 "reference DIR | run PROGRAM...\n",
                 argv[0]);
    return 2;
}
