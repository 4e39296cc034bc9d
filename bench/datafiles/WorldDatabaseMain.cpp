// make_world_db DIRECTORY [RECORDS [MISPLACED_PER_MILLE]]: writes a generated
// world-size database.

#include <cstdio>
#include <cstdlib>

#include "WorldDatabase.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_world_db DIRECTORY [RECORDS [MISPLACED_PER_MILLE]]\n");
        return 1;
    }
    uint32_t records = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 64000;
    uint32_t misplaced = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 30;
    bench::WorldDatabaseStats s = bench::writeWorldDatabase(argv[1], records, misplaced);
    std::printf("%llu records, %llu bytes\n", static_cast<unsigned long long>(s.records),
                static_cast<unsigned long long>(s.bytes));
    return 0;
}
