#pragma once
// The current database as the merge searches it: the records of the letter
// files of the changed letters, held in memory and indexed by key in the
// order in which a search visits them (letters alphabetically, records in
// file order). Every change is written to the files at once and the index is
// kept true to them. A file's stamp is set only once the letters it belongs
// to are done (letterDone), so that a merge stopped in a letter leaves that
// letter's files with their old date and time and the next run compares
// them again.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "dbmerge/Database.h"
#include "dbmerge/KeyIndex.h"
#include "dbmerge/Merge.h"
#include "dos/File.h"
#include "dos/MappedFile.h"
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
    void prefetchKey(uint64_t key) const { byKey_.prefetch(key); }
    // True when the record at `position` of the current letter file of
    // `letter` has the bytes of `record`: then the records of its key hold
    // an identical one, found without a lookup. Most records of a new
    // database stand where they stood in the current one.
    bool identicalAt(char letter, uint32_t position, const datafiles::NavaidRecord& record) const;
    const datafiles::NavaidRecord& record(RecordId id) const {
        return *reinterpret_cast<const datafiles::NavaidRecord*>(bytesOf(id));
    }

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

    // The letter (or digit) `c` of the merge's order is done: the stamps due
    // to the files of every character up to it are set.
    void letterDone(char c);
    // The merge is finished: every stamp still due is set.
    void mergeDone();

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

    // The bytes of a record that the merge added.
    struct StoredRecord {
        unsigned char bytes[sizeof(datafiles::NavaidRecord)];
    };
    // The records read from the files are seen in shared mappings of them,
    // file after file, in which the merge's writes show; those the merge adds
    // come after them. A file replaced by a shorter one (a record moved out)
    // keeps its records in a copy of its own from then on.
    const unsigned char* bytesOf(RecordId id) const {
        if (id >= loaded_) return added_[id - loaded_].bytes;
        uint8_t file = fileOfRecord_[id];
        size_t at = size_t{id - fileFirst_[file]};
        if (!relocated_[file].empty()) return relocated_[file][at].bytes;
        return mapped_[file].data() + at * sizeof(datafiles::NavaidRecord);
    }
    // Where a record's bytes must be changed by hand after its file was
    // written; nullptr when the write shows in them.
    unsigned char* copiedBytesOf(RecordId id);
    static StoredRecord stored(const datafiles::NavaidRecord& record);

    // A stamp that a file gets when the letter of `character` is done; a
    // later write that would have set no stamp drops it.
    struct DueStamp {
        std::string name;
        dos::Stamp stamp;
        int order;  // mergeOrder of the file's character
    };
    static int mergeOrder(char c);
    void stampWhenDone(const std::string& name, const std::string& hostPath, char character,
                       dos::Stamp stamp);
    void setDueStamps(int upToOrder);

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
    std::array<int, 256> fileOfLetter_;  // index in files_, or -1
    std::vector<std::string> fileHostPaths_;
    std::array<std::optional<Target>, 256> targets_{};
    std::vector<dos::MappedFile> mapped_;               // by index in files_
    std::vector<std::vector<StoredRecord>> relocated_;  // by index in files_
    std::vector<RecordId> fileFirst_;                   // by index in files_
    RecordId loaded_ = 0;
    std::deque<StoredRecord> added_;
    std::vector<uint8_t> fileOfRecord_;
    KeyIndex byKey_;
    std::map<std::string, dos::File> open_;  // current files opened for writing, by host path
    std::array<std::optional<dos::Stamp>, 256> newStamps_{};
    std::map<std::string, DueStamp> dueStamps_;  // by host path
};

}  // namespace dbmerge
