// IDXSORT: run from the database directory; re-sorts its letter files.
// In the order it starts things: the command line, then the re-sort.

#include <cstdio>
#include <optional>

#include "dos/Program.h"
#include "dos/RuntimeError.h"
#include "idxsort/DatabaseResort.h"

namespace {

constexpr const char* kUsage = "usage: idxsort [--help | --version]\n";

// Status 2 has two meanings here, a usage error and a missing letter file, so a calling script
// can't tell them apart by the number alone.
constexpr const char* kHelp =
    "Run in the directory of a VELTARIS database, with no arguments: moves every\n"
    "record of the letter files A.IDX to Z.IDX and 0.IDX to 9.IDX into the file\n"
    "of its identifier's first character (a letter in upper case, or a digit),\n"
    "keeping the order of the files and of the records in each. A record whose\n"
    "identifier begins with neither stays where it is. Each file is named as it\n"
    "is read.\n"
    "\n"
    "The files are replaced together once all are written: a run that is\n"
    "stopped leaves the database as it was, or (once the replacement has begun)\n"
    "as the next program to open it completes it.\n"
    "\n"
    "Exit status: 0 when done, 2 on a usage error, otherwise the number of the\n"
    "run-time error reported (2 a letter file is missing, 101 a failed write).\n";

}  // namespace

int main(int argc, char** argv) {
    // Comes before any file is written: with the signal ignored, a write past the size limit fails
    // as an ordinary error instead of killing the process.
    dos::ignoreFileSizeLimitSignal();
    // The test is whether a status is present, not its value, so a status of 0 also ends the run
    // before any file is touched.
    if (std::optional<int> status = dos::helpOnlyCommandLine(argc, argv, "idxsort", kUsage, kHelp))
        return *status;
    // Nothing is returned to check, so status 0 follows whenever this call comes back.
    idxsort::resortDatabase(stdout);
    return 0;
}
