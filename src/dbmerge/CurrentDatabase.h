#pragma once
// The current database as the merge searches it: the records of the letter
// files of the changed letters, held in memory and indexed by key in the
// order in which a search visits them (letters alphabetically, records in
// file order). Every change is written to the files at once and the index is
// kept true to them.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "dbmerge/Database.h"
#include "dbmerge/KeyIndex.h"
#include "dbmerge/Merge.h"
#include "dos/File.h"
#include "dos/Stamp.h"

namespace dbmerge {

class CurrentDatabase {
  public:
    using RecordId = uint32_t;

    // Reads the current letter files of the changed letters.
    CurrentDatabase(const MergeDirectories& directories, const ChangedLetters& changed);

    static constexpr RecordId kNone = KeyIndex::kNone;
    // The records of a key in search order: the first, then each next one.
    RecordId firstWithKey(uint64_t key) const { return byKey_.first(key); }
    RecordId nextWithSameKey(RecordId id) const { return byKey_.next(id); }
    const datafiles::NavaidRecord& record(RecordId id) const { return records_[id]; }

    // Update: the record `id` is replaced by `incoming`, read from the new
    // letter file of `newLetter`. In place when the record's letter file is
    // that of incoming's first character, else moved there.
    void update(RecordId id, const datafiles::NavaidRecord& incoming, char newLetter);
    // A new record that nothing placed goes after the last record of the
    // letter file of its id's first character.
    void append(const datafiles::NavaidRecord& incoming);
    // A changed digit file that only the new database has, and that nothing
    // was written to, is made empty with the new file's stamp.
    void createMissingFile(char c);

  private:
    struct SearchedFile {
        char letter;
        std::string name;
        std::vector<RecordId> records;  // in file order; ids grow along a file
        bool notYetMade = false;        // a digit file that only the new database has
    };

    // A current letter file that records go to, found once per character:
    // names match ignoring case, so "a.IDX" may be the file of A.
    struct Target {
        std::string name;
        std::string hostPath;
        int searched = -1;  // index in files_, or -1
    };

    dos::Stamp newStamp(char c);
    const Target& targetOf(const datafiles::NavaidRecord& record);
    dos::File& openForWriting(const std::string& name, const std::string& hostPath);
    RecordId addRecord(const datafiles::NavaidRecord& record, int file);
    void dropRecord(RecordId id);
    // Writes the record after the last whole record of the file.
    void writeAtEnd(dos::File& file, const datafiles::NavaidRecord& record);
    void rewriteWithout(int file, dos::Stamp stamp);

    MergeDirectories directories_;
    std::vector<SearchedFile> files_;
    std::vector<std::string> fileHostPaths_;
    std::array<std::optional<Target>, 256> targets_{};
    std::vector<datafiles::NavaidRecord> records_;
    std::vector<uint8_t> fileOfRecord_;
    KeyIndex byKey_;
    std::map<std::string, dos::File> open_;  // current files opened for writing, by host path
    std::array<std::optional<dos::Stamp>, 256> newStamps_{};
};

}  // namespace dbmerge
