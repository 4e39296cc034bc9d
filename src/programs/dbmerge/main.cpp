// DBMERGE: brings a newly supplied navaid database into the current one
// without losing the pilot's own changes. Takes no arguments but --help and --version;
// ends with status 0 however the merge ends (a run-time error ends with its
// own number, a usage error with 2), and says on standard output what it did.
// In the order it starts things: the command line, the text toolkit and its
// form, the start screen that asks for the two directories, the locks (an
// interrupted commit finished first), the merge with its screens, the
// summary.

#include <cstdio>
#include <optional>

#include "datafiles/DatabaseCommit.h"
#include "datafiles/DatabaseLock.h"
#include "dbmerge/Database.h"
#include "dbmerge/Merge.h"
#include "dbmerge/Screens.h"
#include "dbmerge/SummaryScreen.h"
#include "dos/Program.h"
#include "dos/RuntimeError.h"
#include "textkit/Form.h"
#include "textkit/Kit.h"

namespace {

constexpr const char* kUsage = "usage: dbmerge [--help | --version]\n";

constexpr const char* kHelp =
    "Brings a newly supplied VELTARIS database into the current one, record by\n"
    "record, keeping your own changes. It asks for the two directories; then,\n"
    "for every letter file (A.IDX to Z.IDX, then 0.IDX to 9.IDX) whose date and\n"
    "time differ between the two, every new record that differs from the current\n"
    "one of the same identifier and state is shown beside it, to update or leave\n"
    "as it is; new records are appended. At the end it says what it did.\n"
    "\n"
    "The screen is the terminal, or a window without one; VELTARIS_DISPLAY and\n"
    "VELTARIS_SCRIPT choose otherwise.\n"
    "\n"
    "Exit status: 0 when the merge ends (finished, aborted or quit), 2 on a usage\n"
    "error, otherwise the number of the run-time error reported.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace dbmerge;
    dos::ignoreFileSizeLimitSignal();
    if (std::optional<int> status = dos::helpOnlyCommandLine(argc, argv, "dbmerge", kUsage, kHelp))
        return *status;
    textkit::Kit& kit = textkit::Kit::start();
    textkit::Form form(kit);

    std::optional<TypedDirectories> typed = runStartScreen(kit, form);
    if (!typed) kit.end(0);

    MergeDirectories directories{databaseDirectory(typed->current),
                                 databaseDirectory(typed->incoming)};
    // The current database is written for the whole merge; the new one is
    // only read, but no commit may change it half-way through.
    datafiles::DatabaseLock writing(directories.current, datafiles::LockKind::Exclusive);
    // A re-sort or an import stopped in its commit is finished first.
    datafiles::completeInterruptedCommit(directories.current);
    datafiles::completeInterruptedCommit(directories.incoming);
    datafiles::DatabaseLock reading(directories.incoming, datafiles::LockKind::Shared);
    if (!holdsLetterFile(directories.current))
        endWithMessage(kit, "Current Airport Database (*.IDX) not found!");
    if (!holdsLetterFile(directories.incoming))
        endWithMessage(kit, "New Airport Database (*.IDX) not found!");

    ChangedLetters changed = detectChangedLetters(directories.current, directories.incoming);
    TextMergeScreens screens(kit, form);
    MergeSummary summary;
    MergeEnd end = mergeDatabases(directories, changed, screens, &summary);
    endWithSummary(kit, summary, end);
}
