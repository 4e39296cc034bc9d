#include "dbmerge/NewRecords.h"

#include <vector>

#include "datafiles/LetterFiles.h"
#include "dos/File.h"

namespace dbmerge {

using datafiles::kNavaidRecordSize;
using datafiles::NavaidRecord;

NewRecords::NewRecords(const MergeDirectories& directories, const ChangedLetters& changed) {
    for (int i = 0; i < kMergeFiles; ++i)
        if (changed[static_cast<size_t>(i)])
            names_.push_back(letterFileName(directories.incoming, mergeFileCharacter(i)));
}

void NewRecords::build() {
    built_ = true;
    size_t total = 0;
    for (const std::string& name : names_) {
        dos::File file = dos::File::openPlain(name, dos::File::Mode::Read);
        mapped_.emplace_back(file, size_t{datafiles::recordCount(file)} * kNavaidRecordSize);
        total += mapped_.back().size() / kNavaidRecordSize;
    }
    byKey_ = KeyIndex(total);
    records_.reserve(total);
    std::vector<uint64_t> keys;
    for (const dos::MappedFile& file : mapped_) {
        const auto* records = reinterpret_cast<const NavaidRecord*>(file.data());
        const size_t count = file.size() / kNavaidRecordSize;
        keys.resize(count);
        for (size_t i = 0; i < count; ++i) keys[i] = recordKey(records[i]);
        constexpr size_t kAhead = 16;
        for (size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) byKey_.prefetch(keys[i + kAhead]);
            const auto id = static_cast<KeyIndex::RecordId>(records_.size());
            records_.push_back(&records[i]);
            byKey_.insert(keys[i], id, [](KeyIndex::RecordId) { return false; });
        }
    }
}

// Identical bytes are an identical key: only the records of its key can be
// the record.
bool NewRecords::contains(const NavaidRecord& r) {
    if (!built_) build();
    for (auto id = byKey_.first(recordKey(r)); id != KeyIndex::kNone; id = byKey_.next(id))
        if (identicalRecords(*records_[id], r)) return true;
    return false;
}

}  // namespace dbmerge
