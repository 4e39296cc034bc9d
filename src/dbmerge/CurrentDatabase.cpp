#include "dbmerge/CurrentDatabase.h"

#include <algorithm>
#include <cstring>

#include "datafiles/LetterFiles.h"
#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace dbmerge {

using datafiles::kNavaidRecordSize;
using datafiles::NavaidRecord;

CurrentDatabase::CurrentDatabase(const MergeDirectories& directories, const ChangedLetters& changed)
    : directories_(directories) {
    fileOfLetter_.fill(-1);
    // A changed digit file that only the new database has is searched as an
    // empty file, and made when something is written to it.
    std::vector<std::optional<dos::File>> opened;
    uint64_t total = 0;
    for (int i = 0; i < kMergeFiles; ++i) {
        if (!changed[static_cast<size_t>(i)]) continue;
        std::string name = letterFileName(directories_.current, mergeFileCharacter(i));
        if (isDigitFile(mergeFileCharacter(i)) && !dos::fileExists(name)) {
            opened.emplace_back();
            continue;
        }
        opened.push_back(dos::File::openPlain(name, dos::File::Mode::Read));
        total += datafiles::recordCount(*opened.back());
    }
    byKey_ = KeyIndex(total);
    size_t next = 0;
    std::vector<uint64_t> keys;
    for (int i = 0; i < kMergeFiles; ++i) {
        if (!changed[static_cast<size_t>(i)]) continue;
        char letter = mergeFileCharacter(i);
        std::string name = letterFileName(directories_.current, letter);
        int rank = static_cast<int>(files_.size());
        std::optional<dos::File>& file = opened[next++];
        files_.push_back({letter, name, {}, !file.has_value()});
        fileOfLetter_[static_cast<unsigned char>(letter)] = rank;
        fileHostPaths_.push_back(dos::hostPath(name));
        const RecordId first = loaded_;
        fileFirst_.push_back(first);
        if (!file) {
            mapped_.emplace_back();
            relocated_.emplace_back();
            continue;
        }
        // Seen where the page cache holds them, not copied; the merge's
        // writes to the file show in the mapping.
        mapped_.emplace_back(*file, size_t{datafiles::recordCount(*file)} * kNavaidRecordSize,
                             dos::MappedFile::View::FollowsWrites);
        relocated_.emplace_back();
        auto count = static_cast<uint32_t>(mapped_.back().size() / kNavaidRecordSize);
        loaded_ += count;
        fileOfRecord_.resize(loaded_, static_cast<uint8_t>(rank));
        files_.back().records.reserve(count);
        keys.resize(count);
        for (uint32_t i = 0; i < count; ++i) keys[i] = recordKey(record(first + i));
        constexpr uint32_t kAhead = 16;
        for (uint32_t i = 0; i < count; ++i) {
            if (i + kAhead < count) byKey_.prefetch(keys[i + kAhead]);
            files_.back().records.push_back(first + i);
            byKey_.insert(keys[i], first + i, [](RecordId) { return false; });
        }
    }
}

bool CurrentDatabase::identicalAt(char letter, uint32_t position, const NavaidRecord& r) const {
    const int file = fileOfLetter_[static_cast<unsigned char>(letter)];
    if (file < 0) return false;
    const std::vector<RecordId>& inFile = files_[static_cast<size_t>(file)].records;
    return position < inFile.size() && identicalRecords(record(inFile[position]), r);
}

static_assert(alignof(NavaidRecord) == 1 && sizeof(NavaidRecord) == kNavaidRecordSize);

CurrentDatabase::StoredRecord CurrentDatabase::stored(const NavaidRecord& record) {
    StoredRecord r;
    std::memcpy(r.bytes, &record, sizeof r.bytes);
    return r;
}

int CurrentDatabase::mergeOrder(char c) {
    for (int i = 0; i < kMergeFiles; ++i)
        if (mergeFileCharacter(i) == c || (i < kLetters && mergeFileCharacter(i) == c - 'a' + 'A'))
            return i;
    return kMergeFiles;  // a file outside the merge's order: done when the merge is
}

void CurrentDatabase::stampWhenDone(const std::string& name, const std::string& hostPath,
                                    char character, dos::Stamp stamp) {
    dueStamps_[hostPath] = DueStamp{name, stamp, mergeOrder(character)};
}

void CurrentDatabase::setDueStamps(int upToOrder) {
    for (auto it = dueStamps_.begin(); it != dueStamps_.end();) {
        if (it->second.order > upToOrder) {
            ++it;
            continue;
        }
        auto open = open_.find(it->first);
        if (open != open_.end())
            open->second.setStamp(it->second.stamp);
        else
            dos::setFileStamp(it->second.name, it->second.stamp);
        it = dueStamps_.erase(it);
    }
}

void CurrentDatabase::letterDone(char c) {
    setDueStamps(mergeOrder(c));
}

void CurrentDatabase::mergeDone() {
    setDueStamps(kMergeFiles);
}

dos::Stamp CurrentDatabase::newStamp(char c) {
    std::optional<dos::Stamp>& stamp = newStamps_[static_cast<unsigned char>(c)];
    if (!stamp) stamp = dos::fileStamp(letterFileName(directories_.incoming, c));
    return *stamp;
}

const CurrentDatabase::Target& CurrentDatabase::targetOf(const NavaidRecord& record) {
    std::string name = targetFileName(directories_.current, record);
    std::optional<Target>& target =
        targets_[static_cast<unsigned char>(*firstCharacterOfId(record))];
    if (!target) {
        target = Target{name, dos::hostPath(name), -1};
        auto it = std::find(fileHostPaths_.begin(), fileHostPaths_.end(), target->hostPath);
        if (it != fileHostPaths_.end())
            target->searched = static_cast<int>(it - fileHostPaths_.begin());
    }
    return *target;
}

dos::File& CurrentDatabase::openForWriting(const std::string& name, const std::string& hostPath) {
    auto it = open_.find(hostPath);
    if (it != open_.end()) return it->second;
    auto searched = std::find(fileHostPaths_.begin(), fileHostPaths_.end(), hostPath);
    SearchedFile* file = searched == fileHostPaths_.end()
                             ? nullptr
                             : &files_[static_cast<size_t>(searched - fileHostPaths_.begin())];
    if (file && file->notYetMade) {
        file->notYetMade = false;
        return open_.emplace(hostPath, dos::File::openOrCreatePlain(name)).first->second;
    }
    return open_.emplace(hostPath, dos::File::openPlain(name)).first->second;
}

void CurrentDatabase::createMissingFile(char c) {
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i].letter != c || !files_[i].notYetMade) continue;
        openForWriting(files_[i].name, fileHostPaths_[i]);
        stampWhenDone(files_[i].name, fileHostPaths_[i], c, newStamp(c));
    }
}

CurrentDatabase::RecordId CurrentDatabase::addRecord(const NavaidRecord& record, int file) {
    auto id = static_cast<RecordId>(loaded_ + added_.size());
    added_.push_back(stored(record));
    fileOfRecord_.push_back(static_cast<uint8_t>(file));
    files_[static_cast<size_t>(file)].records.push_back(id);
    // The new record is the last of its file: it goes before the records of
    // the later letters.
    byKey_.insert(recordKey(record), id,
                  [&](RecordId other) { return fileOfRecord_[other] > file; });
    return id;
}

void CurrentDatabase::dropRecord(RecordId id) {
    byKey_.remove(recordKey(record(id)), id);
    std::vector<RecordId>& inFile = files_[fileOfRecord_[id]].records;
    inFile.erase(std::lower_bound(inFile.begin(), inFile.end(), id));
}

void CurrentDatabase::writeAtEnd(dos::File& file, const NavaidRecord& record) {
    file.seek(uint64_t{datafiles::recordCount(file)} * kNavaidRecordSize);
    file.write(&record, sizeof record);
}

void CurrentDatabase::rewriteWithout(int fileIndex, dos::Stamp stamp) {
    SearchedFile& file = files_[static_cast<size_t>(fileIndex)];
    std::vector<NavaidRecord> kept;
    kept.reserve(file.records.size());
    for (RecordId other : file.records) kept.push_back(record(other));
    // The open handle would still see the file that the rename replaces, and
    // the mapping goes on showing that one: from here the records read from
    // the file are kept in a copy.
    open_.erase(fileHostPaths_[static_cast<size_t>(fileIndex)]);
    std::vector<StoredRecord>& copy = relocated_[static_cast<size_t>(fileIndex)];
    const dos::MappedFile& mapped = mapped_[static_cast<size_t>(fileIndex)];
    if (copy.empty() && mapped.size() > 0) {
        copy.resize(mapped.size() / kNavaidRecordSize);
        std::memcpy(copy.data(), mapped.data(), copy.size() * kNavaidRecordSize);
    }
    dos::ReplacementFile replacement(file.name);
    replacement.file().write(kept.data(), kept.size() * kNavaidRecordSize);
    replacement.commit();
    dos::syncDirectoryOf(file.name);
    stampWhenDone(file.name, fileHostPaths_[static_cast<size_t>(fileIndex)], file.letter, stamp);
}

unsigned char* CurrentDatabase::copiedBytesOf(RecordId id) {
    if (id >= loaded_) return added_[id - loaded_].bytes;
    uint8_t file = fileOfRecord_[id];
    size_t at = size_t{id - fileFirst_[file]};
    if (!relocated_[file].empty()) return relocated_[file][at].bytes;
    unsigned char* copied = mapped_[file].copiedData();
    return copied ? copied + at * kNavaidRecordSize : nullptr;
}

void CurrentDatabase::update(RecordId id, const NavaidRecord& incoming, char newLetter) {
    int fileIndex = fileOfRecord_[id];
    SearchedFile& file = files_[static_cast<size_t>(fileIndex)];
    std::optional<char> first = firstCharacterOfId(incoming);
    if (first && *first == file.letter) {
        auto& inFile = file.records;
        uint64_t position = static_cast<uint64_t>(
            std::lower_bound(inFile.begin(), inFile.end(), id) - inFile.begin());
        dos::File& out = openForWriting(file.name, fileHostPaths_[static_cast<size_t>(fileIndex)]);
        out.seek(position * kNavaidRecordSize);
        out.write(&incoming, sizeof incoming);
        stampWhenDone(file.name, fileHostPaths_[static_cast<size_t>(fileIndex)], file.letter,
                      newStamp(newLetter));
        if (unsigned char* copy = copiedBytesOf(id)) std::memcpy(copy, &incoming, sizeof incoming);
        return;
    }
    // The record moves to the file of its first character. Everything that
    // can be missing is looked up before anything is written, and the record
    // is written at its new place before it leaves the old one, so that a
    // stop in between leaves it twice rather than nowhere. The old file ends
    // with the stamp of the new file of that character; the file that
    // receives the record keeps the stamp that writing gives it.
    const Target& target = targetOf(incoming);
    dos::File& out = openForWriting(target.name, target.hostPath);
    dos::Stamp stamp = newStamp(*first);
    writeAtEnd(out, incoming);
    dueStamps_.erase(target.hostPath);  // it keeps the stamp that writing gives it
    if (target.searched >= 0) addRecord(incoming, target.searched);
    dropRecord(id);
    rewriteWithout(fileIndex, stamp);
}

void CurrentDatabase::append(const NavaidRecord& incoming) {
    const Target& target = targetOf(incoming);
    dos::File& out = openForWriting(target.name, target.hostPath);
    dos::Stamp stamp = newStamp(*firstCharacterOfId(incoming));
    writeAtEnd(out, incoming);
    stampWhenDone(target.name, target.hostPath, *firstCharacterOfId(incoming), stamp);
    if (target.searched >= 0) addRecord(incoming, target.searched);
}

}  // namespace dbmerge
