#pragma once
// The merge of a new database into the current one. For every letter A to
// Z the "Comparing" box is shown; for every record of a changed letter's new
// file, in file order, the current files of the changed letters are searched
// in alphabetical order, each in file order, for records with the same key:
//  - an identical record places the new one: nothing to do;
//  - a different one is shown beside the new record; Update places the new
//    record (in place, or moved to the file of its id's first character),
//    Leave As Is goes on with the next record of that key, and Quit ends
//    the merge at once;
//  - a new record that nothing placed is appended to the current file of
//    its id's first character.
// Every current file the merge writes gets the stamp of a new file, so that
// a second run over the same new database skips what this one changed.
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

MergeEnd mergeDatabases(const MergeDirectories& directories, const ChangedLetters& changed,
                        MergeScreens& screens);

}  // namespace dbmerge
