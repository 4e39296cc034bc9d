#pragma once
// Whether a record is identical to one of the new files of the changed
// letters. Built at the first question (a merge whose new records all find
// an identical one never asks): a hash of each new record (its key mixed
// with its bytes) with its place, sorted; a hash that matches is confirmed
// against the record's bytes. The new files are seen through mappings of
// them, read where the page cache holds them.

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "dbmerge/Database.h"
#include "dbmerge/Merge.h"
#include "dos/MappedFile.h"

namespace dbmerge {

class NewRecords {
  public:
    NewRecords(const MergeDirectories& directories, const ChangedLetters& changed);

    bool contains(const datafiles::NavaidRecord& record);

  private:
    struct Entry {
        uint64_t hash;
        uint32_t file;
        uint32_t position;
        bool operator<(const Entry& other) const { return hash < other.hash; }
    };
    static uint64_t hashOf(const datafiles::NavaidRecord& record);
    void build();
    const datafiles::NavaidRecord& recordAt(uint32_t file, uint32_t position) const;

    std::vector<std::string> names_;
    std::vector<dos::MappedFile> mapped_;
    std::vector<Entry> entries_;
    bool built_ = false;
};

}  // namespace dbmerge
