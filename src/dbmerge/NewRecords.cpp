#include "dbmerge/NewRecords.h"

#include <algorithm>
#include <cstring>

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

// The key, mixed with the record's bytes eight at a time in four lanes that
// do not wait for one another: records that share a key (an import has
// many) seldom share a hash.
uint64_t NewRecords::hashOf(const NavaidRecord& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    uint64_t lane[4] = {recordKey(record) * 0x9E3779B97F4A7C15ull, 0x243F6A8885A308D3ull,
                        0x13198A2E03707344ull, 0xA4093822299F31D0ull};
    size_t at = 0;
    for (; at + 32 <= sizeof record; at += 32)
        for (size_t i = 0; i < 4; ++i) {
            uint64_t word;
            std::memcpy(&word, bytes + at + 8 * i, 8);
            lane[i] = (lane[i] ^ word) * 0xBF58476D1CE4E5B9ull;
            lane[i] ^= lane[i] >> 31;
        }
    uint64_t h = lane[0] ^ (lane[1] * 0x94D049BB133111EBull) ^ (lane[2] * 0xFF51AFD7ED558CCDull) ^
                 (lane[3] * 0xC4CEB9FE1A85EC53ull);
    for (; at < sizeof record; ++at) h = (h ^ bytes[at]) * 0x100000001B3ull;
    return h ^ (h >> 29);
}

void NewRecords::build() {
    built_ = true;
    size_t total = 0;
    for (const std::string& name : names_) {
        dos::File file = dos::File::openPlain(name, dos::File::Mode::Read);
        mapped_.emplace_back(file, size_t{datafiles::recordCount(file)} * kNavaidRecordSize);
        total += mapped_.back().size() / kNavaidRecordSize;
    }
    entries_.reserve(total);
    for (uint32_t file = 0; file < mapped_.size(); ++file) {
        const auto count = static_cast<uint32_t>(mapped_[file].size() / kNavaidRecordSize);
        for (uint32_t position = 0; position < count; ++position)
            entries_.push_back({hashOf(recordAt(file, position)), file, position});
    }
    std::sort(entries_.begin(), entries_.end());
}

const NavaidRecord& NewRecords::recordAt(uint32_t file, uint32_t position) const {
    return *reinterpret_cast<const NavaidRecord*>(mapped_[file].data() +
                                                  size_t{position} * kNavaidRecordSize);
}

bool NewRecords::contains(const NavaidRecord& r) {
    if (!built_) build();
    uint64_t hash = hashOf(r);
    auto at = std::lower_bound(entries_.begin(), entries_.end(), Entry{hash, 0, 0});
    for (; at != entries_.end() && at->hash == hash; ++at)
        if (identicalRecords(recordAt(at->file, at->position), r)) return true;
    return false;
}

}  // namespace dbmerge
