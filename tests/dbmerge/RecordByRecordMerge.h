#pragma once
// The merge done the plain way, record by record from the files, as DBMERGE
// was first written and with the same rules as the indexed merge: for every
// new record the current letter files of the changed letters are opened in
// turn and read one record at a time, first for an identical record, then
// for the records with the same id, name and state, then for the others
// with the key, each time skipping the current records that a record of the
// new database is identical to. It is kept to check the indexed merge
// against (same files, same stamps, same compare screens in the same order)
// and as the yardstick of its speed.
//
// Like the indexed merge, it looks up every file that an update or append
// needs before it writes anything, takes part the digit files 0 to 9 after
// Z, and makes a changed digit file that only the new database has.
// A file's stamp is set when the letter of its character is done.

#include "dbmerge/Merge.h"

namespace dbmerge::reference {

// How often each way of placing a record was taken, so that a randomised
// test can show that it reached every one.
struct BranchCounts {
    long identical = 0;
    long shown = 0;
    long shownOthers = 0;   // a record with the key but another name or state
    long skippedTaken = 0;  // a current record identical to another new record
    long keptOwnVersion = 0;  // left as is beside a record of its own id, name and state
    long inPlace = 0;
    long movedToOtherFile = 0;
    long movedWithinFile = 0;  // e.g. id "abc" found in A.IDX: a.IDX is A.IDX
    long appendedToSearched = 0;
    long appendedElsewhere = 0;
    long digitFileMade = 0;
};

MergeEnd recordByRecordMerge(const MergeDirectories& directories, const ChangedLetters& changed,
                             MergeScreens& screens, BranchCounts* counts = nullptr);

}  // namespace dbmerge::reference
