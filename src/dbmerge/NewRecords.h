#pragma once
// Whether a record is identical to one of the new files of the changed
// letters. Built at the first question (a merge whose new records all find
// an identical one never asks): the new records by their key, as in the
// current database, so that a question compares the bytes of the few new
// records of its key only. The new files are seen through mappings of
// them, read where the page cache holds them.

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "dbmerge/Database.h"
#include "dbmerge/KeyIndex.h"
#include "dbmerge/Merge.h"
#include "dos/MappedFile.h"

namespace dbmerge {

class NewRecords {
  public:
    NewRecords(const MergeDirectories& directories, const ChangedLetters& changed);

    bool contains(const datafiles::NavaidRecord& record);

  private:
    void build();

    std::vector<std::string> names_;
    std::vector<dos::MappedFile> mapped_;
    std::vector<const datafiles::NavaidRecord*> records_;  // by their id in the index
    KeyIndex byKey_;
    bool built_ = false;
};

}  // namespace dbmerge
