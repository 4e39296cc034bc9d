// scanAll over a world-size database against reading the same bytes raw, both
// from the page cache. Compare the two bytes_per_second figures.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "WorldDatabase.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"

namespace {

const std::string& database() {
    static std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "veltaris-bench-scan").string();
        std::filesystem::remove_all(d);
        bench::writeWorldDatabase(d);
        return d;
    }();
    return dir;
}

uint64_t databaseBytes() {
    uint64_t total = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        total += std::filesystem::file_size(database() + "/" + std::string(1, c) + ".IDX");
    return total;
}

void rawRead(benchmark::State& state) {
    std::vector<char> buffer(128 * 1024);
    uint64_t bytes = databaseBytes();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (char c = 'A'; c <= 'Z'; ++c) {
            std::string path = database() + "/" + std::string(1, c) + ".IDX";
            int fd = ::open(path.c_str(), O_RDONLY);
            for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) sum += buffer[0];
            ::close(fd);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(rawRead)->Unit(benchmark::kMillisecond);

void scanAll(benchmark::State& state) {
    datafiles::liveSettings().dataPath = database() + "/";
    uint64_t bytes = databaseBytes();
    for (auto _ : state) {
        uint64_t seen = 0;
        datafiles::scanAll([&](char, uint32_t, const datafiles::NavaidRecord& r) {
            seen += r.id.length;  // a lookup looks at every record
        });
        benchmark::DoNotOptimize(seen);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(scanAll)->Unit(benchmark::kMillisecond);

// A name lookup as the planner runs it: every record compared in upper case.
void scanAllByName(benchmark::State& state) {
    datafiles::liveSettings().dataPath = database() + "/";
    uint64_t bytes = databaseBytes();
    for (auto _ : state) {
        uint64_t found = 0;
        datafiles::scanAll([&](char, uint32_t, const datafiles::NavaidRecord& r) {
            if (r.name.view() == "PLACE 4711") ++found;
        });
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(scanAllByName)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
