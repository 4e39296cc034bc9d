#pragma once
// The merge of a new database into the current one. For every letter file
// A to Z, then every digit file 0 to 9 that the new database has, the
// "Comparing" box is shown; for every record of a changed file's new
// version, in file order, the current files of the changed letters (in the
// same order, each in file order) hold the records with the same key:
//  - one of them identical to the new record, byte for byte, places it:
//    nothing to do, nothing shown;
//  - otherwise they are shown beside the new record one after the other,
//    first those with the same id, name and state (in upper case), then the
//    others, each group in that search order; Update places the new record
//    in the place of the one shown (in place, or moved to the file of its
//    id's first character), Leave As Is goes on to the next, and Quit ends
//    the merge at once;
//  - a current record identical to a record of the new database (of a
//    changed file) is that record's counterpart and is offered to no other:
//    in an imported database many places share a key;
//  - a new record that nothing placed is appended to the current file of
//    its id's first character.
// A digit file that only the new database has is created in the current one.
// Every current file the merge writes gets the stamp of a new file, so that
// a second run over the same new database skips what this one changed; the
// stamp is set when the file's letter is done, so that a run stopped in a
// letter (Quit, a kill) leaves it to be compared again.
// Where every key is unique, this is the record-by-record merge as it was
// first written.
//
// The search runs on an index of the current database kept in memory and
// true as records are updated, moved and appended, with the files written
// as the merge goes: a run stopped between two records leaves every file
// whole and the records merged so far in place.

#include <string>

#include "datafiles/NavaidRecord.h"
#include "dbmerge/Database.h"

namespace dbmerge {

enum class CompareAnswer { Update, LeaveAsIs, Quit };

// What the merge shows and asks.
class MergeScreens {
  public:
    virtual ~MergeScreens() = default;
    virtual void showComparing(char letter) = 0;
    virtual CompareAnswer compareRecords(const datafiles::NavaidRecord& current,
                                         const datafiles::NavaidRecord& incoming) = 0;
    // Called between two new records: the place to stop on Ctrl+C.
    virtual void betweenRecords() {}
};

enum class MergeEnd { Finished, Quit };

struct MergeDirectories {
    std::string current;  // as made by databaseDirectory
    std::string incoming;
};

// What a merge did, for the lines DBMERGE prints when it ends.
struct MergeSummary {
    int filesCompared = 0;  // changed files whose new records were merged
    int filesSkipped = 0;   // files whose stamps agree
    long identical = 0;     // new records with an identical current record
    long updated = 0;
    long leftAsIs = 0;  // compare screens answered Leave As Is
    long appended = 0;
};

MergeEnd mergeDatabases(const MergeDirectories& directories, const ChangedLetters& changed,
                        MergeScreens& screens, MergeSummary* summary = nullptr);

std::string summaryText(const MergeSummary& summary, MergeEnd end);

}  // namespace dbmerge
